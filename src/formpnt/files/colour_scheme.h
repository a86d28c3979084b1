#pragma once
// The colour scheme of a system (the entries and the .CLR file are in
// designs/colour_file.h): its defaults, the attribute of an entry, and the
// system's colour file loaded and saved. The painter shows text in entry A,
// inverse text in B, underlined text in C and field placeholders in G, H or
// I.

#include <string>

#include "designs/colour_file.h"
#include "toolkit/configuration.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::formpnt {

// The scheme of a system without a colour file: the configured colours
// ("normal"), the same two exchanged ("swapped") and foreground 14 on the
// configured background ("underline").
ColourScheme DefaultColours(const SessionConfig& config);

// The attribute byte an entry is shown with (foreground + 8 x intense).
int EntryAttribute(const ColourEntry& entry);

// The system's scheme. A system without a colour file gets the defaults,
// and the file is written at once. A name that is not a system name only
// gives the defaults. Throws RunTimeError when the file cannot be written.
ColourScheme LoadColours(Context& ctx, const std::string& system_name);
// Rewrites the whole file (through a temporary file).
void SaveColours(Context& ctx, const std::string& system_name, const ColourScheme& scheme);

}  // namespace morvan::formpnt
