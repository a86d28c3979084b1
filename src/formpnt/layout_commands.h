#pragma once
// The editor commands that rearrange a painted screen, mark boxes and
// coloured areas, edit the colour scheme and print the definition. Each is
// entered from the editor's command table with the painter's state and
// leaves the screen consistent with the slot table.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

void ToggleAutoSequence(FormpntState& state);
void DeleteRows(FormpntState& state);
void InsertRows(FormpntState& state);
void RepeatField(FormpntState& state);
void MoveLineLeft(FormpntState& state);
void MoveLineRight(FormpntState& state);
void SequenceRenumber(FormpntState& state);
void DeleteAllGraphics(FormpntState& state);
void ColourOptions(FormpntState& state);
void BoxStartPoint(FormpntState& state);
void BoxEndPoint(FormpntState& state);
void PrintFromEditor(FormpntState& state);

}  // namespace morvan::formpnt
