#include "shell/placeholder_screen.h"

#include <cmath>

#include "shell/start_up.h"
#include "toolkit/colours.h"

namespace morvan {

void PlaceholderFirstScreen(Context& ctx, const std::string& title, int title_row) {
  ScreenHeader(ctx, title, title_row);
  for (;;) {
    NormalColour(ctx);
    PrintAtPos(ctx, 2, 72, platform::FormatTimeOfDay(ctx.console.SecondsSinceMidnight()));
    double now = ctx.console.SecondsSinceMidnight();
    int to_next = static_cast<int>((std::floor(now) + 1 - now) * 1000) + 1;
    if (!ctx.console.WaitForKey(to_next)) continue;
    if (ctx.keys.IsPlain(12, ctx.console.TakeKey())) return;
  }
}

}  // namespace morvan
