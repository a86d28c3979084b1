/*
 * Shifts the text and the fields of a screen up or down from the cursor position. RowsCommand gets
 * the row count, refuses a move that would cut a field, and then calls DeleteScreenRows or
 * InsertScreenRows on the state's definition. Both move the text line by line first and then let
 * MoveFields bring the slots into step. Slots and field records change together, so a removed
 * field frees its record and a shortened memo has its record rewritten.
 */
#include "formpnt/commands/row_commands.h"

#include <algorithm>
#include <string>

#include "formpnt/commands/command_prompts.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/placeholder.h"

namespace morvan::formpnt {
namespace {

std::string RightPart(const ScreenDefinition& def, int row, int column) {
  // Rows index lines directly, while columns count from 1 and need the minus one.
  return def.lines[static_cast<size_t>(row)].substr(static_cast<size_t>(column - 1));
}

bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// The right part of row `to` becomes that of row `from` (spaces when from is
// off the range); rows whose two parts are blank are left as they are.
void CopyRightPart(ScreenDefinition& def, int to, int from, bool from_valid, int column) {
  // Counts both ends: with 80-column lines, column 10 gives 71 characters, 10 to 80.
  const size_t width = static_cast<size_t>(kLineWidth - column + 1);
  const std::string source = from_valid ? RightPart(def, from, column) : std::string(width, ' ');
  if (Blank(source) && Blank(RightPart(def, to, column))) return;
  def.lines[static_cast<size_t>(to)].replace(static_cast<size_t>(column - 1), width, source);
}

void RemoveField(ScreenDefinition& def, FieldFile& file, FieldSlot& f) {
  // Clearing the slot wipes its record number, so it is kept here for the release.
  const int record = f.record;
  f = FieldSlot{};
  def.field_count = def.CountFields();
  file.Release(record);
}

// Moves the fields at or below row and at or right of column by delta rows;
// those that leave first..last are removed.
void MoveFields(ScreenDefinition& def, FieldFile& file, int row, int column, int delta, int first,
                int last) {
  for (int s = 1; s <= kMaxSlots; ++s) {
    FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (!f.InUse() || f.row < row || f.column < column) continue;
    // The row is changed before the range test. Deleting 2 rows at row 22 takes a field on row 23
    // to 21, above first, so it is removed.
    f.row += delta;
    if (f.row < first || f.row > last) RemoveField(def, file, f);
  }
}

bool ValidArea(int row, int column, int n) {
  return row >= 1 && row <= kScreenLines && column >= 1 && column <= kLineWidth && n >= 1;
}

}  // namespace

bool RowMoveWouldCutField(const ScreenDefinition& def, const ScreenKeys& keys, int row,
                          int column) {
  for (int r = row; r <= kScreenLines; ++r)
    if (IsFieldBody(keys, def.At(r, column))) return true;
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    // A field at column 8 with width 6 ends at 13, so columns 9 to 13 cut it and 14 does not. This
    // test works from the slots alone, whatever characters are on the lines.
    if (f.InUse() && f.row >= row && f.column < column &&
        f.column + std::max(f.display_width, 1) - 1 >= column)
      return true;
  }
  return false;
}

void DeleteScreenRows(ScreenDefinition& def, FieldFile& file, int row, int column, int n) {
  if (!ValidArea(row, column, n)) return;
  def.modified = true;
  // Goes downwards because each source line lies below its target and must be read before it is
  // overwritten. With n = 2, row 21 takes row 23, and rows 22 and 23 become blank.
  for (int r = row; r <= kScreenLines; ++r)
    CopyRightPart(def, r, r + n, r + n <= kScreenLines, column);
  MoveFields(def, file, row, column, -n, row, kScreenLines);
}

void InsertScreenRows(ScreenDefinition& def, FieldFile& file, int row, int column, int n) {
  if (!ValidArea(row, column, n)) return;
  def.modified = true;
  // Goes upwards for the same reason. Inserting 3 rows at row 10 copies row 20 to 23 and row 10 to
  // 13, then blanks 12 to 10.
  for (int r = kScreenLines; r >= row; --r) CopyRightPart(def, r, r - n, r - n >= row, column);
  MoveFields(def, file, row, column, n, row, kScreenLines);
  // Runs after the move, so the slots hold their new rows and those pushed off the screen are
  // already gone.
  for (int s = 1; s <= kMaxSlots; ++s) {
    FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (!f.InUse() || f.type != "MO" || f.row + f.decimals_or_rows - 1 <= kScreenLines) continue;
    // For memos this value is the depth in rows. A memo moved to row 21 keeps 3 rows: 21, 22 and
    // 23.
    f.decimals_or_rows = 24 - f.row;
    FieldRecord record = file.Read(f.record);
    if (record.status != 1) continue;  // never claim a free record
    record.decimals_or_rows = f.decimals_or_rows;
    file.Write(f.record, record);
  }
}

namespace {

void RowsCommand(FormpntState& state, bool deleting) {
  const std::string cancel = CancelKeyName(state);
  const std::string text =
      deleting ? "COMMAND: Delete Rows, how many?" : "COMMAND: Insert Rows, how many?";
  const std::string help = deleting ? "Press " + cancel + " to cancel the command"
                                    : "Press " + cancel + " to cancel command";
  ClearCommandLines(state, 23);
  ShowCommandText(state, 23, 1, text);
  int n = 1;
  for (;;) {
    if (!EnterCommandNumber(state, 23, static_cast<int>(text.size()) + 2, 3, "1", help, n)) {
      Redisplay(state);
      return;
    }
    if (n >= 1 && n <= 23) break;
    ShowCommandError(state, "ERROR - Must be in the range 1-23");
  }
  // Checked before anything is changed, so a refusal leaves the definition as it was.
  if (RowMoveWouldCutField(state.def, state.ctx.screen_keys, state.row, state.col)) {
    Redisplay(state);
    ShowCommandError(
        state, deleting ? "ERROR - Deletion will corrupt a field definition. Command ignored"
                        : "ERROR - Insertion will corrupt a field definition. Command ignored");
    return;
  }
  if (deleting)
    DeleteScreenRows(state.def, state.field_file, state.row, state.col, n);
  else
    InsertScreenRows(state.def, state.field_file, state.row, state.col, n);
  Redisplay(state);
}

}  // namespace

void DeleteRowsCommand(FormpntState& state) {
  RowsCommand(state, true);
}

void InsertRowsCommand(FormpntState& state) {
  RowsCommand(state, false);
}

}  // namespace morvan::formpnt
