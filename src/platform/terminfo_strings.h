#pragma once
// The current terminal's terminfo capabilities, as the console and the painter
// send them: strings without their padding marks ("$<5>"), because the output
// goes out in whole writes to terminal emulators, none of which waits for
// padding. The terminal's description must be current (set_term).
#include <string>

namespace morvan::platform {

// A string capability without padding; empty when the terminal has none.
std::string TerminfoString(const char* name);
// A parameterised string (cup, setaf, ...) filled in with its numbers,
// without padding.
std::string TerminfoFormat(const std::string& capability, int first);
std::string TerminfoFormat(const std::string& capability, int first, int second);
// A boolean capability.
bool TerminfoFlag(const char* name);

}  // namespace morvan::platform
