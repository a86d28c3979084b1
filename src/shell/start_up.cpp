/*
 * Fills a fresh context from the key tables and the session configuration, and draws the header
 * that programs share. ScreenHeader prints the date and label StartUp leaves in the context, so
 * StartUp must run first.
 */
#include "shell/start_up.h"

#include "shell/config_reader.h"
#include "shell/exits.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"

namespace morvan {

void StartUp(Context& ctx, const ProgramSpec& spec) {
  ctx.program_name = spec.name;
  ctx.end_program_prompt = [](Context& c) { EndProgramPrompt(c); };
  ReadTableKeys(ctx);
  ShowCursor(ctx, false);
  if (IsColourDisplay(ctx))
    SetCursorShape(ctx, 6, 7);
  else
    SetCursorShape(ctx, 11, 12);
  ctx.numeric_sign_before = ctx.key_names.sign_position == "B" ? 1 : 0;
  NormalColour(ctx);
  ReadScreenKeys(ctx, spec.screen_key_items);
  ReadSessionConfig(ctx);
  // Must follow ReadSessionConfig, whose values make up the label.
  ctx.session_label = BuildSessionLabel(ctx.config);
}

int CentreColumn(const std::string& text) {
  int col = (80 - static_cast<int>(text.size())) / 2;
  // A text of 79 characters gives 1 / 2 = 0, and a longer one a negative column; both start at 1.
  return col < 1 ? 1 : col;
}

void ScreenHeader(Context& ctx, const std::string& title, int title_row) {
  NormalColour(ctx);
  ClearScreen(ctx);
  PrintAtPos(ctx, 1, 3, "Date");
  PrintAtPos(ctx, 1, 74, "Time");
  PrintAtPos(ctx, 2, 1, ctx.config.session_date);
  ReverseColour(ctx);
  PrintAtPos(ctx, 1, CentreColumn(ctx.session_label), ctx.session_label);
  HighlightColour(ctx);
  PrintAtPos(ctx, title_row, CentreColumn(title), title);
  NormalColour(ctx);
}

}  // namespace morvan
