#pragma once
// The editor's command table. Each command has a primary SCREEN.KYS item
// (it or its alternative gives the command) and the text that the list of
// commands (Alt+H) shows for it; F4 is the key table's colour-options key.

#include <optional>
#include <string>
#include <vector>

#include "formpnt/formpnt_state.h"

namespace morvan::formpnt {

struct EditorCommand {
  std::optional<ScreenKey> item;  // primary SCREEN.KYS item; none for F4
  const char* help;               // the text in the list of commands; nullptr for the list itself
  void (*run)(FormpntState& state);
};

// In the order of the list of commands (the list itself last).
const std::vector<EditorCommand>& EditorCommands();

// Looks the key up in the table and runs its command; false for an unknown key.
bool RunCommandKey(FormpntState& state, const std::string& key);

// The list of commands: a pick list of the help texts; the chosen command runs
// as if its key had been pressed.
void ListCommands(FormpntState& state);
// From the column after the cursor, the next field start character up to
// row 23; the cursor stays when there is none.
void TabToNextField(FormpntState& state);

}  // namespace morvan::formpnt
