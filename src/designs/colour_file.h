#pragma once
// The colour file of a system (data directory + system name + ".CLR"): 33
// lines, one integer each, the foreground, intense flag and background of
// the entries A..K in order.

#include <string>

#include "formpnt/colour_scheme.h"
#include "toolkit/context.h"

namespace morvan::formpnt {

std::string FormatColourFile(const ColourScheme& scheme);
// A value that is missing, not a number or out of range (foreground 0-7 or
// 14, intense 0 or 1, background 0-7) takes its value from defaults.
ColourScheme ParseColourFile(const std::string& bytes, const ColourScheme& defaults);

// The system's scheme. A system without a colour file gets the defaults,
// and the file is written at once. A name that is not a system name only
// gives the defaults. Throws RunTimeError when the file cannot be written.
ColourScheme LoadColours(Context& ctx, const std::string& system_name);
// Rewrites the whole file (through a temporary file).
void SaveColours(Context& ctx, const std::string& system_name, const ColourScheme& scheme);

}  // namespace morvan::formpnt
