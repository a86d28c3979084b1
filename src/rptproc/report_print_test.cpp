/*
 * Runs PrintReportStatements with scripted keys and compares the printer output and the recorded
 * screens line by line. The fixture writes the definition of report PAY, fills in the session by
 * hand and opens an empty processing file; a test then stores statements, queues the keys and
 * starts the run. Keys must be queued in the order of the questions: the device, the alignment or
 * page questions, and on the screen the final Return. Tests that need another set-up or report
 * build a Machine of their own.
 */
#include "rptproc/report_print.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "rptproc/field_statements.h"
#include "rptproc/testing/rptproc_test_fixture.h"
#include "tests/support/printed_lines.h"

namespace morvan::rptproc {
namespace {

using testing::Field;
using testing::Header;
using testing::Machine;
using testing::WriteReport;

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}
// Screen rows are compared at their full 80 columns, so text must not be longer than that.
std::string PadTo80(const std::string& text) {
  return text + Blanks(80 - static_cast<int>(text.size()));
}

using morvan::testing::PrintedLines;

// Long enough to be broken at both widths tested: into 79 and 8 characters at width 80, and into
// 39, 39 and 9 at width 40.
const std::string kLong =
    "REPLACE ALL AMOUNT WITH AMOUNT * 2 FOR AMOUNT > 100 .AND. AMOUNT < 900 .AND. "
    "TYPE = 'X'";  // 90 characters

// Field 2 gets no statements in these tests, so its block must never show up between those of
// fields 1 and 7.
struct ReportPrint : ::testing::Test {
  void SetUp() override {
    FieldDefinitionRecord hours = Field("HOURS", "HOURS IN MONTH", 7);
    hours.array_flag = 'Y';
    hours.element = 3;
    WriteReport(m, "PAY", Header("PAY LIST", "DEMO", "DEMONSTRATION PAYROLL"),
                {{1, Field("NAME", "EMPLOYEE NAME", 1)},
                 {2, Field("EMPTY", "NO STATEMENTS", 2)},
                 {3, hours}});
    session.report_name = "PAY";
    session.header = Header("PAY LIST", "DEMO", "DEMONSTRATION PAYROLL");
    ASSERT_EQ(m.ctx.engine.Create(kProcessChannel, "DATA\\PAY.RV", 110, "U"), 0);
  }
  // Positions count from 1 in the order of the list, so a second call for the same identifier
  // would start at position 1 again. A failed ASSERT_EQ leaves only this helper, not the test that
  // called it.
  void Store(int identifier, std::initializer_list<std::string> texts) {
    int position = 1;
    for (const std::string& t : texts)
      ASSERT_EQ(m.ctx.engine.Add(kProcessChannel, StatementKey(identifier, position++, t), 1), 0);
  }
  void StoreExample() {
    Store(1, {"#BEFORE", "STORE 1 TO X"});
    Store(7, {kLong});
  }
  // The seven heading lines of report PAY for a print width. The first two are width - 1 long: at
  // 80, the 13 characters of the date, 62 blanks and "Page" make 79. The page number is
  // right-aligned in three columns, so it may have at most three digits.
  std::vector<std::string> Heading(int width, int page) {
    std::string n = std::to_string(page);
    return {"Date:22/12/26" + Blanks(width - 18) + "Page",
            "Time:10:00" + Blanks(width - 11 - 3) + Blanks(3 - static_cast<int>(n.size())) + n,
            Blanks((width - 22) / 2) + "REPORT PROCESSING PRINT",
            "",
            "System: DEMO   DEMONSTRATION PAYROLL",
            "Report: PAY   PAY LIST",
            ""};
  }
  // Returns the complete lines; rest receives what follows the last line end, which after a
  // finished run is the form feed alone.
  std::vector<std::string> Printed(std::string& rest) {
    return PrintedLines(m.printer.output, rest);
  }
  Machine m;
  ReportSession session;
};

// The first list is taken by value, so the caller's copy stays as it was and calls can be nested.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// P chooses the printer and the second Return answers the alignment question. The output must hold
// the control string, the heading and the two blocks with statements, with the long line broken
// after 79 characters.
TEST_F(ReportPrint, OnThePrinterAtWidthEighty) {
  StoreExample();
  m.console.Keys("P\r\r");
  PrintReportStatements(m.ctx, session);
  std::string rest;
  const std::vector<std::string> expected =
      Join(Join({m.ctx.config.normal_control}, Heading(80, 1)),
           {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " #BEFORE", " STORE 1 TO X", "",
            "Field: HOURS(3)    HOURS IN MONTH", "", " STATMENTS", " " + kLong.substr(0, 79),
            " " + kLong.substr(79), "", "**End of report"});
  EXPECT_EQ(Printed(rest), expected);
  EXPECT_EQ(rest, "\x0c");
  EXPECT_EQ(m.console.Row(24), Blanks(80));
  EXPECT_NE(m.console.Row(25).find("Print in progress. Press CTRL & I to interrupt print"),
            std::string::npos);
  // Both files are closed and the clock is on again.
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
  EXPECT_EQ(m.ctx.keyboard.clock_row, 2);
}

// With a condensed width of 0 there is nothing to switch to, so the normal control string is sent
// and the print stays 40 wide. The long line then takes three pieces.
TEST_F(ReportPrint, OnThePrinterAtWidthFortyWithoutCondensedPrint) {
  StoreExample();
  m.ctx.config.normal_control = "\x1b@";
  m.ctx.config.normal_width = 40;
  m.ctx.config.condensed_control = "\x0f";
  m.ctx.config.condensed_width = 0;
  m.console.Keys("P\r\r");
  PrintReportStatements(m.ctx, session);
  std::string rest;
  const std::vector<std::string> expected =
      Join(Join({"\x1b@"}, Heading(40, 1)),
           {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " #BEFORE", " STORE 1 TO X", "",
            "Field: HOURS(3)    HOURS IN MONTH", "", " STATMENTS", " " + kLong.substr(0, 39),
            " " + kLong.substr(39, 39), " " + kLong.substr(78), "", "**End of report"});
  EXPECT_EQ(Printed(rest), expected);
  EXPECT_EQ(rest, "\x0c");
}

// Condensed print is expected only where the normal width is below 80 and a condensed width is
// set, as in 40 and 132. The date line shows which width was used, since it is one character
// shorter.
TEST_F(ReportPrint, TheControlStringAndWidthOfThePrinterSetUp) {
  struct Case {
    int normal, condensed;
    const char* control;  // the string sent
    size_t date_line;     // length of heading line 1: W - 1
  };
  const Case cases[] = {
      {80, 132, "NORMAL", 79},  // condensed print never at 80 or more
      {132, 0, "NORMAL", 131},     {40, 0, "NORMAL", 39},
      {40, 132, "CONDENSED", 131}, {0, 0, "NORMAL", 79},  // a width below 2 is taken as 80
      {1, 0, "NORMAL", 79},
  };
  for (const Case& c : cases) {
    // A new Machine for each case keeps the output of one case out of the next, so lines[0] is
    // this case's control string.
    Machine mc;
    WriteReport(mc, "PAY", Header("PAY LIST", "DEMO", "DEMO"), {{1, Field("NAME", "N", 1)}});
    ASSERT_EQ(mc.ctx.engine.Create(kProcessChannel, "DATA\\PAY.RV", 110, "U"), 0);
    ASSERT_EQ(mc.ctx.engine.Add(kProcessChannel, StatementKey(1, 1, "X = 1"), 1), 0);
    mc.ctx.config.normal_control = "NORMAL";
    mc.ctx.config.normal_width = c.normal;
    mc.ctx.config.condensed_control = "CONDENSED";
    mc.ctx.config.condensed_width = c.condensed;
    mc.console.Keys("P\r\r");
    ReportSession s;
    s.report_name = "PAY";
    PrintReportStatements(mc.ctx, s);
    std::string rest;
    std::vector<std::string> lines = PrintedLines(mc.printer.output, rest);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.control) << c.normal << "/" << c.condensed;
    EXPECT_EQ(lines[1].size(), c.date_line) << c.normal << "/" << c.condensed;
  }
}

// The 20 lines of field 1 do not fit on one screen. Seven heading rows and three block heading
// rows leave rows 11 to 23 for 13 lines; the other seven go on page 2 below a repeated block
// heading.
TEST_F(ReportPrint, PagesOnTheScreenRepeatTheFieldBlockHeading) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 20; ++n) lines.push_back("LINE " + std::to_string(n));
  int position = 1;
  for (const std::string& t : lines)
    ASSERT_EQ(m.ctx.engine.Add(kProcessChannel, StatementKey(1, position++, t), 1), 0);
  Store(7, {"X = 1"});
  // S chooses the screen, each N asks for the next page, and the last Return answers the end of
  // print question.
  m.console.Keys("S\r").Keys("N\r").Keys("N\r").Keys("\r");
  PrintReportStatements(m.ctx, session);

  // The screens under the questions: each page once.
  std::vector<const morvan::testing::ScreenRecorder::Snapshot*> pages;
  // Leaves out rows 24 and 25, so that a change in the question or the typed answer does not make
  // the same page look like a new one.
  auto body = [](const morvan::testing::ScreenRecorder::Snapshot& s) {
    std::string rows;
    for (int r = 1; r <= 23; ++r) rows += s.Row(r);
    return rows;
  };
  for (const auto& s : m.console.snapshots) {
    const bool question =
        s.Row(24).find("Next page or End print (N/E)") != std::string::npos ||
        s.Row(24).find("End of print. Press 'return' to continue ( )") != std::string::npos;
    // Compares only with the page kept last, which is enough because repeated snapshots of a page
    // follow each other. The pointers stay valid as nothing is recorded after the run.
    if (question && (pages.empty() || body(*pages.back()) != body(s))) pages.push_back(&s);
  }
  ASSERT_EQ(pages.size(), 3u);

  // Page 1: the heading, the block heading and lines 1-13; the question on row 24.
  const auto& p1 = *pages[0];
  std::vector<std::string> heading = Heading(80, 1);
  for (int r = 1; r <= 7; ++r)
    EXPECT_EQ(p1.Row(r), PadTo80(heading[static_cast<size_t>(r - 1)])) << r;
  EXPECT_EQ(p1.Row(8), PadTo80("Field: NAME    EMPLOYEE NAME"));
  EXPECT_EQ(p1.Row(10), PadTo80(" STATMENTS"));
  for (int n = 1; n <= 13; ++n)
    EXPECT_EQ(p1.Row(10 + n), PadTo80(" LINE " + std::to_string(n))) << n;

  // Page 2: the heading again with page 2, the block heading repeated, the
  // remaining lines, the next field and the end line.
  const auto& p2 = *pages[1];
  EXPECT_EQ(p2.Row(2), PadTo80(Heading(80, 2)[1]));
  EXPECT_EQ(p2.Row(8), PadTo80("Field: NAME    EMPLOYEE NAME"));
  EXPECT_EQ(p2.Row(10), PadTo80(" STATMENTS"));
  for (int n = 14; n <= 20; ++n)
    EXPECT_EQ(p2.Row(n - 3), PadTo80(" LINE " + std::to_string(n))) << n;
  EXPECT_EQ(p2.Row(18), PadTo80(""));
  EXPECT_EQ(p2.Row(19), PadTo80("Field: HOURS(3)    HOURS IN MONTH"));
  EXPECT_EQ(p2.Row(22), PadTo80(" X = 1"));
  EXPECT_EQ(p2.Row(23), PadTo80(""));
  // The end line would be hidden under the question on row 24: it starts
  // page 3, under which the last question is asked.
  const auto& p3 = *pages[2];
  EXPECT_EQ(p3.Row(2), PadTo80(Heading(80, 3)[1]));
  EXPECT_EQ(p3.Row(8), PadTo80("**End of report"));
  EXPECT_EQ(p3.Row(9), PadTo80(""));
  EXPECT_TRUE(m.printer.output.empty());
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
}

// One control line, seven heading lines, three block heading lines and one statement make 12. The
// check before the next statement then sees the key, so STORE 1 TO X is not printed, while the
// form feed still goes out.
TEST_F(ReportPrint, ControlAndIStopsAfterTheCurrentLineWithoutTheEndLine) {
  StoreExample();
  m.console.Keys("P\r\r");
  // Control line, seven heading lines, the block heading, " #BEFORE": then
  // the key is pressed.
  m.printer.key_after = 12;
  PrintReportStatements(m.ctx, session);
  std::string rest;
  EXPECT_EQ(Printed(rest), Join(Join({m.ctx.config.normal_control}, Heading(80, 1)),
                                {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " #BEFORE"}));
  EXPECT_EQ(rest, "\x0c");
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
}

// The key arrives at the same point as in the test before, but it must be read and thrown away
// without stopping the print.
TEST_F(ReportPrint, OtherKeysWhilePrintingAreDropped) {
  StoreExample();
  m.console.Keys("P\r\r");
  m.printer.key_after = 12;
  m.printer.key = "x";
  PrintReportStatements(m.ctx, session);
  EXPECT_NE(m.printer.output.find("**End of report\r\n\x0c"), std::string::npos);
  EXPECT_EQ(m.console.KeysLeft(), 0u);
}

// E at the first page question stops the run. The last Return is for the end of print question,
// and no keys left over proves that it was asked.
TEST_F(ReportPrint, EndOnTheScreenStillAsksToContinueAfterClosing) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 30; ++n)
    ASSERT_EQ(m.ctx.engine.Add(kProcessChannel, StatementKey(1, n, "L" + std::to_string(n)), 1), 0);
  m.console.Keys("S\r").Keys("E\r").Keys("\r");
  PrintReportStatements(m.ctx, session);
  EXPECT_TRUE(m.console.Showed(24, "End of print. Press 'return' to continue"));
  bool end_line = false;
  // Every row of every recorded screen is searched, since the end line could have been shown and
  // cleared again before the run ended.
  for (const auto& shot : m.console.snapshots)
    for (int r = 1; r <= 25; ++r)
      if (shot.Row(r).find("**End of report") != std::string::npos) end_line = true;
  EXPECT_FALSE(end_line);
  EXPECT_EQ(m.console.KeysLeft(), 0u);
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
}

// The heading comes with the first field, even one without statements. A report without fields
// therefore prints no heading at all, only the control string and the end line.
TEST_F(ReportPrint, WithoutStatementsOnlyTheHeadingAndWithoutFieldsTheEndLineAlone) {
  m.console.Keys("P\r\r");
  PrintReportStatements(m.ctx, session);
  std::string rest;
  EXPECT_EQ(Printed(rest),
            Join(Join({m.ctx.config.normal_control}, Heading(80, 1)), {"**End of report"}));
  EXPECT_EQ(rest, "\x0c");

  Machine empty;
  WriteReport(empty, "NONE", Header("NO FIELDS", "", ""), {});
  ASSERT_EQ(empty.ctx.engine.Create(kProcessChannel, "DATA\\NONE.RV", 110, "U"), 0);
  ReportSession s;
  s.report_name = "NONE";
  empty.console.Keys("P\r\r");
  PrintReportStatements(empty.ctx, s);
  EXPECT_EQ(empty.printer.output, empty.ctx.config.normal_control + "\r\n**End of report\r\n\x0c");

  // On the screen the end line stands alone on a cleared screen.
  Machine screen;
  WriteReport(screen, "NONE", Header("NO FIELDS", "", ""), {});
  ASSERT_EQ(screen.ctx.engine.Create(kProcessChannel, "DATA\\NONE.RV", 110, "U"), 0);
  // S chooses the screen and the second Return answers the end of print question; there is no page
  // question in between.
  screen.console.Keys("S\r\r");
  PrintReportStatements(screen.ctx, s);
  EXPECT_TRUE(screen.console.Showed(1, "**End of report"));
  EXPECT_TRUE(screen.console.Showed(24, "End of print. Press 'return' to continue"));
}

// The three runs cover an error that passes, one that stays and one that the set-up does not
// handle.
TEST_F(ReportPrint, PrinterErrorsInTheSetUpCanBeRetriedOrAbandoned) {
  StoreExample();
  // Out of paper once, then retried.
  m.printer.fail_with = platform::kOutOfPaper;
  m.printer.fail_times = 1;
  // The keys are P for the printer, a bare Return that takes the retry, and a Return for the
  // alignment question.
  m.console.Keys("P\r").Keys("\r").Keys("\r");
  PrintReportStatements(m.ctx, session);
  EXPECT_TRUE(m.console.Showed(25, "Printer error"));
  EXPECT_TRUE(m.console.Showed(24, "Retry or Abandon print (R/A)"));
  std::string rest;
  std::vector<std::string> lines = Printed(rest);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], m.ctx.config.normal_control);
  EXPECT_EQ(lines[1].substr(0, 5), "Date:");
  EXPECT_EQ(lines.back(), "**End of report");

  // Always failing: abandoned, the device question again, then Return.
  Machine a;
  WriteReport(a, "PAY", Header("PAY LIST", "DEMO", "DEMO"), {});
  ASSERT_EQ(a.ctx.engine.Create(kProcessChannel, "DATA\\PAY.RV", 110, "U"), 0);
  a.printer.fail_with = platform::kDeviceUnavailable;
  a.printer.fail_times = -1;
  // A gives up the printer and brings back the device question, where R leaves the print. The
  // processing file must be closed on this way out too.
  a.console.Keys("P\r").Keys("A\r").Keys("R\r");
  PrintReportStatements(a.ctx, session);
  EXPECT_EQ(a.console.KeysLeft(), 0u);
  EXPECT_TRUE(a.printer.output.empty());
  EXPECT_EQ(a.ctx.engine.KeyLength(kProcessChannel), 0);

  // Any other error is not the set-up's to handle.
  Machine o;
  WriteReport(o, "PAY", Header("PAY LIST", "DEMO", "DEMO"), {});
  o.printer.fail_with = platform::kBadFileMode;
  o.printer.fail_times = -1;
  o.console.Keys("P\r");
  EXPECT_THROW(PrintReportStatements(o.ctx, session), platform::RunTimeError);
  EXPECT_EQ(o.ctx.keyboard.clock_row, 2);
}

// The control string is sent before the alignment question, so it is already out when the first
// Escape goes back to the device question. The second Escape leaves the print.
TEST_F(ReportPrint, EscapeAtAlignmentAsksForTheDeviceAgain) {
  m.console.Keys("P\r").Key("\x1b").Key("\x1b");
  PrintReportStatements(m.ctx, session);
  EXPECT_EQ(m.console.KeysLeft(), 0u);
  // The control string went out; nothing else did.
  EXPECT_EQ(m.printer.output, m.ctx.config.normal_control + "\r\n");
}

// Two lines a page is less than the heading alone takes, yet each page must still hold one
// statement, or the print would never get on. The unused rest of the sheet of 20 is filled with
// blank lines.
TEST_F(ReportPrint, TinyPageLengthsEndEveryPageOnlyAfterABodyLine) {
  Store(1, {"A", "B", "C"});
  m.ctx.config.lines_per_page = 2;
  m.ctx.config.sheet_length = 20;
  m.console.Keys("P\r\r");
  PrintReportStatements(m.ctx, session);
  std::string rest;
  std::vector<std::string> lines = Printed(rest);
  // Each page: heading, block heading and one line, filled to the sheet.
  std::vector<std::string> page1 =
      Join(Heading(80, 1), {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " A"});
  std::vector<std::string> expected = Join({m.ctx.config.normal_control}, page1);
  // Seven heading lines, three block heading lines and one statement make 11, so nine blank lines
  // complete the sheet.
  for (int i = 11; i < 20; ++i) expected.push_back("");
  expected = Join(expected,
                  Join(Heading(80, 2), {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " B"}));
  for (int i = 11; i < 20; ++i) expected.push_back("");
  // No statement follows C, so the page is not turned there and the blank line after the block
  // still goes on page 3, which makes 12 lines and leaves eight to fill.
  expected = Join(
      expected, Join(Heading(80, 3), {"Field: NAME    EMPLOYEE NAME", "", " STATMENTS", " C", ""}));
  // The next field starts a page before it turns out to have no lines.
  for (int i = 12; i < 20; ++i) expected.push_back("");
  // Field 2 causes page 4. Field 7 then finds only the seven heading lines on it and needs no
  // further page, so the end line follows the heading directly.
  expected = Join(expected, Join(Heading(80, 4), {"**End of report"}));
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace morvan::rptproc
