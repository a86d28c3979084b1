/*
 * Prints a report's statements field by field through a StatementPrintRun, which looks after the
 * device question, headings, pages and interrupts. The report's keyed files must be open on entry
 * and are closed before either return. Once aborted() is true, both loops are left and the end
 * line is skipped, but the files are still closed and the run is finished.
 */
#include "rptproc/report_print.h"

#include "rptproc/field_statements.h"
#include "statements/statement_print.h"
#include "toolkit/colours.h"

namespace morvan::rptproc {

namespace {

// Fewer than this many lines left on a page start a field on the next one.
constexpr int kBlockLines = 4;

void WriteBlockHeading(StatementPrintRun& run, const ReportField& field) {
  run.WriteLine("Field: " + field.listed_name + "    " + field.description);
  run.WriteLine("");
  run.WriteLine(" STATMENTS");
}

bool HasLines(const StatementLines& lines) {
  for (const std::string& line : lines)
    if (!line.empty()) return true;
  return false;
}

}  // namespace

void PrintReportStatements(Context& ctx, const ReportSession& session) {
  const ReportHeader& h = session.header;
  StatementPrintRun run(ctx, "REPORT PROCESSING PRINT",
                        {"System: " + h.system_name + "   " + h.system_description,
                         "Report: " + session.report_name + "   " + h.description});
  if (!run.ChooseDevice()) {
    CloseReportFiles(ctx);
    return;
  }
  // One column goes to the blank in front of each piece, so width 80 gives pieces of 79
  // characters.
  const int piece = run.width() - 1;
  const std::vector<ReportField> fields = LoadFieldList(ctx, session.report_name);
  const ReportField* current = nullptr;  // the field whose lines are being written
  run.SetPageRepeat([&] {
    if (current != nullptr) WriteBlockHeading(run, *current);
  });
  for (const ReportField& field : fields) {
    run.InterruptCheck();
    if (run.aborted()) break;
    FieldStatements statements;
    LoadFieldStatements(ctx, field.identifier, statements);
    // This comes before the look at the statements, so even a field without any can bring up the
    // first heading or a new page.
    if (run.line_count() > run.page_length() - kBlockLines) {
      if (run.page() == 0)
        run.WriteFirstHeading();
      else
        run.EndPage();
      if (run.aborted()) break;
    }
    if (!HasLines(statements.lines)) continue;
    current = &field;
    WriteBlockHeading(run, field);
    for (const std::string& line : statements.lines) {
      if (line.empty()) continue;
      run.InterruptCheck();
      if (run.aborted()) break;
      run.WriteBodyLine(line, piece);
      if (run.aborted()) break;
    }
    if (run.aborted()) break;
    // Otherwise a page started for the next field would repeat the heading of the finished one.
    current = nullptr;
    run.WriteLine("");
  }
  if (!run.aborted()) {
    // Without any field the end line stands alone on a cleared screen.
    if (run.page() == 0 && run.device() == PrintDevice::kScreen) {
      NormalColour(ctx);
      ClearScreen(ctx);
    }
    run.WriteEndLine("**End of report");
  }
  CloseReportFiles(ctx);
  run.Finish();
  if (run.device() == PrintDevice::kScreen) run.AskEndOfPrint();
}

}  // namespace morvan::rptproc
