#pragma once
// What the editor shows: the painted screen on rows 1-23 in the system's
// colours, and the status and frame on rows 24-25.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Sets the current colour to a colour entry of the scheme.
void UseColourEntry(FormpntState& state, int entry);

// Clears the display in the screen colour, writes the lines with the
// display markers' colours, the boxes, the coloured areas, the fields and
// the status lines.
void Redisplay(FormpntState& state);
// One screen line as Redisplay writes it, without boxes, areas and fields.
void DrawScreenLine(FormpntState& state, int row);
// Rows and columns counted from 0 and the auto-sequence setting.
void ShowStatus(FormpntState& state);
// The status of one of rows 24 (row, AUTO) and 25 (column, ON/OFF).
void ShowStatusLine(FormpntState& state, int row);
// The frame with "Press  Alt & H for a list of commands" on line 24.
void ShowCommandsFrame(FormpntState& state);
// The block cursor at the editor's cursor position.
void PlaceBlockCursor(FormpntState& state);

}  // namespace morvan::formpnt
