#pragma once
// Move line right and move line left: the part of each row of a range from
// the cursor column on is shifted by a number of columns, row by row; rows
// that cannot move without corrupting a field are left alone and listed.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Asks for the columns and the rows on line 23, shifts the rows and shows
// the screen again; the rows that were not moved are reported on lines 24-25.
void MoveLineCommand(FormpntState& state, bool right);

}  // namespace morvan::formpnt
