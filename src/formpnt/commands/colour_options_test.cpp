/*
 * Plays the colour options screen with queued keys and checks what it painted, what it left in
 * state.colours and what it wrote to the colour file. Since leaving the screen brings the editor
 * back, the table is examined either while a list waits for a key or in the recorded snapshots.
 */
#include "formpnt/commands/colour_options.h"

#include <gtest/gtest.h>

#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class ColourOptionsTest : public LayoutTest {};

TEST_F(ColourOptionsTest, TheScreenShowsTheFrameAndTheElevenEntries) {
  Run([&] { ColourOptionsCommand(state); });  // waits in the entry list
  const platform::VideoMemory& v = m.console.Video();
  // Code page 437 line characters: corners ┌ and ┘, tees ┬, ├ and ┴, and the crossing ┼.
  struct {
    int row, col, code;
  } corners[] = {{9, 4, 0xDA},   {9, 28, 0xC2},  {11, 4, 0xC3},
                 {11, 50, 0xC5}, {23, 59, 0xC1}, {23, 71, 0xD9}};
  for (const auto& c : corners) EXPECT_EQ(v.CharAt(c.row, c.col), c.code) << c.row << "," << c.col;
  struct Rows {
    const PainterMachine& m;
    std::string Row(int r) const { return m.Row(r); }
  } s{m};
  // Offsets count from 0, so offset 4 is screen column 5.
  EXPECT_EQ(s.Row(10).substr(4, 13), "COLOR OPTIONS");
  EXPECT_EQ(s.Row(10).substr(28, 10), "FOREGROUND");
  EXPECT_EQ(s.Row(10).substr(50, 7), "INTENSE");
  EXPECT_EQ(s.Row(10).substr(59, 10), "BACKGROUND");
  // Demo colours: white on blue.
  EXPECT_EQ(s.Row(12).substr(5, 15), "A. Screen Color");
  EXPECT_EQ(s.Row(12).substr(29, 5), "White");
  EXPECT_EQ(s.Row(12).substr(51, 3), "OFF");
  EXPECT_EQ(s.Row(12).substr(60, 4), "Blue");
  EXPECT_EQ(s.Row(14).substr(29, 20), "Underline (B&W only)");
  EXPECT_EQ(s.Row(22).substr(5, 21), "K. Question Highlight");
}

TEST_F(ColourOptionsTest, AnEntryIsChangedThroughTheThreeListsAndSavedOnLeaving) {
  // B opens entry B, R picks Red, Down and Enter move from OFF to ON, G picks Green, and Escape
  // leaves the entry list.
  m.Keys("B").Keys("R").Ext(kDown).Keys("\r").Keys("G").Keys(kEsc);
  Run([&] { ColourOptionsCommand(state); });
  EXPECT_EQ(state.colours[kInverseColour], (ColourEntry{4, 1, 2}));
  const std::string clr = m.Read("DEMO.CLR");
  // Three lines per entry: 7, 0, 1 for A and 4, 1, 2 for B; eleven entries make the 33 lines
  // counted below.
  EXPECT_EQ(clr.substr(0, 18), "7\r\n0\r\n1\r\n4\r\n1\r\n2\r\n");
  int lines = 0;
  for (char c : clr) lines += c == '\n';
  EXPECT_EQ(lines, 33);
  // The table showed each choice in place, padded to its column.
  EXPECT_TRUE(Showed(13, "B. Inverse"));
  bool shown = false;
  for (const auto& s : m.console.snapshots)
    shown =
        shown || (s.Row(13).substr(29, 20) == "Red                 " &&
                  s.Row(13).substr(51, 7) == "ON     " && s.Row(13).substr(60, 10) == "Green     ");
  EXPECT_TRUE(shown);
  EXPECT_EQ(m.Row(24).substr(0, 4), "ROW:");  // the editor's screen again
}

TEST_F(ColourOptionsTest, EscapeStepsBackOneList) {
  // Entry C, foreground Underline, then back from the intense list to the
  // foreground list, Blue, OFF, Black.
  m.Keys("C").Keys("U").Keys(kEsc).Keys("B").Keys("\r").Keys("B").Keys(kEsc).Keys(kEsc);
  Run([&] { ColourOptionsCommand(state); });
  // Black, OFF and Black: the second pass through the foreground list replaced Underline.
  EXPECT_EQ(state.colours[kUnderlineColour], (ColourEntry{0, 0, 0}));
  EXPECT_EQ(ForegroundTitle(14), "Underline (B&W only)");
  EXPECT_STREQ(ColourEntryTitle(10), "K. Question Highlight");
}

}  // namespace
}  // namespace morvan::formpnt
