/*
 * Hands out one static ProgramSpec, built on the first call, with FirstScreen as its opening
 * placeholder screen.
 */
#include "rptmake/rptmake_program.h"

#include "shell/placeholder_screen.h"

namespace morvan::rptmake {

namespace {
void FirstScreen(Context& ctx) {
  PlaceholderFirstScreen(ctx, "REPORT PROGRAM GENERATOR", 3);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"RPTMAKE", 110, 0, &FirstScreen};
  return spec;
}

}  // namespace morvan::rptmake
