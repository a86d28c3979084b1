#pragma once
// The full-screen editor of a screen definition: opens the screen's files,
// shows the screen and handles keys until the screen is saved and left or
// the painting is quit.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Paints state.def under state.screen_name (state.existed tells whether the
// screen existed and has backups). Returns to the screen-name screen.
void RunEditor(FormpntState& state);

}  // namespace morvan::formpnt
