/*
 * Checks PickList by queueing keys on a simulated console, running the list and reading the result
 * back from the screen. Run suits scripts that close the list and yields the selection, while
 * RunOpen suits scripts that run out with the list still open, so the rows can be examined. The
 * keys must be queued before the call, because PickList reads them while it runs. Screen and
 * script live in the fixture's machine, so a later run in the same test draws on what an earlier
 * one left.
 */
#include "toolkit/pick_list.h"

#include <gtest/gtest.h>

#include "platform/control_flow.h"
#include "tests/support/test_machine.h"
#include "toolkit/colours.h"
#include "toolkit/testing/pick_list_test_keys.h"

namespace morvan {
namespace {

using std::string_literals::operator""s;

// Sets up the key table and colours and fixes one window for the tests, so the row and column
// numbers in the helpers must change together with the coordinates in Run.
class PickListTest : public ::testing::Test {
 protected:
  PickListTest() {
    pick_list::SetListKeys(m.ctx.keys);
    m.ctx.colour.foreground = 7;
    m.ctx.colour.background = 1;
    m.Write("DATA/.keep", "");
  }

  // The text of list row r of the window rows 5-11, columns 10-30.
  std::string Shown(int r) const { return m.console.Text(5 + r, 12, 18); }
  // Looks at one cell, the first item character in column 12. The fixture sets foreground 7 on
  // background 1, and a highlighted row has these two exchanged.
  bool Highlighted(int r) { return m.console.Video().AttrAt(5 + r, 12) == AttributeOf(1, 7); }

  // Builds ITEM1 to ITEMn plus a closing empty string, because the list ends at its first empty
  // item. Items(3) therefore holds four strings while the tests pass a count of 3.
  static std::vector<std::string> Items(int n) {
    std::vector<std::string> items;
    for (int i = 1; i <= n; ++i) items.push_back("ITEM" + std::to_string(i));
    items.emplace_back();
    return items;
  }

  // PickList in the window rows 5-11 (five list rows), columns 10-30.
  std::string Run(std::vector<std::string>& items, int kind, int& count, int channel = 0) {
    // This text survives when the list is abandoned, so a test can tell an escape from an accepted
    // item.
    std::string selection = "UNCHANGED";
    PickList(m.ctx, 5, 10, 11, 30, selection, items, count, "DATA\\", channel, kind);
    return selection;
  }
  // Runs until the key script is used up and leaves the window as it was then.
  void RunOpen(std::vector<std::string>& items, int kind, int count, int channel = 0) {
    EXPECT_THROW(Run(items, kind, count, channel), platform::ScriptExhausted);
  }

  testing::TestMachine m;
};

TEST_F(PickListTest, ShortListLeavesRowsBlankAndDownStopsAtTheLastItem) {
  auto items = Items(3);
  // Two of the three moves reach ITEM3 and the last one has to leave the cursor there.
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown).Ext(pick_list::kDown);
  RunOpen(items, 0, 3);
  EXPECT_EQ(Shown(1), "ITEM1             ");
  EXPECT_EQ(Shown(3), "ITEM3             ");
  EXPECT_TRUE(Highlighted(3));
  EXPECT_EQ(Shown(4), std::string(18, ' '));
  EXPECT_EQ(Shown(5), std::string(18, ' '));
  // Double frame, help lines.
  EXPECT_EQ(m.console.Text(5, 10, 1), "\xc9");
  EXPECT_EQ(m.console.Text(11, 30, 1), "\xbc");
  EXPECT_NE(m.console.Row(24).find("Move cursor by use of \x18 \x19 HOME END PGUP PGDN"),
            std::string::npos);
  EXPECT_NE(m.console.Row(25).find("Use ESC to abandon selection or \x1b\xd9 to return selection"),
            std::string::npos);
}

TEST_F(PickListTest, AcceptReturnsTheItemAndRestoresTheScreen) {
  // Row 7 lies under the window, so the comparison with the saved bytes shows that covered text
  // comes back.
  PrintAtPos(m.ctx, 7, 1, std::string(80, 'x'));
  const auto before = m.console.Video().Bytes();
  auto items = Items(3);
  int count = 3;
  m.console.Ext(pick_list::kDown).Key("\r");
  EXPECT_EQ(Run(items, 0, count), "ITEM2");
  EXPECT_EQ(count, 3);  // only kinds above 4 return the item number
  EXPECT_EQ(m.console.Video().Bytes(), before);

  m.console.Ext(pick_list::kDown).Key("\x1b");
  EXPECT_EQ(Run(items, 0, count), "UNCHANGED");
  EXPECT_EQ(m.console.Video().Bytes(), before);
}

TEST_F(PickListTest, ScrollsOneLineAtTheWindowEdges) {
  auto items = Items(9);
  // Four moves reach row 5 with ITEM5, and the other two scroll, so rows 1 to 5 show ITEM3 to
  // ITEM7.
  for (int i = 0; i < 6; ++i) m.console.Ext(pick_list::kDown);
  RunOpen(items, 0, 9);
  EXPECT_EQ(Shown(1), "ITEM3             ");
  EXPECT_EQ(Shown(5), "ITEM7             ");
  EXPECT_TRUE(Highlighted(5));

  // The cursor is again on ITEM7. Four moves up reach ITEM3 on row 1 and the fifth scrolls ITEM2
  // in.
  for (int i = 0; i < 6; ++i) m.console.Ext(pick_list::kDown);
  for (int i = 0; i < 5; ++i) m.console.Ext(pick_list::kUp);
  RunOpen(items, 0, 9);
  EXPECT_EQ(Shown(1), "ITEM2             ");
  EXPECT_EQ(Shown(5), "ITEM6             ");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(m.console.Text(11, 10, 1), "\xc8");  // the frame is not scrolled
}

TEST_F(PickListTest, PageDownOnAFullPageShowsTheLastRowAgainFirst) {
  auto items = Items(12);
  m.console.Ext(pick_list::kPgDn);
  RunOpen(items, 0, 12);
  EXPECT_EQ(Shown(1), "ITEM5             ");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_EQ(Shown(5), "ITEM9             ");

  // Page down stops at the last item; page up goes back n - 1 items, not below 1.
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kPgDn).Ext(pick_list::kPgDn);
  RunOpen(items, 0, 12);
  EXPECT_EQ(Shown(1), "ITEM12            ");
  EXPECT_EQ(Shown(2), std::string(18, ' '));
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kPgDn).Ext(pick_list::kPgUp);
  RunOpen(items, 0, 12);
  EXPECT_EQ(Shown(1), "ITEM5             ");
  // Page up counts from the cursor's item, not from the top row: 5, then 6, then 6 - 4 = 2.
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kDown).Ext(pick_list::kPgUp).Key("\r");
  int count = 12;
  EXPECT_EQ(Run(items, 0, count), "ITEM2");
  // From ITEM2 the step would give -2, so it is held at item 1.
  m.console.Ext(pick_list::kDown).Ext(pick_list::kPgUp).Key("\r");
  EXPECT_EQ(Run(items, 0, count), "ITEM1");
}

TEST_F(PickListTest, HomeAndEndMoveWithinThePage) {
  auto items = Items(12);
  // The page shows ITEM5 to ITEM9, and End goes to its last row, not to ITEM12.
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kDown).Ext(pick_list::kEnd).Key("\r");
  int count = 12;
  EXPECT_EQ(Run(items, 0, count), "ITEM9");
  m.console.Ext(pick_list::kPgDn).Ext(pick_list::kEnd).Ext(pick_list::kHome).Key("\r");
  EXPECT_EQ(Run(items, 0, count), "ITEM5");
  auto few = Items(3);
  count = 3;
  m.console.Ext(pick_list::kEnd).Key("\r");
  EXPECT_EQ(Run(few, 0, count), "ITEM3");
}

TEST_F(PickListTest, LettersSelectInKindsFiveToSevenOnly) {
  std::vector<std::string> items = {"Alpha", "Beta", "bravo", "Gamma", ""};
  int count = 4;
  // No Return is queued: the letter itself selects. Case is ignored, and Beta wins over bravo
  // because it comes first.
  m.console.Keys("b");
  EXPECT_EQ(Run(items, 6, count), "Beta");
  EXPECT_EQ(count, 2);

  count = 4;
  // No item starts with x, so the list stays open and takes the g. Gamma is item 4, so the
  // returned number equals the count passed in.
  m.console.Keys("xg");
  EXPECT_EQ(Run(items, 5, count), "Gamma");
  EXPECT_EQ(count, 4);

  // Kind 0 ignores typed characters, even those equal to the scan code of a list key.
  count = 4;
  m.console.Ext(pick_list::kDown).Keys("HbP\r");
  EXPECT_EQ(Run(items, 0, count), "Beta");
  EXPECT_EQ(count, 4);
}

TEST_F(PickListTest, KindFiveHasNoHelpLinesAndKindSevenNoFrame) {
  auto items = Items(3);
  PrintAtPos(m.ctx, 24, 1, "keep me");
  RunOpen(items, 5, 3);
  EXPECT_EQ(m.console.Text(24, 1, 7), "keep me");
  EXPECT_EQ(m.console.Text(5, 10, 1), "\xc9");

  // The run before ended with its frame still on the screen, which would spoil the check for a
  // missing one.
  ClearScreen(m.ctx);
  RunOpen(items, 7, 3);
  EXPECT_EQ(m.console.Text(5, 10, 1), " ");
  EXPECT_EQ(Shown(1), "ITEM1             ");
  EXPECT_NE(m.console.Row(24).find("Move cursor"), std::string::npos);
}

TEST_F(PickListTest, KindSevenStartsOnTheGivenItem) {
  auto items = Items(9);
  int count = 9;
  // For kind 7 the channel argument carries the starting item in and comes back as 0.
  int channel = 3;
  std::string selection;
  m.console.Key("\r");
  PickList(m.ctx, 5, 10, 11, 30, selection, items, count, "", channel, 7);
  EXPECT_EQ(selection, "ITEM3");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(channel, 0);

  // A starting item beyond the first page is not taken.
  channel = 7;
  m.console.Key("\r");
  PickList(m.ctx, 5, 10, 11, 30, selection, items, count, "", channel, 7);
  EXPECT_EQ(selection, "ITEM1");
  EXPECT_EQ(channel, 0);
}

TEST_F(PickListTest, TheFirstEmptyItemEndsTheList) {
  std::vector<std::string> items = {"ONE", "TWO", "", "HIDDEN"};
  int count = 4;
  // The empty third string ends the list although the count says 4, so the cursor stops on TWO.
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown).Ext(pick_list::kDown);
  RunOpen(items, 0, count);
  EXPECT_EQ(Shown(3), std::string(18, ' '));
  EXPECT_TRUE(Highlighted(2));
}

TEST_F(PickListTest, ItemsAreCutToTheWindow) {
  std::vector<std::string> items = {std::string(30, 'A'), ""};
  RunOpen(items, 0, 1);
  // Twenty cells from column 11 reach column 30: the leading space, 18 item characters and the
  // untouched right frame.
  EXPECT_EQ(m.console.Text(6, 11, 20), " " + std::string(18, 'A') + "\xba");
}

}  // namespace
}  // namespace morvan
