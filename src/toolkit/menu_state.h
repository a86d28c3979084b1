#pragma once
// Program-wide state of the main menu.

namespace morvan {

struct MenuState {
  // Set to 1 before the menu is drawn. No program of this system reads it;
  // it is kept for the suite's other programs.
  int entered_flag = 0;
  int current = 0;  // index of the current entry while choosing
};

}  // namespace morvan
