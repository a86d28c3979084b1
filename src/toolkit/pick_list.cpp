/*
 * Lets the user move through a list in a window and hands the choice back through the caller's
 * variables. After drawing the first page, PickList loops: highlight the current item, read a key,
 * take the highlight off, act on the key. Two numbers carry the state, current (the item) and row
 * (its place in the window), and they must change together so that the top row shows item current
 * - row + 1. The kind decides on frame, help, descriptions, letter choice and whether the screen
 * is put back.
 */
#include "toolkit/pick_list.h"

#include <algorithm>

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/pick_list_description.h"
#include "toolkit/pick_list_window.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/text_shaping.h"

namespace morvan {

using pick_list::ListKey;
using pick_list::Window;

namespace {

// The number of items shown: count, ending early at the first empty item.
int ListLength(const std::vector<std::string>& items, int count) {
  // The clamp keeps a negative or too large count inside the vector. Stopping at an empty item
  // also means that each item up to the total has a first character, which the letter search
  // reads.
  const int limit = std::clamp(count, 0, static_cast<int>(items.size()));
  for (int i = 0; i < limit; ++i) {
    if (items[static_cast<size_t>(i)].empty()) return i;
  }
  return limit;
}

// Numbers outside the list give an empty text, so ShowPage blanks the spare rows and an empty list
// can still be drawn.
const std::string& ItemAt(const std::vector<std::string>& items, int total, int number) {
  static const std::string empty;
  return number >= 1 && number <= total ? items[static_cast<size_t>(number - 1)] : empty;
}

// Items first .. first + n - 1 on rows 1 to n; rows past the last item are cleared.
void ShowPage(Context& ctx, const Window& w, const std::vector<std::string>& items, int total,
              int first) {
  for (int row = 1; row <= w.Rows(); ++row) {
    pick_list::ShowRow(ctx, w, row, ItemAt(items, total, first + row - 1));
  }
}

bool DescriptionMissing(const std::string& item) {
  // The description starts at index 10; a shorter item, or one with only blanks from there on, has
  // none yet.
  return item.size() <= 10 || item.find_first_not_of(' ', 10) == std::string::npos;
}

}  // namespace

void PickList(Context& ctx, int top, int left, int bottom, int right, std::string& selection,
              std::vector<std::string>& items, int& count, const std::string& directory,
              int& channel, int kind) {
  const Window w{top, left, bottom, right};
  const int n = w.Rows();
  const int total = ListLength(items, count);
  const bool saves = kind <= 4;
  const bool framed = kind != 7;
  const bool help = kind != 5;
  const bool describes = kind >= 1 && kind <= 4;
  const bool letters = kind >= 5;
  int first_highlight = 0;
  if (kind == 7) {
    // For kind 7 the channel brings in the item to highlight first, and it is zeroed for the
    // caller even if the window has no rows.
    first_highlight = channel;
    channel = 0;
  }
  if (n < 1) return;

  NormalColour(ctx);
  if (saves) {
    SaveScreen(ctx, 1);
    ScrollWindow(ctx, top, left, bottom, right, 0, 1);
  }
  if (framed) {
    BoxStyle(ctx);
    DrawBox(ctx, top, left, bottom, right);
  }
  ShowPage(ctx, w, items, total, 1);
  int current = 1;
  int row = 1;
  // A starting item beyond the first page is ignored, and the highlight begins on item 1.
  if (first_highlight >= 1 && first_highlight <= std::min(n, total)) {
    current = row = first_highlight;
  }
  if (help) pick_list::ShowHelpLines(ctx);

  for (;;) {
    // A description is fetched when its item is first highlighted and stored in the caller's
    // items, so it is not fetched twice. The test against total guards the empty list, where
    // current is 1.
    if (describes && current <= total) {
      std::string& item = items[static_cast<size_t>(current - 1)];
      if (DescriptionMissing(item)) {
        const std::string text =
            pick_list::FetchDescription(ctx, directory, CutAtChar(item, ' '), channel, kind);
        if (!text.empty()) item = PadRight(item, 10, ' ') + text;
      }
    }
    ReverseColour(ctx);
    pick_list::ShowRow(ctx, w, row, ItemAt(items, total, current));
    NormalColour(ctx);
    const std::string key = pick_list::ReadListKey(ctx);
    // Drawn again in normal colours before the key acts, or the highlight would stay behind on the
    // old row.
    pick_list::ShowRow(ctx, w, row, ItemAt(items, total, current));

    const ListKey role = pick_list::Classify(ctx.keys, key);
    if (role == ListKey::kEscape) break;
    if (role == ListKey::kAccept) {
      // Accepting in an empty list leaves selection and count as they were.
      if (total > 0) {
        selection = ItemAt(items, total, current);
        if (kind > 4) count = current;
      }
      break;
    }
    // Here a one-character key either picks the first item that begins with it or is ignored; only
    // longer keys go on to the movement keys below.
    if (letters && key.size() == 1) {
      const std::string letter = UpperAscii(key);
      auto hit = std::find_if(items.begin(), items.begin() + total,
                              [&](const std::string& item) { return item[0] == letter[0]; });
      if (hit != items.begin() + total) {
        selection = *hit;
        count = static_cast<int>(hit - items.begin()) + 1;
        break;
      }
      continue;
    }
    switch (role) {
      case ListKey::kUp:
        if (row > 1) {
          --row;
          --current;
        } else if (current > 1) {
          // At the top row the window scrolls and row stays; the new item is drawn when the loop
          // highlights it.
          pick_list::ScrollRows(ctx, w, 0);
          --current;
        }
        break;
      case ListKey::kDown:
        if (current < total) {
          if (row == n) {
            pick_list::ScrollRows(ctx, w, 1);
          } else {
            ++row;
          }
          ++current;
        }
        break;
      case ListKey::kHome:
        // Goes to the top of the window, not of the list: item 9 on row 4 becomes item 6 on row 1.
        current -= row - 1;
        row = 1;
        break;
      case ListKey::kEnd:
        while (current < total && row < n) {
          ++current;
          ++row;
        }
        break;
      case ListKey::kPageUp:
        // Counted from the current item, which moves to the top row: with 10 rows, item 15 leads
        // to item 6.
        current = std::max(1, current - (n - 1));
        ShowPage(ctx, w, items, total, current);
        row = 1;
        break;
      case ListKey::kPageDown:
        // With 12 items and 10 rows, item 5 leads to item 12, shown alone. The outer max keeps
        // current at 1 for an empty list.
        current = std::max(1, std::min(total, current + (n - 1)));
        ShowPage(ctx, w, items, total, current);
        row = 1;
        break;
      default:
        break;
    }
  }
  // Kinds above 4 saved nothing, so their list stays on the screen.
  if (saves) RestoreScreen(ctx, 1);
}

}  // namespace morvan
