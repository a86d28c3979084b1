/*
 * Prints a heading, each named routine with its checked lines, and an end line. PrintLibrary ties
 * the callbacks to the open channels and PrintStatementLibrary drives the run through them, so the
 * same run works on any source of routines. The run can be aborted along the way, so aborted() is
 * asked again before going on.
 */
#include "codebank/library_print.h"

#include <algorithm>

#include "codebank/statement_file.h"
#include "keyed/trum_call.h"
#include "statements/statement_print.h"
#include "toolkit/context.h"

namespace morvan::codebank {

void PrintStatementLibrary(Context& ctx, const LibraryPrint& library) {
  StatementPrintRun run(ctx, "STATEMENT LIBRARY PRINT",
                        {"Library: " + library.system_name + "   " + library.system_description});
  if (!run.ChooseDevice()) {
    library.close_files();
    return;
  }
  // A longer line is cut: 101 characters make pieces of 79 and 22.
  constexpr int kPiece = 79;
  run.WriteFirstHeading();
  if (!run.aborted()) {
    const std::vector<LibraryRoutine> routines = library.load_routine_list();
    const size_t positions = std::min<size_t>(routines.size(), kRoutinePositions);
    for (size_t p = 0; p < positions && !run.aborted(); ++p) {
      const LibraryRoutine& routine = routines[p];
      if (routine.name.empty()) continue;
      run.WriteBodyLine(routine.name + ":" + routine.description, kPiece);
      const StatementLines lines = library.load_statements(routine.name);
      for (const std::string& line : lines) {
        if (run.aborted()) break;
        // An empty line is a gap, not the end; lines after it still print.
        if (line.empty()) continue;
        run.InterruptCheck();
        if (run.aborted()) break;
        run.WriteBodyLine(" " + line, kPiece);
        // A statement continued over two lines is judged as two, so a bracket opened on one and
        // closed on the next gives two errors.
        const CheckResult check = CheckStatement(ctx, library.check, line);
        if (!check.ok) run.WriteBodyLine(" **ERROR - " + check.message, kPiece);
      }
      run.WriteBodyLine("", kPiece);
    }
    if (!run.aborted()) {
      run.WriteEndLine("***End of Library");
      if (!run.aborted() && run.device() == PrintDevice::kScreen) run.AskEndOfPrint();
    }
  }
  // Reached after an abort as well; only the return at the device question closes the files
  // elsewhere.
  library.close_files();
  run.Finish();
}

void PrintLibrary(Context& ctx, Library& library) {
  LibraryPrint print;
  print.system_name = library.system_name;
  print.system_description = library.system_description;
  print.check.system_name = library.system_name;
  print.check.system_channel = kSystemChannel;
  // Capturing by reference is enough, as the callbacks live no longer than this call; loading also
  // refills the caller's library.
  print.load_routine_list = [&] {
    LoadRoutineList(ctx, library);
    std::vector<LibraryRoutine> routines;
    for (const Routine& r : library.routines) routines.push_back({r.name, r.description});
    return routines;
  };
  print.load_statements = [&](const std::string& name) { return LoadStatements(ctx, name, ""); };
  print.close_files = [&] {
    keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kLibraryChannel);
    keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kSystemChannel);
  };
  PrintStatementLibrary(ctx, print);
}

}  // namespace morvan::codebank
