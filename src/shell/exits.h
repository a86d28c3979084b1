#pragma once
// The single exit path back to the main menu, the error trap, the keyed-file
// error report and the end-program prompt. None of them returns normally:
// they end in the menu, which replaces, restarts (RestartProgram) or ends
// (platform::ProgramEnded) the program.

#include <string>

#include "platform/run_time_error.h"

namespace morvan {

struct Context;

// Closes every keyed file and every other file and shows the main menu.
[[noreturn]] void ExitToMenu(Context& ctx);
// The main menu. Ends by starting another program in place of this one
// (the launcher replaces the process; the fake one throws ProgramReplaced),
// by restarting this one (RestartProgram) or by ending the session
// ("MORVAN1.BAT" written, platform::ProgramEnded).
[[noreturn]] void MainMenu(Context& ctx);
// Three beeps, the run-time error screen, then the menu. The line number
// shown is 0: the error's place is kept in RunTimeError::where() for the
// developers, the screen has no room for it.
[[noreturn]] void ErrorTrap(Context& ctx, const platform::RunTimeError& error);
// Reports the failed keyed-file request in ctx.trum ("ISAM ERROR - " and the
// engine error's text) and ends in EndProgramPrompt.
[[noreturn]] void ShowTrumError(Context& ctx);
// Only the message of ShowTrumError, for callers that carry on after a
// keyed-file fault (the dictionary access of the screen painter).
void ShowTrumErrorMessage(Context& ctx);
// "ISAM ERROR - " followed by the engine error's text (none for codes without one).
std::string TrumErrorText(int engine_error);
// "Press E to end program", then the menu.
[[noreturn]] void EndProgramPrompt(Context& ctx);

}  // namespace morvan
