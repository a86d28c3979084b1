/*
 * Checks the definition print against one small screen whose fields, boxes, area and special
 * characters give each part of the listing something to show. The fixture paints that screen and
 * stores its field records; Print then queues the keys and runs the command, so the answers must
 * be given in the order the questions come. Printer tests compare the recorded output line by
 * line, and display tests look at screen snapshots taken at the questions. The expected texts are
 * built by Heading, FieldTable and FieldLines and shared between the tests. The last two tests
 * call the width and line functions directly.
 */
#include "formpnt/print/definition_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "formpnt/commands/box_commands.h"
#include "formpnt/print/print_listing.h"
#include "formpnt/testing/layout_test_fixture.h"
#include "platform/pipe_printer.h"
#include "platform/run_time_error.h"
#include "tests/support/printed_lines.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

std::string Spaces(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}
std::string Dashes(int n) {
  return std::string(static_cast<size_t>(n), '-');
}

// Printed lines (CR LF ended) of the printer output, then what follows the
// last line end.
std::vector<std::string> Lines(const std::string& output) {
  std::string rest;
  std::vector<std::string> lines = morvan::testing::PrintedLines(output, rest);
  lines.push_back(rest);
  return lines;
}

// Each Field call puts a field on the screen and keeps a copy of its record in records_, where a
// test can complete it. The records reach the field file only at the end of the constructor.
class DefinitionPrintTest : public LayoutTest {
 protected:
  DefinitionPrintTest() {
    ScreenDefinition& def = state.def;
    // The literal is split after \xAE because the C that follows is a hexadecimal digit and would
    // be read as part of the escape.
    Text(1, 30,
         "\xAE"
         "CUSTOMER DETAILS\xAF");
    Text(3, 5, "Name  : ");
    Field(3, 13, "AN", 8, 0, "NAME", "EMPLOYEE", "Employee name");
    Text(4, 5, "Amount: ");
    Field(4, 13, "NU", 6, 2, "AMOUNT", "ORDERS", "Order amount");
    Text(5, 5, "Hired : ");
    Field(5, 13, "DA", 8, 0, "HIRED", "EMPLOYEE", "Date hired").colour1 = 'Y';
    // Four box-drawing characters, which the printer listing shows as "####".
    Text(6, 5, "\xC9\xCD\xCD\xBB");
    Text(7, 5, "\xA9Notes\xAA");
    Field(7, 13, "MO", 10, 3, "NOTES", "EMPLOYEE", "Notes").colour2 = 'Y';
    Text(10, 5, "Total : ");
    // The reference points into records_ and is good only until the next Field call, which may
    // move the vector's contents. The changes to it therefore come first.
    FieldRecord& totals = Field(10, 13, "NU", 5, 0, "TOTALS", "ORDERS", "Order totals");
    totals.array = 'Y';
    totals.element = 3;
    totals.edit = 'N';
    Text(10, 30, "\xB1");
    Text(11, 5, "Code  : ");
    FieldRecord& code = Field(11, 13, "AN", 4, 0, "CODE", "ORDERS", "Order code");
    code.right_justify = 'Y';
    code.fill = '0';
    Text(12, 1, "~ page");
    Text(20, 1, "\xF0");
    Text(21, 1, "text\xF7");
    // The order is left, right, top, bottom and style: this box is listed as top 2, left 3, bottom
    // 15, right 60, double. Style 0 in the next one is listed as single.
    MarkBox(def, {3, 60, 2, 15, 1});
    MarkBox(def, {10, 20, 16, 18, 0});
    // Columns again come before rows: the area covers columns 5 to 20 of rows 3 to 6 in colour
    // 121.
    MarkArea(def, {5, 20, 3, 6, 121});
    // Written after the last Field call, so that the changes made through the references are in
    // the file. Slots count from 1 and records_ from 0.
    for (size_t i = 0; i < records_.size(); ++i)
      state.field_file.Write(Slot(static_cast<int>(i) + 1).record, records_[i]);
    // Only the slot of TOTALS is changed, not its record. The listing still expects N under Clr1,
    // which shows that the colour columns come from the record.
    state.def.slots[5].colour1 = 'Y';
  }
  FieldRecord& Field(int row, int column, const std::string& type, int width, int decimals,
                     const std::string& name, const std::string& file,
                     const std::string& description) {
    const int slot = AddField(row, column, type, width, decimals, name);
    records_.push_back(Record(slot));
    FieldRecord& r = records_.back();
    r.source_file = file;
    r.description = description;
    return r;
  }
  void Print(bool from_editor, const std::string& keys) {
    m.Keys(keys);
    Run([&] { RunDefinitionPrint(state, from_editor); });
  }
  std::vector<FieldRecord> records_;
};

// The expected field lines for width 132, in slot order. Rows and columns are listed from 0, so
// NAME at row 3, column 13 appears as 2 and 12. The sequence number is blank because auto sequence
// is on. Each line has 119 characters, which the display test cuts into pieces of 80 and 39.
const std::vector<std::string>& FieldLines() {
  static const std::vector<std::string> lines = {
      "NAME        EMPLOYEE   Employee name              AN    8           "
      "    N       "
      "N                Y      N   N     2  12",
      "AMOUNT      ORDERS     Order amount               NU    6   2       "
      "    Y       "
      "N                Y      N   N     3  12",
      "HIRED       EMPLOYEE   Date hired                 DA    8           "
      "    N       "
      "N                Y      Y   N     4  12",
      "NOTES       EMPLOYEE   Notes                      MO   10/3         "
      "    N       "
      "N                Y      N   Y     6  12",
      "TOTALS      ORDERS     Order totals               NU    5   0       "
      "    Y       "
      "Y (3)            N      N   N     9  12",
      "CODE        ORDERS     Order code                 AN    4           "
      "    Y/0     "
      "N                Y      N   N    10  12",
  };
  return lines;
}

const char* kColumnHeading =
    "Field Name  From File  Description               Type Wid Dcp Seqn no. R.Just   Array      "
    "     Edit  Clr1 Clr2 Row Col";

// The heading at width 132, for a page number of one digit. The title has 23 characters and (132 -
// 23) / 2 is 54.5, so it stands after 55 spaces; at width 80 the same sum gives 29.
std::vector<std::string> Heading(int page) {
  return {"Date:22/12/26" + Spaces(114) + "Page",
          "Time:10:00" + Spaces(118) + Spaces(2) + std::to_string(page),
          Spaces(55) + "SCREEN DEFINITION PRINT",
          "",
          "System: DEMO Demonstration system",
          "Screen: TEST Test screen",
          ""};
}

std::vector<std::string> FieldTable() {
  return {Spaces(58) + "FIELD DEFINITIONS", Dashes(132), kColumnHeading, Dashes(132)};
}

TEST_F(DefinitionPrintTest, TheWholeListingOnThePrinter) {
  Print(true, "\r\r");  // printer, stationery aligned
  EXPECT_TRUE(Showed(24, "Print on Printer or Screen or Return (P/S/R)"));
  EXPECT_TRUE(Showed(24, "Align stationery. Press 'return' to continue"));

  std::vector<std::string> want = {"\x0f"};  // the compressed set-up: 80 is below 132
  auto add = [&](const std::vector<std::string>& lines) {
    want.insert(want.end(), lines.begin(), lines.end());
  };
  add(Heading(1));
  std::string digits;
  // 13 times 10 digits and the "12" added below make the 132 columns of the ruler.
  for (int i = 0; i < 13; ++i) digits += "1234567890";
  add({Dashes(132), digits + "12", Dashes(132)});
  // The 23 screen lines after translation. Special characters become the signs that the legend
  // explains, fields become F and +, and an empty line is printed as a single space. The amount,
  // width 6 with 2 decimals, shows as F++.++.
  add({Spaces(29) + "<CUSTOMER DETAILS>",
       " ",
       "    Name  : F+++++++",
       "    Amount: F++.++",
       "    Hired : F+++++++",
       "    ####",
       "    [Notes] F+++++++++",
       " ",
       " ",
       "    Total : F++++            -",
       "    Code  : F+++",
       "~ page",
       " ",
       " ",
       " ",
       " ",
       " ",
       " ",
       " ",
       "@",
       "text*",
       " ",
       " "});
  // The legend has a line for each special sign the screen uses, and it closes with a blank line.
  add({Dashes(80), "@ indicates clear to end of screen", "* indicates clear to end of line",
       "# indicates a graphics character", "Lines 12 will be used for a page display",
       "Text between '<>' will be printed in reverse video", "Text between '[]' will be underlined",
       "Fields are represented by an 'F' and a '+' for each character", ""});
  add({"Auto sequence is ON - Top to bottom/Left to right", "", "Graphics:", "---------",
       "Top:    2Left:    3Bottom:   15Right:   60Double",
       "Top:   16Left:   10Bottom:   18Right:   20Single", "", "Colored Areas:", "--------------",
       "Top:    3Left:    5Bottom:    6Right:   20Foreground: Blue/I Background: White"});
  add(FieldTable());
  const auto& fields = FieldLines();
  // Line 59 of the 60: a field line needs 2 lines, so the fourth starts page 2.
  add({fields[0], fields[1], fields[2]});
  // The page holds 7 heading, 3 ruler, 23 screen, 9 legend, 1 auto-sequence, 5 graphics, 4 area, 4
  // table heading and 3 field lines: 59 in all, and 66 - 59 = 7.
  add(std::vector<std::string>(7, ""));  // to the sheet length of 66
  add(Heading(2));
  add(FieldTable());
  add({fields[3], fields[4], fields[5], "", "**End of screen TEST", "\x0c"});

  const std::vector<std::string> got = Lines(m.printer.output);
  // The lines are compared as far as both lists go and the sizes afterwards, so a missing line is
  // reported at the place where the listings part.
  for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    EXPECT_EQ(got[i], want[i]) << "line " << i;
  EXPECT_EQ(got.size(), want.size());
  EXPECT_EQ(state.row, 1);
  EXPECT_EQ(state.col, 1);
  // The status on row 24 shows that the editor's screen is back.
  EXPECT_EQ(m.Row(24).substr(0, 4), "ROW:");
}

TEST_F(DefinitionPrintTest, OnTheDisplayFromTheScreenNameScreen) {
  // From the screen-name screen the print opens the field file itself, so the fixture's open file
  // is closed first.
  state.field_file.Close();
  Print(false, "S\r\r\r\r\r");
  // First the painted screen, as in the editor.
  const auto& snaps = m.console.snapshots;
  // Finds the n-th snapshot with the page question on row 24: 1 is the painted screen, 2 is page 1
  // and 3 is page 2. It returns null when there are fewer, hence the ASSERT_NE before each use.
  auto question = [&](size_t n) -> const morvan::testing::ScreenRecorder::Snapshot* {
    size_t seen = 0;
    for (const auto& s : snaps)
      if (s.Row(24).find("Next page or End print (N/E)") != std::string::npos && ++seen == n)
        return &s;
    return nullptr;
  };
  const auto* painted = question(1);
  ASSERT_NE(painted, nullptr);
  // Strings count from 0 and columns from 1: column 5 is index 4, and the ninth character taken is
  // column 13, the start of the NAME field.
  EXPECT_EQ(painted->Row(3).substr(4, 9), "Name  : \xB2");
  // Row 4, column 6 lies inside the marked area and has its colour.
  EXPECT_EQ(painted->Attr(4, 6), 121);

  // Page 1: heading, auto sequence, boxes, areas and the field table
  // heading (its column heading in two pieces) fill 22 lines, so the first
  // field line, which needs two, starts page 2.
  const auto* page1 = question(2);
  ASSERT_NE(page1, nullptr);
  EXPECT_EQ(page1->Row(1), "Date:22/12/26" + Spaces(62) + "Page ");
  EXPECT_EQ(page1->Row(2), "Time:10:00" + Spaces(66) + "  1 ");
  EXPECT_EQ(page1->Row(3).substr(0, 52), Spaces(29) + "SCREEN DEFINITION PRINT");
  EXPECT_EQ(page1->Row(8).substr(0, 49), "Auto sequence is ON - Top to bottom/Left to right");
  EXPECT_EQ(page1->Row(18).substr(0, 49), Spaces(32) + "FIELD DEFINITIONS");
  EXPECT_EQ(page1->Row(19), Dashes(80));
  EXPECT_EQ(page1->Row(20), std::string(kColumnHeading).substr(0, 80));
  // The 119 characters of the column heading take two rows here, 80 on the first and 39 on the
  // second, and both count as lines of the page.
  EXPECT_EQ(page1->Row(21).substr(0, 39), std::string(kColumnHeading).substr(80));
  EXPECT_EQ(page1->Row(22), Dashes(80));
  // The rule of 132 dashes on paper is as wide as the display here, so it takes one row.
  EXPECT_EQ(page1->Row(23), Spaces(80));

  const auto* page2 = question(3);
  ASSERT_NE(page2, nullptr);
  EXPECT_EQ(page2->Row(2).substr(76, 3), "  2");
  // Page 2 has 7 heading rows and 5 rows of repeated table heading, so the fields start on row 13.
  EXPECT_EQ(page2->Row(8).substr(0, 49), Spaces(32) + "FIELD DEFINITIONS");
  const auto& fields = FieldLines();
  // Five fields of two rows fill rows 13 to 22. Only row 23 is left, one fewer than a field needs,
  // so the sixth goes to page 3.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(page2->Row(13 + 2 * i), fields[static_cast<size_t>(i)].substr(0, 80)) << i;
    EXPECT_EQ(page2->Row(14 + 2 * i).substr(0, 39), fields[static_cast<size_t>(i)].substr(80));
  }
  // The last page has no page question after it, so it is read from the display itself: the field
  // on rows 13 and 14, a blank row, then the end line.
  EXPECT_EQ(m.Row(13), fields[5].substr(0, 80));
  EXPECT_EQ(m.Row(16).substr(0, 20), "**End of screen TEST");
  EXPECT_TRUE(Showed(24, "End of print. Press 'return' to continue"));
  EXPECT_EQ(m.printer.output, "");
  // Every file closed, the reserved words open again.
  EXPECT_FALSE(state.field_file.IsOpen());
  EXPECT_TRUE(state.reserved_open);
}

TEST_F(DefinitionPrintTest, EndAtAPageQuestionAndReturn) {
  Print(true, "S\rE\r");
  EXPECT_TRUE(Showed(24, "Press 'return' to continue"));
  // Ending at a page question leads to the shorter closing text.
  EXPECT_FALSE(Showed(24, "End of print."));
  // Set only now, because the print above has put the cursor back to row 1, column 1.
  state.row = 5;
  state.col = 7;
  Print(true, "R");
  EXPECT_EQ(state.row, 5);  // nothing printed: the cursor stays
  Print(true, kEsc);
  EXPECT_EQ(state.col, 7);
}

TEST_F(DefinitionPrintTest, InterruptAfterTheFirstScreenLineEndsWithAFormFeed) {
  // The tab is already waiting while the listing prints and is found by the check after the first
  // screen line.
  Print(true, "P\r\r\t");
  const std::vector<std::string> got = Lines(m.printer.output);
  // That is 1 set-up line, 7 of heading, 3 of ruler, 1 screen line and the form feed, which is
  // sent although the print was interrupted.
  ASSERT_EQ(got.size(), 13u);  // set-up, heading, ruler, one screen line, form feed
  EXPECT_EQ(got[11], Spaces(29) + "<CUSTOMER DETAILS>");
  EXPECT_EQ(got[12], "\x0c");
}

TEST_F(DefinitionPrintTest, APrinterErrorCanBeRetriedOrAbandoned) {
  m.printer.fail_with = 27;
  // Only one write fails, and the first write is the set-up string, so the retry runs the whole
  // listing through to its form feed.
  m.printer.fail_times = 1;
  Print(true, "P\rR\r\r");
  EXPECT_TRUE(Showed(25, "Printer error"));
  EXPECT_TRUE(Showed(24, "Retry or Abandon print (R/A)"));
  EXPECT_EQ(Lines(m.printer.output).back(), "\x0c");

  m.printer.output.clear();
  m.printer.fail_with = 25;
  // With -1 the failure does not wear off, so nothing reaches the output before the print is
  // abandoned.
  m.printer.fail_times = -1;
  Print(true, "P\rA\r");
  EXPECT_EQ(m.printer.output, "");
  EXPECT_EQ(m.Row(24).substr(0, 4), "ROW:");

  // Any other failure is not the printer's: it goes on to the error trap.
  m.printer.fail_with = 53;
  m.console.Keys("P\r");
  // Called directly and not through Print, so that the exception reaches EXPECT_THROW from the
  // command itself.
  EXPECT_THROW(RunDefinitionPrint(state, true), platform::RunTimeError);
}

TEST_F(DefinitionPrintTest, APrintCommandThatHangsIsAPrinterErrorAndTypedKeysAnswerNothing) {
  // The command never reads: the listing fits its pipe, and the wait for the
  // command to end runs into the time-out. The R typed meanwhile is dropped,
  // so the question is answered by the A typed after it appears.
  platform::PipePrinter command({"/bin/sleep", "1000"}, m.console);
  m.printer.pass_to = &command;
  m.Keys("P\r\r");
  m.console.Pause(3).Keys("R\r").Pause(40);
  Print(true, "A\r");
  EXPECT_TRUE(Showed(25, "Printer error"));
  EXPECT_TRUE(Showed(24, "Retry or Abandon print (R/A)"));
  EXPECT_EQ(m.console.KeysLeft(), 0u);
  EXPECT_EQ(m.Row(24).substr(0, 4), "ROW:");  // back in the editor
  // A single form feed means that the listing was sent once and that the dropped R did not start
  // it again.
  EXPECT_EQ(std::count(m.printer.output.begin(), m.printer.output.end(), '\x0c'), 1);
}

TEST_F(DefinitionPrintTest, ShortPagesAndAWidthOfZeroStillEnd) {
  m.ctx().config.normal_width = 0;
  m.ctx().config.condensed_width = 0;
  // The heading alone has 7 lines, more than the page length of 3, so each page passes its limit
  // before any text is printed. The sheet length of 2 is smaller still and adds no blank lines.
  m.ctx().config.lines_per_page = 3;
  m.ctx().config.sheet_length = 2;
  Print(true, "P\r\r");
  const std::vector<std::string> got = Lines(m.printer.output);
  ASSERT_GT(got.size(), 20u);
  EXPECT_EQ(got[0], "\x12");  // the normal set-up string
  // Index 0 is the set-up string and 1 to 7 are the first heading, so 8 is the top rule of the
  // ruler, 80 wide because a width of 0 becomes 80.
  EXPECT_EQ(got[8], Dashes(80));
  EXPECT_EQ(got.back(), "\x0c");
  EXPECT_EQ(got[got.size() - 2], "**End of screen TEST");
  // Each page: a heading and one line under it.
  EXPECT_EQ(got[9], "Date:22/12/26" + Spaces(62) + "Page");
  // The second line of the ruler, pushed to page 2: its heading takes indexes 9 to 15.
  EXPECT_EQ(
      got[16],
      "1234567890" +
          std::string("1234567890123456789012345678901234567890123456789012345678901234567890"));
}

TEST(PrinterWidthTest, CompressedBelow132AndNeverAbove) {
  struct Case {
    int normal, condensed, width;
    // The control letter tells which set-up string was chosen. 132/160 stays normal because 132 is
    // wide enough, 100/200 takes the compressed string with its width cut to 132, and 0 and -5
    // both become 80.
    const char* control;
  } cases[] = {{80, 132, 132, "C"}, {132, 160, 132, "N"}, {80, 0, 80, "N"}, {40, 0, 40, "N"},
               {0, 0, 80, "N"},     {100, 200, 132, "C"}, {-5, 0, 80, "N"}};
  for (const Case& c : cases) {
    SessionConfig config;
    config.normal_width = c.normal;
    config.condensed_width = c.condensed;
    config.normal_control = "N";
    config.condensed_control = "C";
    std::string control;
    EXPECT_EQ(PrinterWidth(config, control), c.width) << c.normal << "/" << c.condensed;
    EXPECT_EQ(control, c.control) << c.normal << "/" << c.condensed;
  }
}

TEST(PrintListingTest, AreaColoursAndFieldColumns) {
  // 121 is 0x79: the low half, 9, is bright blue and the high half, 7, is the white background.
  EXPECT_EQ(AreaLine({1, 2, 3, 4, 121}).substr(42), "Foreground: Blue/I Background: White");
  // A background of 8-15 is taken as 0-7; values outside the table as the defaults.
  EXPECT_EQ(AreaLine({1, 2, 3, 4, 0x9C}).substr(42), "Foreground: Red/I Background: Blue");
  EXPECT_EQ(AreaLine({1, 2, 3, 4, -20}).substr(42), "Foreground: White/N Background: Black");

  FieldRecord r;
  r.name = "ITEM";
  r.type = "AN";
  r.width = 3;
  r.array = 'Y';
  // With no fixed element number the array column names the field that supplies it, IDX, where
  // TOTALS above shows "(3)".
  r.element = 0;
  r.element_field = "IDX";
  r.edit = 'Y';
  FieldSlot slot;
  slot.row = 23;
  slot.column = 80;
  // With auto sequence off the slot number is listed, here 42.
  const std::string line = FieldLine(r, slot, 42, false);
  ASSERT_EQ(line.size(), 119u);
  EXPECT_EQ(line.substr(62, 6), "  42  ");
  EXPECT_EQ(line.substr(80, 17), "Y (IDX)          ");
  // Row 23 and column 80, the last position on the screen, are listed from 0 as 22 and 79.
  EXPECT_EQ(line.substr(112), " 22  79");
}

}  // namespace
}  // namespace morvan::formpnt
