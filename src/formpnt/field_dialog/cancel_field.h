#pragma once
// The cancel-field command: removes the field that starts at the cursor.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Without a field at the cursor only beeps. Otherwise asks for confirmation;
// Y frees the slot, blanks the field's first row and releases its record.
void CancelField(FormpntState& state);

}  // namespace morvan::formpnt
