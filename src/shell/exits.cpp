// Placeholder exits until the main menu lands: leaving a program ends it.
#include "shell/exits.h"

#include "platform/control_flow.h"

namespace morvan {

void ExitToMenu(Context& ctx) {
  ctx.engine.CloseAll();
  ctx.channels.CloseAll();
  MainMenu(ctx);
}

void MainMenu(Context&) {
  throw platform::ProgramEnded{0};
}

void ErrorTrap(Context&, const platform::RunTimeError& error) {
  throw error;
}

void ShowTrumError(Context& ctx) {
  EndProgramPrompt(ctx);
}

void EndProgramPrompt(Context& ctx) {
  ExitToMenu(ctx);
}

}  // namespace morvan
