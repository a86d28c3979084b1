/*
 * Runs a table of colour entries that is edited in place through pick lists. The command draws the
 * table, then loops: PickInColumn chooses an entry and EditEntry takes it through the foreground,
 * intense and background lists. Each choice goes straight into state.colours, so nothing is rolled
 * back; Escape steps back through the lists, and leaving the entry list saves the scheme and
 * repaints the editor.
 */
#include "formpnt/commands/colour_options.h"

#include <vector>

#include "formpnt/commands/box_commands.h"
#include "formpnt/files/colour_scheme.h"
#include "formpnt/painter/painter_display.h"
#include "toolkit/colours.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen_primitives.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

constexpr const char* kEntryTitles[kColourEntries] = {
    "A. Screen Color", "B. Inverse",       "C. Underline",         "D. Default GET Color",
    "E. GET Color 1",  "F. GET Color 2",   "G. Default SAY Color", "H. SAY Color 1",
    "I. SAY Color 2",  "J. Question Text", "K. Question Highlight"};
constexpr const char* kUnderlineTitle = "Underline (B&W only)";

// The frame and the four columns of the screen: entry, foreground, intense,
// background; each list window spans rows 11-23 between two lines.
constexpr int kTop = 9, kHeadingRow = 11, kBottom = 23, kFirstEntryRow = 12;
constexpr int kLeft = 4, kRight = 71;
// left and right are the columns of the vertical lines, which neighbours share. Foreground, 28 to
// 50: values start at 30 and are 20 wide, ending at 49, just short of the line.
struct Column {
  int left, right;
  int Text() const { return left + 2; }  // where the values stand
  int Width() const { return right - left - 2; }
};
constexpr Column kEntryColumn{4, 28}, kForegroundColumn{28, 50}, kIntenseColumn{50, 59},
    kBackgroundColumn{59, 71};

int EntryRow(int entry) {
  // Entry 10 lands on row 22, the last one above the bottom line.
  return kFirstEntryRow + entry;
}

void ShowValue(Context& ctx, int entry, const Column& column, const std::string& text) {
  // Padding to the full width wipes the rest of a longer old value, as when Red replaces Magenta.
  PrintAtPos(ctx, EntryRow(entry), column.Text(), PadRight(text, column.Width(), ' '));
}

void ShowEntry(FormpntState& state, int entry) {
  Context& ctx = state.ctx;
  const ColourEntry& e = state.colours[static_cast<size_t>(entry)];
  ShowValue(ctx, entry, kEntryColumn, kEntryTitles[entry]);
  ShowValue(ctx, entry, kForegroundColumn, ForegroundTitle(e.foreground));
  ShowValue(ctx, entry, kIntenseColumn, e.intense == 1 ? "ON" : "OFF");
  ShowValue(ctx, entry, kBackgroundColumn, BackgroundName(e.background));
}

void DrawColourScreen(FormpntState& state) {
  Context& ctx = state.ctx;
  NormalColour(ctx);
  ScrollWindow(ctx, kTop, kLeft, kBottom, kRight, 0, 1);
  DrawBox(ctx, kTop, kLeft, kBottom, kRight);
  const int attribute = ctx.colour.attribute;
  // Equal start and end rows make a plain line; where lines meet, the crossing characters appear.
  DrawLineBox(ctx, kHeadingRow, kLeft, kHeadingRow, kRight, attribute, 0);
  for (int column : {kForegroundColumn.left, kIntenseColumn.left, kBackgroundColumn.left})
    DrawLineBox(ctx, kTop, column, kBottom, column, attribute, 0);
  PrintAtPos(ctx, 10, 5, "COLOR OPTIONS");
  PrintAtPos(ctx, 10, 29, "FOREGROUND");
  PrintAtPos(ctx, 10, 51, "INTENSE");
  PrintAtPos(ctx, 10, 60, "BACKGROUND");
  for (int entry = 0; entry < kColourEntries; ++entry) ShowEntry(state, entry);
}

// A pick list over one column, the display under it saved and restored.
// Returns the chosen item number (1-based), or 0 when the user escaped.
int PickInColumn(Context& ctx, const Column& column, std::vector<std::string> items, int current) {
  // count goes in as the number of items, taken before the extra empty string is added, and comes
  // back as the number chosen.
  int count = static_cast<int>(items.size());
  items.emplace_back();
  std::string selection;
  int highlight = current;
  // One save slot is enough because each list is closed before the next one opens.
  SaveScreen(ctx, 1);
  NormalColour(ctx);
  PickList(ctx, kHeadingRow, column.left, kBottom, column.right, selection, items, count, "",
           highlight, 7);
  RestoreScreen(ctx, 1);
  NormalColour(ctx);
  return selection.empty() ? 0 : count;
}

std::vector<std::string> ForegroundItems() {
  std::vector<std::string> items;
  for (int c = 0; c < 8; ++c) items.emplace_back(ColourName(c));
  // Item 9, right after the colours 0-7 at items 1-8; EditEntry relies on this place.
  items.emplace_back(kUnderlineTitle);
  return items;
}

std::vector<std::string> BackgroundItems() {
  std::vector<std::string> items;
  for (int c = 0; c < 8; ++c) items.emplace_back(ColourName(c));
  return items;
}

// The three lists for one entry, the entry shown in reverse meanwhile.
// Escape goes back one list (from the foreground list to the entries).
void EditEntry(FormpntState& state, int entry) {
  Context& ctx = state.ctx;
  // A reference into the scheme: a foreground already chosen stays changed even if the user then
  // escapes back to the entries.
  ColourEntry& e = state.colours[static_cast<size_t>(entry)];
  ReverseColour(ctx);
  // Starts one column before the values, with a blank, so the reversed bar fills columns 5-27
  // between the two lines.
  PrintAtPos(ctx, EntryRow(entry), kEntryColumn.left + 1,
             ' ' + PadRight(kEntryTitles[entry], kEntryColumn.Width(), ' '));
  NormalColour(ctx);
  enum { kForeground, kIntense, kBackground, kDone } step = kForeground;
  while (step != kDone) {
    if (step == kForeground) {
      // Red, 4, is item 5; 14 has no place in that sequence and maps to item 9.
      const int current = e.foreground == kUnderlineForeground ? 9 : e.foreground + 1;
      const int chosen = PickInColumn(ctx, kForegroundColumn, ForegroundItems(), current);
      if (chosen == 0) break;
      e.foreground = chosen == 9 ? kUnderlineForeground : chosen - 1;
      // Drawn after the list has closed, since closing it restores the display saved before the
      // choice.
      ShowValue(ctx, entry, kForegroundColumn, ForegroundTitle(e.foreground));
      step = kIntense;
    } else if (step == kIntense) {
      const int chosen = PickInColumn(ctx, kIntenseColumn, {"OFF", "ON"}, e.intense == 1 ? 2 : 1);
      if (chosen == 0) {
        step = kForeground;
        continue;
      }
      e.intense = chosen == 2 ? 1 : 0;
      ShowValue(ctx, entry, kIntenseColumn, e.intense == 1 ? "ON" : "OFF");
      step = kBackground;
    } else {
      const int current = e.background >= 0 && e.background <= 7 ? e.background + 1 : 1;
      const int chosen = PickInColumn(ctx, kBackgroundColumn, BackgroundItems(), current);
      if (chosen == 0) {
        step = kIntense;
        continue;
      }
      e.background = chosen - 1;
      ShowValue(ctx, entry, kBackgroundColumn, BackgroundName(e.background));
      step = kDone;
    }
  }
  ShowValue(ctx, entry, kEntryColumn, kEntryTitles[entry]);
}

}  // namespace

const char* ColourEntryTitle(int entry) {
  return entry >= 0 && entry < kColourEntries ? kEntryTitles[entry] : "";
}

std::string ForegroundTitle(int foreground) {
  return foreground == kUnderlineForeground ? kUnderlineTitle : ForegroundName(foreground);
}

void ColourOptionsCommand(FormpntState& state) {
  Context& ctx = state.ctx;
  DrawColourScreen(state);
  std::vector<std::string> entries(kEntryTitles, kEntryTitles + kColourEntries);
  int entry = 1;
  for (;;) {
    const int chosen = PickInColumn(ctx, kEntryColumn, entries, entry);
    if (chosen == 0) break;
    entry = chosen;
    EditEntry(state, chosen - 1);
  }
  // Escape from the entry list leads here, and the scheme is saved whether or not a colour
  // changed.
  SaveColours(ctx, state.def.system_name, state.colours);
  Redisplay(state);
}

}  // namespace morvan::formpnt
