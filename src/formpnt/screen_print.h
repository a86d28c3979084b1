#pragma once
// The print of a screen definition on the printer or the display.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// From the screen-name screen (from_editor false; state.def loaded) or from
// the editor. Returns to where it was started.
void PrintScreenDefinition(FormpntState& state, bool from_editor);

}  // namespace morvan::formpnt
