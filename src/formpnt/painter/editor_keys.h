#pragma once
// The editor's typing, cursor and editing keys (the key table entries) and
// the marker keys: everything before the command table is consulted.

#include <string>

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// True when the key was a typing, cursor, backspace or insert/delete
// character key (handled, or refused with a beep).
bool HandleEditingKey(FormpntState& state, const std::string& key);

// Types c at the cursor unless the character there is protected (then a
// beep); the cursor moves one column on.
void TypeAtCursor(FormpntState& state, char c);
// F1, F2 and F5-F8: the marker of the SCREEN.KYS item typed at the cursor.
void TypeMarker(FormpntState& state, ScreenKey item);
// F3: the date picture at the cursor when it fits on the line and covers no
// protected character; the cursor moves past it.
void TypeDatePicture(FormpntState& state);
// Keeps the cursor on the screen: columns past 80 continue on the next row,
// before 1 on the previous one; rows wrap between 23 and 1.
void NormaliseCursor(FormpntState& state);

// The insert and delete character keys: one column, one row.
void InsertCharacter(FormpntState& state);
void DeleteCharacter(FormpntState& state);

}  // namespace morvan::formpnt
