/*
 * Gives the shell the program's description, whose first screen creates the painter's state and
 * runs the screen-name screen on it.
 */
#include "formpnt/formpnt_program.h"

#include "formpnt/formpnt_state.h"
#include "formpnt/screen_name_screen.h"

namespace morvan::formpnt {

namespace {
void FirstScreen(Context& ctx) {
  FormpntState state(ctx);
  ScreenNameScreen(state);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"FORMPNT", 110, &FirstScreen};
  return spec;
}

}  // namespace morvan::formpnt
