#include "formpnt/commands/move_line_command.h"

#include <string>
#include <vector>

#include "formpnt/commands/command_prompts.h"
#include "formpnt/commands/line_shift.h"
#include "formpnt/painter/painter_display.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {

void MoveLineCommand(FormpntState& state, bool right) {
  const std::string first =
      right ? "COMMAND: Move Right, how many columns? " : "COMMAND: Move Left, how many columns? ";
  const std::string second = "       , for how many rows?";
  const int columns_at = static_cast<int>(first.size()) + 1;
  // Move Right has 39 characters in first and 27 in second: columns are entered at 40 and rows at
  // 68, one column clear of the question mark.
  const int rows_at = columns_at + static_cast<int>(second.size()) + 1;
  // From column 76 this gives 5, the columns 76-80.
  const int limit = 81 - state.col;
  const std::string cancel = CancelKeyName(state);

  ClearCommandLines(state, 23);
  ShowCommandText(state, 23, 1, first + second);
  int columns = 1, rows = 1;
  for (bool asking_columns = true;;) {
    if (asking_columns) {
      const std::string help = "Enter a number 1 to " + std::to_string(limit) + ". Press " +
                               cancel + " to cancel command";
      if (!EnterCommandNumber(state, 23, columns_at, 3, "1", help, columns)) {
        Redisplay(state);
        return;
      }
      if (columns < 1 || columns > limit) {
        ShowCommandError(state, "ERROR - Must be in the range 1 to " + std::to_string(limit));
        continue;
      }
      asking_columns = false;
    }
    // Escape here goes back one question, while a refused number repeats only the rows question.
    if (!EnterCommandNumber(state, 23, rows_at, 3, "1", "Press " + cancel + " to re-enter columns",
                            rows)) {
      asking_columns = true;
      continue;
    }
    if (rows < 1 || rows > 23) {
      ShowCommandError(state, "ERROR - Must be in the range 1-23");
      continue;
    }
    break;
  }

  const ScreenKeys& keys = state.ctx.screen_keys;
  const std::vector<int> noted =
      right ? MoveLinesRight(state.def, keys, state.row, state.col, columns, rows)
            : MoveLinesLeft(state.def, keys, state.row, state.col, columns, rows);
  // The prompts give way to the shifted text before the report is written.
  Redisplay(state);
  if (!noted.empty())
    ShowMessageLines(state.ctx, NotMovedRowsText(noted),
                     "These rows were not moved as a field definition would have been corrupted");
}

}  // namespace morvan::formpnt
