#include "statements/statement_editor.h"

#include <gtest/gtest.h>

#include "statements/testing/statements_machine.h"

namespace morvan {
namespace {

constexpr int kRight = 77, kDown = 80, kUp = 72, kHome = 71, kEnd = 79, kPgDn = 81, kIns = 82,
              kDel = 83, kBlockRead = 48;

class StatementEditorTest : public ::testing::Test {
 protected:
  StatementEditorTest() {
    testing::MakeSystemFile(ctx(), "DEMO", "Demonstration", testing::DemoFields());
    int key_length = 0;
    char flag = 0;
    EXPECT_EQ(ctx().engine.Open(2, ctx().DataFile("DEMO.SY"), key_length, flag), 0);
  }
  Context& ctx() { return machine.ctx(); }
  platform::FakeConsole& keys() { return machine.console(); }
  std::string ScreenLine(int window_row) { return keys().Text(window_row + 5, 2, 79); }
  std::string Shown(const std::string& text) { return PadRight(text, 79); }
  static std::string PadRight(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
  }
  EditResult Edit(StatementLines& lines, const StatementContext& context = Library()) {
    return EditStatements(ctx(), lines, kLibraryLineLength, context);
  }
  // Runs until the key script is used up, leaving the screen as it was then.
  void EditOpen(StatementLines& lines, const StatementContext& context = Library()) {
    EXPECT_THROW(Edit(lines, context), platform::ScriptExhausted);
  }
  static StatementContext Library() { return StatementContext{"DEMO", 2, false, ""}; }
  static StatementLines Numbered(int from, int to) {
    StatementLines lines = EmptyStatementLines();
    for (int i = from; i <= to; ++i) lines[static_cast<size_t>(i - 1)] = "? " + std::to_string(i);
    return lines;
  }
  testing::StatementsMachine machine;
};

TEST_F(StatementEditorTest, DrawsTheWindowAndTheHelpLines) {
  StatementLines lines = Numbered(1, 20);
  lines[1] = std::string(120, 'W');
  EditOpen(lines);
  EXPECT_EQ(ScreenLine(1), Shown("? 1"));
  EXPECT_EQ(ScreenLine(2), std::string(79, 'W'));
  EXPECT_EQ(ScreenLine(17), Shown("? 17"));
  const std::string help =
      "Move cursor by using \x18 \x19 Home End Pgup Pgdn. Use \x1a to enter statement.";
  EXPECT_EQ(keys().Row(24).find(help), (80 - help.size()) / 2);
  EXPECT_NE(keys().Row(25).find("ESC to quit   INSert a line   DELete a line   \x1b\xd9 to update"),
            std::string::npos);
  // The block cursor, visible at column 1 of the current row.
  const auto& v = ctx().video;
  EXPECT_TRUE(v.cursor_visible);
  EXPECT_EQ(v.cursor_row, 6);
  EXPECT_EQ(v.cursor_col, 1);
  EXPECT_EQ(v.cursor_shape, (platform::CursorShape{0, 6}));
}

TEST_F(StatementEditorTest, ReturnSavesAndEscapeDiscards) {
  StatementLines lines = Numbered(1, 2);
  keys().Keys("\r");
  EXPECT_EQ(Edit(lines), EditResult::kSave);
  keys().Keys("\x1b");
  EXPECT_EQ(Edit(lines), EditResult::kDiscard);
}

TEST_F(StatementEditorTest, EditingAcceptsACheckedLineAndMovesDown) {
  StatementLines lines = Numbered(1, 3);
  keys().Ext(kDown).Ext(kRight).Keys("? ~AMOUNT~ + 1\r");
  EditOpen(lines);
  EXPECT_EQ(lines[1], "? ~AMOUNT~ + 1");
  EXPECT_EQ(ctx().video.cursor_row, 8);
}

// A failing line stays in the field with the message on line 25 until it
// is corrected; Escape keeps the text stored before.
TEST_F(StatementEditorTest, CheckErrorsKeepTheUserOnTheLine) {
  StatementLines lines = Numbered(1, 3);
  keys().Ext(kRight).Keys("? ~NOSUCH~\r");
  EditOpen(lines);
  EXPECT_NE(keys().Row(25).find("Field NOSUCH not defined in the System"), std::string::npos);
  EXPECT_EQ(lines[0], "? 1");
  EXPECT_EQ(keys().Row(24).find("Enter your DBASE/MORVAN DB statement"), 22u);

  // Corrected: accepted.
  StatementLines again = Numbered(1, 3);
  keys().Ext(kRight).Keys("? ~NOSUCH~\r").Keys("? ~NAME~\r").Keys("\r");
  EXPECT_EQ(Edit(again), EditResult::kSave);
  EXPECT_EQ(again[0], "? ~NAME~");

  // Abandoned: the stored text stays.
  StatementLines abandoned = Numbered(1, 3);
  keys().Ext(kRight).Keys("? (\r").Keys("\x1b").Keys("\r");
  EXPECT_EQ(Edit(abandoned), EditResult::kSave);
  EXPECT_EQ(abandoned[0], "? 1");
}

// A line ending with ";" is accepted unchecked; the next line is checked
// together with it.
TEST_F(StatementEditorTest, ContinuationLinesAreCheckedAsOneStatement) {
  StatementLines lines = EmptyStatementLines();
  keys().Ext(kRight).Keys("IF (~AMOUNT~ > 1;\r").Ext(kRight).Keys(".AND. ~NAME~ = ')';\r");
  keys().Ext(kRight).Keys(")\r").Keys("\r");
  EXPECT_EQ(Edit(lines), EditResult::kSave);
  EXPECT_EQ(lines[0], "IF (~AMOUNT~ > 1;");
  EXPECT_EQ(lines[1], ".AND. ~NAME~ = ')';");
  EXPECT_EQ(lines[2], ")");
  EXPECT_EQ(keys().beeps(), 0);

  // The same closing bracket without the continuation line fails.
  StatementLines alone = Numbered(1, 1);
  keys().Ext(kDown).Ext(kRight).Keys(")\r");
  EditOpen(alone);
  EXPECT_NE(keys().Row(25).find("Unmatched brackets ()"), std::string::npos);
  EXPECT_EQ(alone[1], "");
}

TEST_F(StatementEditorTest, BlankingALineDeletesIt) {
  StatementLines lines = Numbered(1, 5);
  keys().Ext(kDown).Ext(kRight).Keys(" \r");
  EditOpen(lines);
  EXPECT_EQ(lines[1], "? 3");
  EXPECT_EQ(lines[3], "? 5");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(ScreenLine(2), Shown("? 3"));
  EXPECT_EQ(ScreenLine(5), Shown(""));
}

TEST_F(StatementEditorTest, InsertAndDeleteMoveTheLines) {
  StatementLines lines = Numbered(1, 5);
  keys().Ext(kDown).Ext(kIns);
  EditOpen(lines);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "? 2");
  EXPECT_EQ(lines[5], "? 5");
  EXPECT_EQ(ScreenLine(3), Shown("? 2"));

  keys().Ext(kDel);
  EditOpen(lines);
  EXPECT_EQ(lines[1], "? 2");
  EXPECT_EQ(lines[5], "");
}

// End with all 300 lines used goes to line 300; there Insert does nothing
// and Delete empties the last line.
TEST_F(StatementEditorTest, InsertAndDeleteAtLine300) {
  StatementLines lines = Numbered(1, 300);
  keys().Ext(kEnd).Ext(kIns);
  EditOpen(lines);
  EXPECT_EQ(ScreenLine(17), Shown("? 300"));
  EXPECT_EQ(ScreenLine(1), Shown("? 284"));
  EXPECT_EQ(ctx().video.cursor_row, 22);
  EXPECT_EQ(lines, Numbered(1, 300));

  keys().Ext(kEnd).Ext(kDel).Ext(kDown);
  EditOpen(lines);
  EXPECT_EQ(lines[299], "");
  EXPECT_EQ(lines[298], "? 299");
  EXPECT_EQ(ScreenLine(17), Shown(""));
  EXPECT_EQ(ctx().video.cursor_row, 22);

  // Insert on line 299 loses line 300.
  StatementLines full = Numbered(1, 300);
  keys().Ext(kEnd).Ext(kUp).Ext(kIns);
  EditOpen(full);
  EXPECT_EQ(full[298], "");
  EXPECT_EQ(full[299], "? 299");
}

TEST_F(StatementEditorTest, EndGoesToTheFirstEmptyLine) {
  StatementLines lines = Numbered(1, 40);
  keys().Ext(kEnd);
  EditOpen(lines);
  EXPECT_EQ(ScreenLine(17), Shown(""));
  EXPECT_EQ(ScreenLine(16), Shown("? 40"));
  // Near the top the first page is shown with the cursor on row 17.
  StatementLines few = Numbered(1, 3);
  keys().Ext(kEnd);
  EditOpen(few);
  EXPECT_EQ(ScreenLine(1), Shown("? 1"));
  EXPECT_EQ(ctx().video.cursor_row, 22);
}

// Page down near the end never shows or reaches lines past 300.
TEST_F(StatementEditorTest, PageDownStopsAtLine300) {
  StatementLines lines = Numbered(1, 298);
  keys().Ext(kEnd).Ext(kPgDn);  // top 283, then 297
  EditOpen(lines);
  EXPECT_EQ(ScreenLine(1), Shown("? 297"));
  EXPECT_EQ(ScreenLine(2), Shown("? 298"));
  EXPECT_EQ(ScreenLine(5), Shown(""));
  EXPECT_EQ(ctx().video.cursor_row, 9);  // line 300
  // A new run of the editor starts at the top.
  keys().Ext(kEnd).Ext(kPgDn).Ext(kDown).Ext(kPgDn);
  EditOpen(lines);
  EXPECT_EQ(ScreenLine(1), Shown("? 297"));
  EXPECT_EQ(ctx().video.cursor_row, 9);
}

TEST_F(StatementEditorTest, BlockCopyAndReadThroughTheKeys) {
  StatementLines lines = Numbered(1, 6);
  // Mark line 4, go up to line 2, mark again: lines 2 to 4 are copied.
  keys().Ext(kDown).Ext(kDown).Ext(kDown).Keys("\t").Ext(kUp).Ext(kUp).Keys("\t").Keys("\r");
  // Read it back in at line 1.
  keys().Ext(kHome).Ext(kBlockRead).Keys("\r").Keys("\r");
  EXPECT_EQ(Edit(lines), EditResult::kSave);
  EXPECT_EQ(machine.m.Read("DATA/BLOCK.$$$"), "? 2\r\n? 3\r\n? 4\r\n");
  std::vector<std::string> expected = {"? 2", "? 3", "? 4", "? 1", "? 2",
                                       "? 3", "? 4", "? 5", "? 6", ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), expected);
}

TEST_F(StatementEditorTest, TheMarkedBlockIsHighlightedAndHomeUnmarksIt) {
  StatementLines lines = Numbered(1, 6);
  keys().Ext(kDown).Keys("\t").Ext(kDown);
  EditOpen(lines);
  const int reverse = ctx().video.AttrAt(7, 2);
  EXPECT_NE(reverse, ctx().video.AttrAt(6, 2));
  keys().Ext(kDown).Keys("\t").Ext(kHome);
  EditOpen(lines);
  EXPECT_EQ(ctx().video.AttrAt(7, 2), ctx().video.AttrAt(6, 2));
}

TEST_F(StatementEditorTest, ReportVariant) {
  StatementLines lines = EmptyStatementLines();
  StatementContext report{"DEMO", 2, true, "AMOUNT(3)"};
  keys().Ext(kDown).Ext(kRight).Keys("? ~~(1)\r");
  EXPECT_THROW(EditStatements(ctx(), lines, kReportLineLength, report), platform::ScriptExhausted);
  EXPECT_EQ(lines[0], "#BEFORE");
  EXPECT_EQ(ScreenLine(1), Shown("#BEFORE"));
  EXPECT_NE(keys().Row(25).find("No array element can be specified after '~~'"), std::string::npos);
  EXPECT_EQ(ctx().video.cursor_shape, (platform::CursorShape{6, 7}));

  // Lines are cut to the report's length when edited; the list key browses
  // the fields and comes back to the same line.
  StatementLines more = EmptyStatementLines();
  keys().Ext(kDown).Ext(kRight).Keys("? ~~").Key("\x0c").Keys("\x1b").Ext(kEnd);
  keys().Keys(std::string(120, 'X'));
  keys().Keys("\r\r");
  EXPECT_EQ(EditStatements(ctx(), more, kReportLineLength, report), EditResult::kSave);
  EXPECT_EQ(more[1], "? ~~" + std::string(96, 'X'));
}

}  // namespace
}  // namespace morvan
