// The list of commands (Alt+H).
#include "formpnt/painter/editor_commands.h"
#include "formpnt/painter/painter_display.h"
#include "toolkit/colours.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen_primitives.h"

namespace morvan::formpnt {

void ListCommands(FormpntState& state) {
  Context& ctx = state.ctx;
  std::vector<std::string> items;
  std::vector<const EditorCommand*> commands;
  for (const EditorCommand& c : EditorCommands()) {
    // Commands without help text are not listed; items and commands grow together, so entry n of
    // the list is commands[n - 1].
    if (!c.help) continue;
    items.emplace_back(c.help);
    commands.push_back(&c);
  }
  // Passed in as the number of entries, without the blank one added next, and read back as the
  // number chosen.
  int count = static_cast<int>(items.size());
  items.emplace_back();

  SaveScreen(ctx, 1);
  NormalColour(ctx);
  ScrollWindow(ctx, 1, 19, 25, 63, 0, 1);
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
  std::string selection;
  int channel = 0;
  PickList(ctx, 1, 19, 23, 63, selection, items, count, "", channel, 6);
  // The painted screen must be back before the chosen command runs and draws on it.
  RestoreScreen(ctx, 1);
  UseColourEntry(state, kScreenColour);
  if (selection.empty() || count < 1 || count > static_cast<int>(commands.size())) return;
  commands[static_cast<size_t>(count - 1)]->run(state);
}

}  // namespace morvan::formpnt
