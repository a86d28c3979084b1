/*
 * Checks the colour routines, boxes, printing and scrolling by their effect on the colour state
 * and video memory of a test machine, and the text helpers by their return values alone.
 * GoogleTest builds a new fixture for each ColoursTest, so nothing carries over between tests.
 * Within a test the colour state does carry over from call to call, so the order of settings and
 * calls matters.
 */
#include "toolkit/colours.h"

#include <gtest/gtest.h>

#include "designs/file_numbers.h"
#include "tests/support/test_machine.h"
#include "toolkit/text_shaping.h"

namespace morvan {
namespace {

class ColoursTest : public ::testing::Test {
 protected:
  testing::TestMachine m;
  // Bound to the machine above, so it must stay declared after m.
  Context& ctx = m.ctx;
};

TEST_F(ColoursTest, ReverseWithIntenseForeground) {
  ctx.colour.foreground = 14;
  ctx.colour.background = 1;
  ReverseColour(ctx);
  EXPECT_EQ(ctx.colour.text, 1);   // the old background
  EXPECT_EQ(ctx.colour.paper, 6);  // 14 - 8
  EXPECT_EQ(ctx.colour.attribute, 0x61);
  // ReverseColour leaves the foreground and background settings alone, which is why NormalColour
  // can return to 14 on 1.
  NormalColour(ctx);
  EXPECT_EQ(ctx.colour.attribute, 0x1E);
  HighlightColour(ctx);
  EXPECT_EQ(ctx.colour.attribute, 0x1E);  // already intense
  ctx.colour.foreground = 7;
  HighlightColour(ctx);
  EXPECT_EQ(ctx.colour.attribute, 0x1F);
  ctx.colour.session_foreground = 2;
  ctx.colour.session_background = 12;
  // Background 12 is dimmed to 4, and 4 x 16 + 2 is 0x42.
  SessionColour(ctx);
  EXPECT_EQ(ctx.colour.attribute, 0x42);
}

TEST_F(ColoursTest, OutOfRangeColoursStayInTheirNibbles) {
  EXPECT_EQ(AttributeOf(7, 9), 0x17);
  EXPECT_EQ(AttributeOf(31, 0), 0x8F);
  EXPECT_EQ(AttributeOf(-1, -1), 0xFF);
}

TEST_F(ColoursTest, BoxStyleAppliesToOneBox) {
  BoxStyle(ctx);
  DrawBox(ctx, 1, 1, 3, 3);
  // 0xC9 is the double-line top left corner of code page 437 and 0xDA the single-line one; the
  // second box shows that the style was used up.
  EXPECT_EQ(ctx.video.CharAt(1, 1), 0xC9);
  DrawBox(ctx, 5, 5, 7, 7);
  EXPECT_EQ(ctx.video.CharAt(5, 5), 0xDA);
}

TEST_F(ColoursTest, BoxAttributeIsBackgroundTimesSixteenPlusForeground) {
  // Unlike the colour routines, a box does not dim a background above 7.
  struct Case {
    int foreground, background, attribute;
  };
  // For 7 on 9 the low bits of the background give 0x10 and its bit 3 gives 0x80, so the box gets
  // 0x97.
  const Case cases[] = {{7, 1, 0x17}, {14, 0, 0x0E}, {7, 9, 0x97}, {0, 15, 0xF0}, {15, 8, 0x8F}};
  for (const Case& c : cases) {
    ctx.colour.foreground = c.foreground;
    ctx.colour.background = c.background;
    DrawBox(ctx, 1, 1, 3, 3);
    EXPECT_EQ(ctx.video.AttrAt(1, 1), c.attribute) << c.foreground << "/" << c.background;
    NormalColour(ctx);
    EXPECT_EQ(ctx.colour.attribute, AttributeOf(c.foreground, c.background & 7));
  }
}

TEST_F(ColoursTest, PrintAtNeverScrolls) {
  ctx.video.Put(1, 1, 'T', 7);
  Locate(ctx, 25, 75);
  PrintAt(ctx, "0123456789");
  EXPECT_EQ(ctx.video.cursor_row, 25);
  EXPECT_EQ(ctx.video.cursor_col, 1);
  EXPECT_EQ(ctx.video.CharAt(1, 1), 'T');
  Locate(ctx, 3, 78);
  // Column 78 + 5 is 83, which wraps to row 4 column 3; the E, the fifth character, lands in
  // column 2.
  PrintAt(ctx, "ABCDE");
  EXPECT_EQ(ctx.video.cursor_row, 4);
  EXPECT_EQ(ctx.video.cursor_col, 3);
  EXPECT_EQ(ctx.video.CharAt(4, 2), 'E');
}

TEST_F(ColoursTest, ScrollWindowMovesAndClears) {
  for (int r = 1; r <= 5; ++r) ctx.video.Put(r, 1, static_cast<uint8_t>('0' + r), 7);
  ctx.colour.attribute = 0x17;
  // Rows 1 to 5 go from 1 2 3 4 5 to 3 4 5 and two blanks; the next scroll, one row down, puts the
  // 3 in row 2.
  ScrollWindow(ctx, 1, 1, 5, 80, 2, 1);
  EXPECT_EQ(ctx.video.CharAt(1, 1), '3');
  EXPECT_EQ(ctx.video.CharAt(4, 1), ' ');
  EXPECT_EQ(ctx.video.AttrAt(5, 1), 0x17);
  ScrollWindow(ctx, 1, 1, 5, 80, 1, 0);
  EXPECT_EQ(ctx.video.CharAt(2, 1), '3');
  ScrollWindow(ctx, 1, 1, 5, 80, 0, 1);
  EXPECT_EQ(ctx.video.CharAt(2, 1), ' ');
}

TEST(TextShapingTest, Cases) {
  // Of three spare columns one goes to the left and two to the right.
  EXPECT_EQ(CentreText("AB", 5), " AB  ");
  EXPECT_EQ(CentreText("ABCDEF", 3), "ABC");
  EXPECT_EQ(CentreText("AB", -4), "");
  EXPECT_EQ(CutAtChar("NAME.SD", '.'), "NAME");
  EXPECT_EQ(CutAtChar("NAME", '.'), "NAME");
  EXPECT_EQ(PadRight("AB", 4, '*'), "AB**");
  EXPECT_EQ(PadRight("ABCDE", 3, '*'), "ABC");
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  // Text that is too long keeps its beginning, even when padded on the left.
  EXPECT_EQ(PadLeft("1234", 2, '0'), "12");
  EXPECT_EQ(PadLeft("x", -1, '0'), "");
  EXPECT_EQ(ParseLeadingInt(" 42abc"), 42);
  EXPECT_EQ(ParseLeadingInt("-7"), -7);
  EXPECT_EQ(ParseLeadingInt("abc"), 0);
  EXPECT_EQ(ParseLeadingInt("99999999999999999999"), 999999999);
  EXPECT_DOUBLE_EQ(ParseLeadingNumber("3.5x"), 3.5);
  EXPECT_EQ(UpperAscii("ab\x81z"), "AB\x81Z");
}

}  // namespace
}  // namespace morvan
