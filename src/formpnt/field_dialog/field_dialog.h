#pragma once
// The define-field command: places a dictionary field on the screen at the
// cursor, or changes the field placed there, through the dialog on rows
// 18-23. A name that is not in the dictionary can be defined and is then
// added to the system's dictionary with source file TMPFLD.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

void DefineField(FormpntState& state);

}  // namespace morvan::formpnt
