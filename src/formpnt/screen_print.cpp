// The print of a screen definition: its first question. The print run
// itself is not in this build of the painter; P and S only beep.
#include "formpnt/screen_print.h"

#include "toolkit/field_entry.h"

namespace morvan::formpnt {

void PrintScreenDefinition(FormpntState& state, bool) {
  Context& ctx = state.ctx;
  ctx.choice.question = "Print on Printer or Screen or Return";
  ctx.choice.letters = "PPSR";
  ctx.choice.escape_allowed = 1;
  AskChoice(ctx);
  if (ctx.field.escape != 1 && ctx.field.answer != "R") ctx.console.Beep();
}

}  // namespace morvan::formpnt
