/*
 * Draws the header once, then drops every key until plain key 12 arrives, and returns to the
 * caller.
 */
#include "shell/placeholder_screen.h"

#include "shell/start_up.h"
#include "toolkit/keyboard.h"

namespace morvan {

void PlaceholderFirstScreen(Context& ctx, const std::string& title, int title_row) {
  ScreenHeader(ctx, title, title_row);
  while (!ctx.keys.IsPlain(12, ReadKeyWithClock(ctx))) {
  }
}

}  // namespace morvan
