/*
 * Shows failures and leads back to the main menu. ErrorTrap, ShowTrumError and EndProgramPrompt
 * end in ExitToMenu, which closes engine and channels before it calls MainMenu;
 * ShowTrumErrorMessage just shows its lines and returns.
 */
#include "shell/exits.h"

#include "keyed/engine_codes.h"
#include "toolkit/context.h"
#include "toolkit/error_screen.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"

namespace morvan {

void ExitToMenu(Context& ctx) {
  ctx.engine.CloseAll();
  ctx.channels.CloseAll();
  MainMenu(ctx);
}

void ErrorTrap(Context& ctx, const platform::RunTimeError& error) {
  for (int i = 0; i < 3; ++i) ctx.console.Beep();
  // The screen comes before ExitToMenu, so the files are still open while it shows.
  RunTimeErrorScreen(ctx, 0, error.number(), ctx.program_name);
  ExitToMenu(ctx);
}

std::string TrumErrorText(int engine_error) {
  return std::string("ISAM ERROR - ") + keyed::EngineErrorText(engine_error);
}

void ShowTrumErrorMessage(Context& ctx) {
  ShowMessageLines(ctx, TrumErrorText(ctx.trum.engine_error), "SEEK ADVICE BEFORE PROCEEDING");
}

void ShowTrumError(Context& ctx) {
  ShowTrumErrorMessage(ctx);
  EndProgramPrompt(ctx);
}

void EndProgramPrompt(Context& ctx) {
  AskChoice(ctx, {"Press E to end program", " E", false});
  ExitToMenu(ctx);
}

}  // namespace morvan
