/*
 * Shows one field's heading, loads its stored statement lines and runs the editor on them until
 * they are saved or the user leaves.
 */
#include "rptproc/statement_processing.h"

#include "rptproc/field_statements.h"
#include "shell/start_up.h"
#include "statements/screen_fields.h"
#include "statements/statement_editor.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptproc {

void ProcessStatements(Context& ctx, const ReportSession& session, const ReportField& field) {
  ScreenHeader(ctx, "REPORT PROCESSING", 2);
  PrintAtPos(ctx, 4, 2, "Field:");
  ShowField(ctx, 4, 10, FieldType::kText, 50, field.listed_name + "    " + field.description);
  PrintAtPos(ctx, 4, 61, "Report:");
  ShowField(ctx, 4, 69, FieldType::kText, 8, session.report_name);
  ReverseColour(ctx);
  PrintAtPos(ctx, 5, 1, PadRight(" STATEMENTS", 80, ' '));
  NormalColour(ctx);

  FieldStatements loaded;
  LoadFieldStatements(ctx, field.identifier, loaded);
  // The editor works on a copy; loaded stays as it was read, so the save is given both the old
  // lines and the new.
  StatementLines lines = loaded.lines;
  // A field whose first line is empty starts with a marker, such as #BEFORE.
  if (lines[0].empty()) lines[0] = ctx.screen_keys.DirectivePrefix() + "BEFORE";

  StatementContext context;
  context.system_name = session.header.system_name;
  context.system_channel = kSystemChannel;
  context.report = true;
  context.current_field = field.listed_name;
  // Lines that cannot be stored keep the user in the editor.
  while (EditStatements(ctx, lines, kReportLineLength, context) == EditResult::kSave) {
    // A failed save opens the editor again with the edited lines intact; any result but kSave ends
    // the loop with nothing stored.
    if (SaveFieldStatements(ctx, field.identifier, loaded, lines)) return;
  }
}

}  // namespace morvan::rptproc
