#pragma once
// Saving the painted screen (then exit or continue) and quitting it.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Asks for the name to save to on line 23 (default the current name), asks
// before overwriting another screen, then writes the screen with its backup
// and copy rules. Save-and-exit leaves the editor; save-and-continue goes on
// painting the same screen, now an existing one, from row 1, column 1.
void SaveScreenCommand(FormpntState& state, bool then_exit);
// "Please confirm 'Quit' request": Y undoes the painting and leaves the editor.
void QuitCommand(FormpntState& state);

}  // namespace morvan::formpnt
