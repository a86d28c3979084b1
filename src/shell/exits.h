#pragma once
// The single exit path back to the main menu, the error trap, the keyed-file
// error report and the end-program prompt. None of them returns normally:
// they end in the menu, which replaces, restarts (RestartProgram) or ends
// (platform::ProgramEnded) the program.

#include "platform/run_time_error.h"
#include "toolkit/context.h"

namespace morvan {

[[noreturn]] void ExitToMenu(Context& ctx);
[[noreturn]] void MainMenu(Context& ctx);
[[noreturn]] void ErrorTrap(Context& ctx, const platform::RunTimeError& error);
// In RPTMAKE (ctx.trum_error_hook set) the text goes to the generation error
// report and the call returns; elsewhere it ends in EndProgramPrompt.
void ShowTrumError(Context& ctx);
[[noreturn]] void EndProgramPrompt(Context& ctx);

}  // namespace morvan
