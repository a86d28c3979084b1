#include "codebank/library_print.h"

#include "codebank/screen_fields.h"

namespace morvan::codebank {

void PrintLibrary(Context& ctx, Library&) {
  ctx.message.timed = 1;
  ShowLine25(ctx, "Library print is not available yet");
}

}  // namespace morvan::codebank
