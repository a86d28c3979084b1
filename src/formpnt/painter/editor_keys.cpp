/*
 * Handles the keys that type, erase, shift or move, trying them in a fixed order and handing back
 * whatever it does not know. Typing and cursor moves may leave the row or column out of range, so
 * NormaliseCursor has to run before the position is used again; the edit loop does this after each
 * key unless the editor is being left. Edits go into the definition first and are then shown, cell
 * by cell for typing and by a full redisplay for shifts.
 */
#include "formpnt/painter/editor_keys.h"

#include "formpnt/commands/line_shift.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/placeholder.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {
namespace {

bool IsTypingKey(const Context& ctx, const std::string& key) {
  if (key.size() != 1 || key[0] == '\0') return false;
  return ctx.keys.Entry(KeyRole::kTypingCharacters).find(key[0]) != std::string::npos;
}

// The cast matters where char is signed: a byte such as 0xB2 would be negative there and fail the
// test against 32.
bool IsPrintable(const std::string& key) {
  if (key.size() != 1) return false;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  return c >= 32 && c != 127;
}

// Shows what the definition holds, in the current colour, so the cell must have been stored before
// this is called.
void ShowCell(FormpntState& state, int row, int col) {
  state.ctx.video.Put(row, col, static_cast<uint8_t>(state.def.At(row, col)),
                      static_cast<uint8_t>(state.ctx.colour.attribute));
}

// Cursor keys; true when the key was one.
bool MoveCursor(FormpntState& state, const std::string& key) {
  const KeyTable& k = state.ctx.keys;
  if (k.Matches(KeyRole::kUp, key)) {
    --state.row;
  } else if (k.Matches(KeyRole::kDown, key)) {
    ++state.row;
  } else if (k.Matches(KeyRole::kRight, key)) {
    ++state.col;
  } else if (k.Matches(KeyRole::kLeft, key)) {
    --state.col;
  } else if (k.Matches(KeyRole::kHome, key) || k.Matches(KeyRole::kHome2, key)) {
    state.row = 1;
    state.col = 1;
  } else if (k.Matches(KeyRole::kReturn, key) || k.Matches(KeyRole::kReturn2, key)) {
    state.col = 1;
    ++state.row;
  } else if (k.Matches(KeyRole::kFiveRowsDown, key)) {
    state.row += 5;
  } else if (k.Matches(KeyRole::kFiveRowsUp, key)) {
    state.row -= 5;
  } else if (k.Matches(KeyRole::kTenColumnsRight, key)) {
    state.col += 10;
  } else if (k.Matches(KeyRole::kTenColumnsLeft, key)) {
    state.col -= 10;
  } else {
    return false;
  }
  return true;
}

void Backspace(FormpntState& state) {
  --state.col;
  // The cell is read at once, so the wrap cannot wait for the edit loop: from 1,1 the step back
  // gives column 0, which becomes row 23, column 80. On a protected character the cursor has still
  // moved.
  NormaliseCursor(state);
  if (IsProtected(state.ctx.screen_keys, state.def.At(state.row, state.col))) {
    state.ctx.console.Beep();
    return;
  }
  state.def.Put(state.row, state.col, ' ');
  state.def.modified = true;
  ShowCell(state, state.row, state.col);
}

void AfterShift(FormpntState& state, const std::vector<int>& noted) {
  // The message has to come after the redisplay, which clears rows 24 and 25 and forgets any
  // message shown there.
  Redisplay(state);
  if (noted.empty()) return;
  ShowMessageLines(state.ctx, NotMovedRowsText(noted),
                   "These rows were not moved as a field definition would have been corrupted");
}

}  // namespace

void TypeAtCursor(FormpntState& state, char c) {
  if (IsProtected(state.ctx.screen_keys, state.def.At(state.row, state.col))) {
    state.ctx.console.Beep();
    return;
  }
  state.def.Put(state.row, state.col, c);
  state.def.modified = true;
  ShowCell(state, state.row, state.col);
  // Typing in column 80 leaves 81 here, which NormaliseCursor turns into column 1 of the next row.
  // A refused character returns earlier and leaves the cursor in place.
  ++state.col;
}

void TypeMarker(FormpntState& state, ScreenKey item) {
  const std::string& marker = state.ctx.screen_keys.Item(item);
  if (marker.empty() || marker[0] == '\0') {
    state.ctx.console.Beep();
    return;
  }
  TypeAtCursor(state, marker[0]);
}

void TypeDatePicture(FormpntState& state) {
  const std::string& picture = state.ctx.screen_keys.Item(ScreenKey::kDatePicture);
  const int length = static_cast<int>(picture.size());
  // The last column covered is col + length - 1: a picture of eight characters fits at column 73,
  // where it ends at 80, but not at 75, where it would end at 82. The width is tested first, so
  // the protected check sees only a span that lies on the line. The picture goes in whole or not
  // at all.
  if (picture.empty() || state.col + length - 1 > kLineWidth ||
      SpanHasProtected(state.def, state.ctx.screen_keys, state.row, state.col, length)) {
    state.ctx.console.Beep();
    return;
  }
  WriteIntoLine(state.def, state.row, state.col, picture);
  state.def.modified = true;
  for (int i = 0; i < length; ++i) ShowCell(state, state.row, state.col + i);
  state.col += length;
}

void InsertCharacter(FormpntState& state) {
  AfterShift(state, MoveLinesRight(state.def, state.ctx.screen_keys, state.row, state.col, 1, 1));
}

void DeleteCharacter(FormpntState& state) {
  AfterShift(state, MoveLinesLeft(state.def, state.ctx.screen_keys, state.row, state.col, 1, 1));
}

bool HandleEditingKey(FormpntState& state, const std::string& key) {
  const KeyTable& k = state.ctx.keys;
  if (IsTypingKey(state.ctx, key)) {
    TypeAtCursor(state, key[0]);
    return true;
  }
  // A printable character outside the typing set is used up here with a beep, so it never reaches
  // the cursor keys or the command table.
  if (IsPrintable(key)) {
    state.ctx.console.Beep();
    return true;
  }
  if (MoveCursor(state, key)) return true;
  if (k.Matches(KeyRole::kBackspace, key) || k.Matches(KeyRole::kBackspace2, key)) {
    Backspace(state);
    return true;
  }
  if (k.Matches(KeyRole::kInsert, key) || k.Matches(KeyRole::kInsert2, key)) {
    InsertCharacter(state);
    return true;
  }
  if (k.Matches(KeyRole::kDelete, key) || k.Matches(KeyRole::kDelete2, key)) {
    DeleteCharacter(state);
    return true;
  }
  return false;
}

// Corrects by one line width and one screen height at most, which covers steps of ten columns and
// five rows. Columns go first because they can change the row: ten left from 1,1 gives column -9,
// then column 71 of row 0, and the row becomes 23.
void NormaliseCursor(FormpntState& state) {
  if (state.col > kLineWidth) {
    state.col -= kLineWidth;
    ++state.row;
  }
  if (state.col < 1) {
    state.col += kLineWidth;
    --state.row;
  }
  if (state.row > kScreenLines) state.row -= kScreenLines;
  if (state.row < 1) state.row += kScreenLines;
}

}  // namespace morvan::formpnt
