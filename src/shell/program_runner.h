#pragma once
// The top level of a program run: start-up, first screen, the error trap,
// restarts from the menu, and the end of the run.

#include "platform/platform.h"
#include "shell/start_up.h"

namespace morvan {

// Thrown by the menu when the running program is chosen again: the run
// starts over at the restart point with a fresh context.
struct RestartProgram {};

// Runs the program until it ends; returns the exit status. ProgramReplaced
// and ScriptExhausted (fake platform only) pass through to the caller.
int RunProgram(platform::Platform& platform, const ProgramSpec& spec);

// The exit status when FD01, TABLE.KYS or SCREEN.KYS is missing at the start.
inline constexpr int kMissingConfigurationStatus = 2;

// main() of the interactive programs: --help and --version answered without
// the terminal; else the real terminal, files in the current directory,
// programs beside the executable, the installed printer.
int RunOnTerminal(const ProgramSpec& spec, int argc, char** argv);

}  // namespace morvan
