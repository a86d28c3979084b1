/*
 * Builds one program description on first use; its first screen goes straight to SelectSystem.
 */
#include "codebank/codebank_program.h"

#include "codebank/system_selection.h"

namespace morvan::codebank {

namespace {
void FirstScreen(Context& ctx) {
  SelectSystem(ctx);
}
}  // namespace

const ProgramSpec& Spec() {
  static const ProgramSpec spec{"CODEBANK", 2, &FirstScreen};
  return spec;
}

}  // namespace morvan::codebank
