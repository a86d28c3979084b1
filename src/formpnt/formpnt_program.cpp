#include "formpnt/formpnt_program.h"

#include "shell/placeholder_screen.h"

namespace morvan::formpnt {

namespace {
void FirstScreen(Context& ctx) {
  PlaceholderFirstScreen(ctx, "SCREEN LAYOUTS", 3);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"FORMPNT", 110, 0, &FirstScreen};
  return spec;
}

}  // namespace morvan::formpnt
