#pragma once
// The parts the pick lists share: the list rows inside the frame, the help
// lines, and the list keys of the key table.

#include <string>

#include "toolkit/configuration.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::pick_list {

// A frame from (top, left) to (bottom, right); the list rows 1..Rows() lie
// inside it and show a space and the item cut or padded to Width().
struct Window {
  int top, left, bottom, right;
  int Rows() const { return bottom - top - 1; }
  int Width() const { return right - left - 2; }
};

// Writes the item on list row (1-based) in the current colours.
void ShowRow(Context& ctx, const Window& w, int row, const std::string& item);
// Scrolls the list rows by one line: up = 1 moves them up, 0 down.
void ScrollRows(Context& ctx, const Window& w, int up);
// The two help lines on rows 24 and 25.
void ShowHelpLines(Context& ctx);

enum class ListKey {
  kEscape,
  kAccept,
  kTyped,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  // Only the list screens that edit their list in place.
  kRight,
  kInsert,
  kDelete,
  kBlockMark,
  kBlockRead,
  kOther
};
// The role of a key in a pick list, either form of a key matching an entry.
// A one-character key from 32 up that is neither the escape nor the accept
// key is a typed character.
ListKey Classify(const KeyTable& keys, const std::string& key);
// The role of a key in the list screens that edit their list in place (the
// routine list, the statement editor, the report field list): Return and
// Escape as plain keys, the block-mark key as the whole key, the moves and
// edits as extended keys. Any other one-character key is kTyped (those
// screens refuse it), any other extended key kOther.
ListKey ClassifyEditingKey(const KeyTable& keys, const std::string& key);
// A key from ReadKey without the clock, with the hot keys of the key table.
std::string ReadListKey(Context& ctx);

}  // namespace morvan::pick_list
