/*
 * Shifts the text from one column on along a range of screen rows, together with the field slots
 * on those rows. Both public functions go through Move, which takes the rows one at a time: it
 * tests whether the shift would damage anything on the row, then changes the text, then the slots.
 * A row that fails a test goes on the returned list with neither its text nor its slots touched.
 */
#include "formpnt/commands/line_shift.h"

#include <algorithm>

#include "formpnt/painter/placeholder.h"

namespace morvan::formpnt {
namespace {

// Columns count from 1 and string positions from 0, so column must be at least 1; Move has checked
// that before it calls.
bool BlankFrom(const std::string& line, int column) {
  return line.find_first_not_of(' ', static_cast<size_t>(column - 1)) == std::string::npos;
}

// A field on the row that the shift would cut, or push off the line: one
// that reaches the column from the left, one that would pass column 80
// (right), or one starting in the columns taken out (left). This holds
// whether or not the placeholder characters are protected.
bool ShiftBreaksField(const ScreenDefinition& def, int row, int column, int n, bool right) {
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (!f.InUse() || f.row != row) continue;
    const int last = f.column + std::max(f.display_width, 1) - 1;
    if (f.column < column && last >= column) return true;
    // A field in columns 74-78 may go right by 2, ending at 80, but not by 3.
    if (f.column >= column && (right ? last + n > kLineWidth : f.column < column + n)) return true;
  }
  return false;
}

void MoveFields(ScreenDefinition& def, int row, int column, int delta) {
  for (int s = 1; s <= kMaxSlots; ++s) {
    FieldSlot& f = def.slots[static_cast<size_t>(s)];
    // After ShiftBreaksField has let the row pass, the new column is already within the line and
    // the clamp changes nothing.
    if (f.InUse() && f.row == row && f.column >= column)
      f.column = std::clamp(f.column + delta, 1, kLineWidth);
  }
}

std::vector<int> Move(ScreenDefinition& def, const ScreenKeys& keys, int row, int column, int n,
                      int rows, bool right) {
  std::vector<int> noted;
  if (n < 1 || column < 1 || column > kLineWidth) return noted;
  n = std::min(n, kLineWidth - column + 1);
  def.modified = true;
  for (int r = std::max(row, 1); r < row + rows && r <= kScreenLines; ++r) {
    std::string& line = def.lines[static_cast<size_t>(r)];
    // The n columns that would be lost: the last n of the line when shifting right, the n from
    // column on when shifting left.
    const int first = right ? kLineWidth - n + 1 : column;
    if (SpanHasProtected(def, keys, r, first, n) || IsFieldBody(keys, def.At(r, column)) ||
        ShiftBreaksField(def, r, column, n, right)) {
      noted.push_back(r);
      continue;
    }
    // A character found at or after column proves that the line reaches that far, so insert and
    // erase get a valid position.
    if (!BlankFrom(line, column)) {
      const size_t at = static_cast<size_t>(column - 1);
      if (right) {
        line.insert(at, static_cast<size_t>(n), ' ');
        line.resize(kLineWidth);
      } else {
        line.erase(at, static_cast<size_t>(n));
        line.resize(kLineWidth, ' ');
      }
    }
    MoveFields(def, r, column, right ? n : -n);
  }
  return noted;
}

}  // namespace

std::vector<int> MoveLinesRight(ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                                int n, int rows) {
  return Move(def, keys, row, column, n, rows, true);
}

std::vector<int> MoveLinesLeft(ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                               int n, int rows) {
  return Move(def, keys, row, column, n, rows, false);
}

std::string NotMovedRowsText(const std::vector<int>& rows) {
  std::string text = "ROWS:";
  for (int r : rows) text.append(1, ' ').append(std::to_string(r));
  return text;
}

}  // namespace morvan::formpnt
