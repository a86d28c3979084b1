/*
 * Connects the editor's keys with its commands through one table. Each entry of EditorCommands
 * holds a key item, a menu label and a function taking only the state. RunCommandKey looks a key
 * up there and runs the first entry that matches. The small functions at the top supply the fixed
 * extra arguments of commands that need more than the state, so that they fit the table too.
 */
#include "formpnt/editor_commands.h"

#include "formpnt/box_commands.h"
#include "formpnt/cancel_field.h"
#include "formpnt/colour_options.h"
#include "formpnt/definition_print.h"
#include "formpnt/editor_keys.h"
#include "formpnt/field_dialog.h"
#include "formpnt/move_line_command.h"
#include "formpnt/painter_display.h"
#include "formpnt/repeat_field.h"
#include "formpnt/row_commands.h"
#include "formpnt/save_and_quit.h"
#include "formpnt/sequence_commands.h"

namespace morvan::formpnt {
namespace {

void SaveThenExit(FormpntState& s) {
  SaveScreenCommand(s, true);
}
void SaveThenContinue(FormpntState& s) {
  SaveScreenCommand(s, false);
}
void MoveLineLeft(FormpntState& s) {
  MoveLineCommand(s, false);
}
void MoveLineRight(FormpntState& s) {
  MoveLineCommand(s, true);
}
void PrintFromEditor(FormpntState& s) {
  RunDefinitionPrint(s, true);
}
// This and the five functions after it pass TypeMarker consecutive numbers, 47 to 52, one for each
// marker.
void ClearToEndOfScreen(FormpntState& s) {
  TypeMarker(s, 47);
}
void ClearToEndOfLine(FormpntState& s) {
  TypeMarker(s, 48);
}
void InverseOn(FormpntState& s) {
  TypeMarker(s, 49);
}
void InverseOff(FormpntState& s) {
  TypeMarker(s, 50);
}
void UnderlineOn(FormpntState& s) {
  TypeMarker(s, 51);
}
void UnderlineOff(FormpntState& s) {
  TypeMarker(s, 52);
}

// A command answers to two key entries, its item and the one 49 higher: deleting lines has 23 and
// 72. The items in the table lie between 7 and 38, so the second entries, 56 to 87, cannot collide
// with them; a new item has to keep that so. Item 0 is the exception and is matched by key role
// instead.
bool KeyGivesCommand(const FormpntState& state, const EditorCommand& c, const std::string& key) {
  if (c.item == 0) return state.ctx.keys.Matches(KeyRole::kColourOptions, key);
  return state.ctx.screen_keys.KeyIs(c.item, key) || state.ctx.screen_keys.KeyIs(c.item + 49, key);
}

}  // namespace

// The table is built on the first call and kept, so the returned reference stays valid. The last
// entry has a null label, which code that prints the labels has to allow for.
const std::vector<EditorCommand>& EditorCommands() {
  static const std::vector<EditorCommand> commands = {
      {21, "A. Auto sequence ON/OFF        [CTRL + A]", &ToggleAutoSequenceCommand},
      {22, "C. Cancel a field              [CTRL + C]", &CancelField},
      {23, "D. Delete line(s)              [CTRL + D]", &DeleteRowsCommand},
      {24, "E. Save Screen, Exit           [CTRL + E]", &SaveThenExit},
      {25, "F. Define a field              [CTRL + F]", &DefineField},
      {26, "G. Delete ALL Boxes/Shading    [CTRL + G]", &DeleteAllGraphicsCommand},
      {29, "I. Insert line(s)              [CTRL + I]", &InsertRowsCommand},
      {30, "J. Repeat a field              [CTRL + J]", &RepeatFieldCommand},
      {31, "L. Move line left              [CTRL + L]", &MoveLineLeft},
      {32, "N. Sequence renumber           [CTRL + N]", &SequenceRenumberCommand},
      {33, "P. Print Screen                [CTRL + P]", &PrintFromEditor},
      {34, "Q. Quit Screen                 [CTRL + Q]", &QuitCommand},
      {35, "R. Move line right             [CTRL + R]", &MoveLineRight},
      {36, "S. Save Screen, Continue       [CTRL + S]", &SaveThenContinue},
      {37, "T. Tab to next field           [CTRL + T]", &TabToNextField},
      {38, "Z. Re-display screen           [CTRL + Z]", &Redisplay},
      {7, "1. Clear to end of screen      [F1]", &ClearToEndOfScreen},
      {8, "2. Clear to end of line        [F2]", &ClearToEndOfLine},
      {9, "3. Define DATE                 [F3]", &TypeDatePicture},
      {0, "4. Define default colors       [F4]", &ColourOptionsCommand},
      {11, "5. Screen Inverse Color ON     [F5]", &InverseOn},
      {12, "6. Screen Inverse Color OFF    [F6]", &InverseOff},
      {13, "7. Screen Underline Color ON   [F7]", &UnderlineOn},
      {14, "8. Screen Underline Color OFF  [F8]", &UnderlineOff},
      {15, "9. Box/Shade Start Point       [F9]", &BoxStartPointCommand},
      {16, "0. Box/Shade End Point         [F10]", &BoxEndPointCommand},
      {27, nullptr, &ListCommands},
  };
  return commands;
}

// Returns false when no entry matches, which lets the caller beep. The result says only that a
// command was started, not that it changed something.
bool RunCommandKey(FormpntState& state, const std::string& key) {
  for (const EditorCommand& c : EditorCommands()) {
    if (KeyGivesCommand(state, c, key)) {
      c.run(state);
      return true;
    }
  }
  return false;
}

void TabToNextField(FormpntState& state) {
  const std::string& start = state.ctx.screen_keys.Item(3);
  // Without a start character there is nothing to look for, and start[0] would not be a real
  // character.
  if (start.empty()) return;
  // The search begins one column right of the cursor, so a field start under it is passed over;
  // later rows begin at column 1. From column 80 the first row is skipped altogether. It does not
  // wrap: with no start found down to row 23, the cursor stays where it is.
  for (int r = state.row, c = state.col + 1; r <= kScreenLines; ++r, c = 1) {
    for (; c <= kLineWidth; ++c) {
      if (state.def.At(r, c) == start[0]) {
        state.row = r;
        state.col = c;
        return;
      }
    }
  }
}

}  // namespace morvan::formpnt
