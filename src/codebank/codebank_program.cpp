#include "codebank/codebank_program.h"

#include "shell/placeholder_screen.h"

namespace morvan::codebank {

namespace {
void FirstScreen(Context& ctx) {
  PlaceholderFirstScreen(ctx, "STATEMENT LIBRARY MAINTENANCE", 3);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"CODEBANK", 2, 300, &FirstScreen};
  return spec;
}

}  // namespace morvan::codebank
