#pragma once
// Boxes and coloured areas: F9 and F10 mark the start and end points, and
// the end point asks whether to draw a single or double line box or to
// colour the area. Marking an existing box or area again removes it.

#include "designs/screen_definition.h"
#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

enum class MarkResult { kAdded, kRemoved, kTableFull };

// An entry with the same four coordinates is removed (whatever its style
// or attribute); otherwise the lowest free entry receives the new one,
// unless the table holds 100 entries already.
MarkResult MarkBox(ScreenDefinition& def, const BoxEntry& box);
MarkResult MarkArea(ScreenDefinition& def, const ColourArea& area);

// The names of the colour numbers 0-7; a number outside the table takes
// the name of the default (7 for a foreground, 0 for a background).
const char* ColourName(int colour);
const char* ForegroundName(int colour);
const char* BackgroundName(int colour);

// F9: the cursor is the start point.
void BoxStartPointCommand(FormpntState& state);
// F10: the cursor is the end point; then the box or area question.
void BoxEndPointCommand(FormpntState& state);
// "Clear all Graphics or Colors": empties the box table or the area table.
void DeleteAllGraphicsCommand(FormpntState& state);

}  // namespace morvan::formpnt
