#pragma once
// ERROR module: the run-time error screen.

#include <string>

namespace morvan {

struct Context;

// Shows the run-time error over the current screen (the space bar toggles
// between the two), closing every file and keyed channel before it waits.
// Returns for every error other than 7 and 14; for those it leaves the
// chaining file behind and ends the program (platform::ProgramEnded, status 1).
void RunTimeErrorScreen(Context& ctx, double line_number, int error_number,
                        const std::string& program_name);
// The text of an error number ("Unprintable error" when unknown).
std::string ErrorText(int error_number);
// A number in the usual signed form: a leading blank or "-", no trailing blank.
std::string SignedNumberText(double value);

// "MORVAN1.BAT" in the current directory, holding the single line "MORVAN3",
// for the outer launcher of the session. Written whole or not at all.
void WriteChainingFile(Context& ctx);
inline constexpr const char* kChainingFile = "MORVAN1.BAT";

}  // namespace morvan
