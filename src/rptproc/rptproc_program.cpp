#include "rptproc/rptproc_program.h"

#include "shell/placeholder_screen.h"

namespace morvan::rptproc {

namespace {
void FirstScreen(Context& ctx) {
  PlaceholderFirstScreen(ctx, "REPORT PROCESSING", 3);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"RPTPROC", 2, 300, &FirstScreen};
  return spec;
}

}  // namespace morvan::rptproc
