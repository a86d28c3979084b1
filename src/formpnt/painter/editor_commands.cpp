/*
 * Ties each editor command key to the function that carries it out. One static table pairs a key
 * item with its help text and a function that takes only the state; the key lookup walks it from
 * the top and runs the first entry that matches. Commands that need a further argument, such as a
 * direction or a marker item, go through small wrappers so that they fit the table's one
 * signature. The search for the next field is worked out here as well: it reads the definition and
 * moves the cursor in the state, and draws nothing.
 */
#include "formpnt/painter/editor_commands.h"

#include "formpnt/commands/box_commands.h"
#include "formpnt/commands/colour_options.h"
#include "formpnt/commands/move_line_command.h"
#include "formpnt/commands/repeat_field.h"
#include "formpnt/commands/row_commands.h"
#include "formpnt/commands/sequence_commands.h"
#include "formpnt/field_dialog/cancel_field.h"
#include "formpnt/field_dialog/field_dialog.h"
#include "formpnt/painter/editor_keys.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/save_and_quit.h"
#include "formpnt/print/definition_print.h"

namespace morvan::formpnt {
namespace {

// The flag decides whether the save also leaves the editor; the edit loop sees that through
// leave_editor and stops before it touches the cursor or the status again.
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
void ClearToEndOfScreen(FormpntState& s) {
  TypeMarker(s, ScreenKey::kClearToEndOfScreen);
}
void ClearToEndOfLine(FormpntState& s) {
  TypeMarker(s, ScreenKey::kClearToEndOfLine);
}
void InverseOn(FormpntState& s) {
  TypeMarker(s, ScreenKey::kInverseOn);
}
void InverseOff(FormpntState& s) {
  TypeMarker(s, ScreenKey::kInverseOff);
}
void UnderlineOn(FormpntState& s) {
  TypeMarker(s, ScreenKey::kUnderlineOn);
}
void UnderlineOff(FormpntState& s) {
  TypeMarker(s, ScreenKey::kUnderlineOff);
}

// The entry without an item is looked up in the key table instead of SCREEN.KYS, so the optional
// has to be tested before it is dereferenced.
bool KeyGivesCommand(const FormpntState& state, const EditorCommand& c, const std::string& key) {
  if (!c.item) return state.ctx.keys.Matches(KeyRole::kColourOptions, key);
  return state.ctx.screen_keys.GivesCommand(*c.item, key);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries, even while a command that they started from it is running.
const std::vector<EditorCommand>& EditorCommands() {
  static const std::vector<EditorCommand> commands = {
      {ScreenKey::kAutoSequenceCommand, "A. Auto sequence ON/OFF        [CTRL + A]",
       &ToggleAutoSequenceCommand},
      {ScreenKey::kCancelFieldCommand, "C. Cancel a field              [CTRL + C]", &CancelField},
      {ScreenKey::kDeleteRowsCommand, "D. Delete line(s)              [CTRL + D]",
       &DeleteRowsCommand},
      {ScreenKey::kSaveExitCommand, "E. Save Screen, Exit           [CTRL + E]", &SaveThenExit},
      {ScreenKey::kDefineFieldCommand, "F. Define a field              [CTRL + F]", &DefineField},
      {ScreenKey::kDeleteGraphicsCommand, "G. Delete ALL Boxes/Shading    [CTRL + G]",
       &DeleteAllGraphicsCommand},
      {ScreenKey::kInsertRowsCommand, "I. Insert line(s)              [CTRL + I]",
       &InsertRowsCommand},
      {ScreenKey::kRepeatFieldCommand, "J. Repeat a field              [CTRL + J]",
       &RepeatFieldCommand},
      {ScreenKey::kMoveLineLeftCommand, "L. Move line left              [CTRL + L]", &MoveLineLeft},
      {ScreenKey::kRenumberCommand, "N. Sequence renumber           [CTRL + N]",
       &SequenceRenumberCommand},
      {ScreenKey::kPrintCommand, "P. Print Screen                [CTRL + P]", &PrintFromEditor},
      {ScreenKey::kQuitCommand, "Q. Quit Screen                 [CTRL + Q]", &QuitCommand},
      {ScreenKey::kMoveLineRightCommand, "R. Move line right             [CTRL + R]",
       &MoveLineRight},
      {ScreenKey::kSaveContinueCommand, "S. Save Screen, Continue       [CTRL + S]",
       &SaveThenContinue},
      {ScreenKey::kTabToFieldCommand, "T. Tab to next field           [CTRL + T]", &TabToNextField},
      {ScreenKey::kRedisplayCommand, "Z. Re-display screen           [CTRL + Z]", &Redisplay},
      {ScreenKey::kClearToEndOfScreenCommand, "1. Clear to end of screen      [F1]",
       &ClearToEndOfScreen},
      {ScreenKey::kClearToEndOfLineCommand, "2. Clear to end of line        [F2]",
       &ClearToEndOfLine},
      {ScreenKey::kDatePictureCommand, "3. Define DATE                 [F3]", &TypeDatePicture},
      {std::nullopt, "4. Define default colors       [F4]", &ColourOptionsCommand},
      {ScreenKey::kInverseOnCommand, "5. Screen Inverse Color ON     [F5]", &InverseOn},
      {ScreenKey::kInverseOffCommand, "6. Screen Inverse Color OFF    [F6]", &InverseOff},
      {ScreenKey::kUnderlineOnCommand, "7. Screen Underline Color ON   [F7]", &UnderlineOn},
      {ScreenKey::kUnderlineOffCommand, "8. Screen Underline Color OFF  [F8]", &UnderlineOff},
      {ScreenKey::kBoxStartCommand, "9. Box/Shade Start Point       [F9]", &BoxStartPointCommand},
      {ScreenKey::kBoxEndCommand, "0. Box/Shade End Point         [F10]", &BoxEndPointCommand},
      {ScreenKey::kCommandListCommand, nullptr, &ListCommands},
  };
  return commands;
}

// Should two entries answer to the same key, the earlier one gets it. A result of true says only
// that a command ran, not that it succeeded; false makes the edit loop's key handler beep.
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
  const std::string& start = state.ctx.screen_keys.Item(ScreenKey::kFieldStart);
  // Without a start character there is nothing to look for, and start[0] would be the string's
  // terminating null.
  if (start.empty()) return;
  // Only the cursor's own row begins after the cursor; the c = 1 in the loop step makes each later
  // row begin at the left edge. From 1,1 with a start character at 1,4 the columns 2, 3 and 4 are
  // tested. From column 80 the first c is 81, so the inner loop is skipped and the search goes
  // straight to the next row.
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
