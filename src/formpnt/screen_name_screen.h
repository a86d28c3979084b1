#pragma once
// FORMPNT's first screen: the screen name, and from it create, amend,
// delete or print a screen definition.

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

// Runs until Escape at the screen name; the caller then leaves to the menu.
void ScreenNameScreen(FormpntState& state);

}  // namespace morvan::formpnt
