#pragma once
// The colour options screen (F4): the eleven colour entries of the system
// with their foreground, intense flag and background, changed through small
// pick lists, and written to the system's colour file when the screen is left.

#include <string>

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// "A. Screen Color" ... "K. Question Highlight".
const char* ColourEntryTitle(int entry);
// The name the screen shows for a foreground: the colour name, or
// "Underline (B&W only)" for 14.
std::string ForegroundTitle(int foreground);

void ColourOptionsCommand(FormpntState& state);

}  // namespace morvan::formpnt
