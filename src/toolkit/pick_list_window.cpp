/*
 * Draws the inside of a pick list window and turns raw key strings into ListKey values.
 * ReadListKey fetches a key, and one of two classifiers names it: Classify for plain lists,
 * ClassifyEditingKey for lists edited in place. Both return the first role that fits, so the order
 * of their tests is part of the result.
 */
#include "toolkit/pick_list_window.h"

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"
#include "toolkit/text_shaping.h"

namespace morvan::pick_list {

// Writes every cell between the side frames, which wipes a longer item shown there before. With
// left 10 and right 30 that is one space and 18 characters, columns 11 to 29.
void ShowRow(Context& ctx, const Window& w, int row, const std::string& item) {
  PrintAtPos(ctx, w.top + row, w.left + 1, ' ' + PadRight(item, w.Width(), ' '));
}

// The bounds leave out the frame: a window from row 5 to row 11 scrolls rows 6 to 10 only.
void ScrollRows(Context& ctx, const Window& w, int up) {
  ScrollWindow(ctx, w.top + 1, w.left + 1, w.bottom - 1, w.right - 1, 1, up);
}

void ShowHelpLines(Context& ctx) {
  const std::string line1 = "Move cursor by use of \x18 \x19 HOME END PGUP PGDN";
  // The \x1b here is a screen glyph, a left arrow, and not an escape key.
  const std::string line2 = "Use ESC to abandon selection or \x1b\xd9 to return selection";
  PrintAtPos(ctx, 24, 1, CentreText(line1, 80));
  PrintAtPos(ctx, 25, 1, CentreText(line2, 80));
}

ListKey Classify(const KeyTable& keys, const std::string& key) {
  if (keys.Matches(KeyRole::kEscape, key)) return ListKey::kEscape;
  if (keys.Matches(KeyRole::kReturn, key)) return ListKey::kAccept;
  // Must come before the moves, since those entries also match in plain form: with "H" as the
  // entry for up, a typed H would otherwise move the cursor. The cast keeps characters from 128 up
  // from counting as negative.
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) return ListKey::kTyped;
  if (keys.Matches(KeyRole::kUp, key)) return ListKey::kUp;
  if (keys.Matches(KeyRole::kDown, key)) return ListKey::kDown;
  if (keys.Matches(KeyRole::kHome, key) || keys.Matches(KeyRole::kHome2, key))
    return ListKey::kHome;
  if (keys.Matches(KeyRole::kEnd, key) || keys.Matches(KeyRole::kEnd2, key)) return ListKey::kEnd;
  if (keys.Matches(KeyRole::kPageUp, key)) return ListKey::kPageUp;
  if (keys.Matches(KeyRole::kPageDown, key)) return ListKey::kPageDown;
  return ListKey::kOther;
}

ListKey ClassifyEditingKey(const KeyTable& keys, const std::string& key) {
  if (keys.IsPlain(KeyRole::kReturn, key)) return ListKey::kAccept;
  if (keys.IsPlain(KeyRole::kEscape, key)) return ListKey::kEscape;
  const std::string& block_mark = keys.Entry(KeyRole::kBlockMark);
  // An entry that is empty or a single NUL matches no key. The test stands before the length check
  // so that the mark may be a plain or an extended key.
  if (!block_mark.empty() && block_mark != std::string(1, '\0') && key == block_mark)
    return ListKey::kBlockMark;
  // Extended keys are a NUL followed by one code. Anything else, an empty key included, ends here,
  // so the tests below see extended keys only.
  if (key.size() != 2 || key[0] != '\0') return ListKey::kTyped;
  auto either = [&](KeyRole a, KeyRole b) {
    return keys.IsExtended(a, key) || keys.IsExtended(b, key);
  };
  if (keys.IsExtended(KeyRole::kUp, key)) return ListKey::kUp;
  if (keys.IsExtended(KeyRole::kBlockRead, key)) return ListKey::kBlockRead;
  if (keys.IsExtended(KeyRole::kDown, key)) return ListKey::kDown;
  if (keys.IsExtended(KeyRole::kRight, key)) return ListKey::kRight;
  if (either(KeyRole::kHome, KeyRole::kHome2)) return ListKey::kHome;
  if (either(KeyRole::kEnd, KeyRole::kEnd2)) return ListKey::kEnd;
  if (keys.IsExtended(KeyRole::kPageUp, key)) return ListKey::kPageUp;
  if (keys.IsExtended(KeyRole::kPageDown, key)) return ListKey::kPageDown;
  if (either(KeyRole::kInsert, KeyRole::kInsert2)) return ListKey::kInsert;
  if (either(KeyRole::kDelete, KeyRole::kDelete2)) return ListKey::kDelete;
  return ListKey::kOther;
}

std::string ReadListKey(Context& ctx) {
  return ReadKey(ctx, 0, 0, ctx.keys.Entry(KeyRole::kInterrupt),
                 ctx.keys.Entry(KeyRole::kCommandProcessor));
}

}  // namespace morvan::pick_list
