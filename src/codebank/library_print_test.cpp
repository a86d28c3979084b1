/*
 * Runs the library print against scripted keys and compares what reaches the printer or the
 * screen. The fixture supplies made-up routines through the callbacks and counts loads and closes,
 * so the tests can tell that the files are closed once per run, whichever way it ends. The last
 * test goes through PrintLibrary instead, with a real library file and statement file. Keys must
 * be queued before the print call, which reads them as it asks its questions.
 */
#include "statements/statement_print.h"

#include <gtest/gtest.h>

#include "codebank/library.h"
#include "codebank/library_print.h"
#include "codebank/testing/codebank_test_fixture.h"
#include "tests/support/printed_lines.h"

namespace morvan::codebank {
namespace {

using testing::CodebankMachine;
using testing::DemoFields;
using testing::MakeSystemFile;

std::string Blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

using morvan::testing::PrintedLines;

const std::string kLong(100, 'A');  // a statement longer than one 79-character piece

// The system file is really opened, on the channel named in print.check, because the lines are
// checked against its fields; only the routines and their lines are made up.
struct LibraryPrintRun : ::testing::Test {
  void SetUp() override {
    MakeSystemFile(m.ctx(), "DEMO", "DEMONSTRATION", DemoFields());
    int length = 0;
    char flag = 0;
    ASSERT_EQ(m.ctx().engine.Open(kSystemChannel, "DATA\\DEMO.SY", length, flag), 0);
    print.system_name = "DEMO";
    print.system_description = "DEMONSTRATION";
    print.check.system_name = "DEMO";
    print.check.system_channel = kSystemChannel;
    print.load_routine_list = [this] {
      ++loads;
      // Positions 2 to 5 stay empty between the two routines, so the run has to step over unnamed
      // positions without printing anything for them.
      std::vector<LibraryRoutine> routines(300);
      routines[0] = {"NULLTEST", "TEST ROUTINE"};
      routines[5] = {"SECOND", ""};
      return routines;
    };
    print.load_statements = [](const std::string& name) {
      StatementLines lines = EmptyStatementLines();
      if (name == "NULLTEST") {
        lines[0] = "STORE 0 TO ~AMOUNT~";
        // The bracket opens here and closes on the next line. Joined they would balance, so an
        // error on both shows that each line is checked alone.
        lines[1] = "IF (~AMOUNT~ > 1 .AND.;";
        lines[2] = "~NAME~ = 'X')";
        // Index 3 is left empty, which shows that a gap does not end the routine.
        lines[4] = "~TOTALS~ = 1";
      } else {
        lines[0] = kLong;
      }
      return lines;
    };
    print.close_files = [this] {
      ++closes;
      m.ctx().engine.Close(kSystemChannel);
    };
  }
  // The page word and number end one column short of the width: at 80, 13 + 62 + 4 and 10 + 66 + 3
  // both give 79. The title gets 29 blanks and so starts in column 30.
  std::vector<std::string> Heading(int width) {
    return {"Date:22/12/26" + Blanks(width - 18) + "Page",
            "Time:10:00" + Blanks(width - 14) + "  1",
            Blanks((width - 22) / 2) + "STATEMENT LIBRARY PRINT",
            "",
            "Library: DEMO   DEMONSTRATION",
            ""};
  }
  CodebankMachine m;
  LibraryPrint print;
  int loads = 0, closes = 0;
};

TEST_F(LibraryPrintRun, OnThePrinterEveryLineCheckedByItself) {
  m.console().Keys("P\r\r");
  PrintStatementLibrary(m.ctx(), print);
  std::string rest;
  // The control string for the normal width comes out ahead of the heading, as a line of its own.
  std::vector<std::string> expected = {m.ctx().config.normal_control};
  for (const std::string& h : Heading(80)) expected.push_back(h);
  for (const char* line :
       {" NULLTEST:TEST ROUTINE", "  STORE 0 TO ~AMOUNT~", "  IF (~AMOUNT~ > 1 .AND.;",
        "  **ERROR - Unmatched brackets ()", "  ~NAME~ = 'X')", "  **ERROR - Unmatched brackets ()",
        "  ~TOTALS~ = 1", "  **ERROR - Field TOTALS is defined as an array", " ", " SECOND:"})
    expected.push_back(line);
  // " " + line is cut into pieces of 79, each printed with its blank.
  expected.push_back("  " + kLong.substr(0, 78));
  // With its leading blank the statement has 101 characters: the first piece takes the blank and
  // 78 letters, this one the last 22.
  expected.push_back(" " + kLong.substr(78));
  expected.push_back(" ");
  expected.push_back("***End of Library");
  EXPECT_EQ(PrintedLines(m.m.printer.output, rest), expected);
  // The form feed follows the last line end, so it is left over rather than counted as a line.
  EXPECT_EQ(rest, "\x0c");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(closes, 1);
}

TEST_F(LibraryPrintRun, AtWidthFortyEachPieceOfEightyIsTwoPrintedLines) {
  m.ctx().config.normal_width = 40;
  m.ctx().config.condensed_width = 0;
  m.console().Keys("P\r\r");
  PrintStatementLibrary(m.ctx(), print);
  std::string rest;
  std::vector<std::string> lines = PrintedLines(m.m.printer.output, rest);
  const std::string piece = "  " + kLong.substr(0, 78);  // 80 characters
  // The first half is looked up by content, so the test does not depend on how many lines come
  // before it; the second half and the last 22 letters must follow directly.
  auto at = std::find(lines.begin(), lines.end(), piece.substr(0, 40));
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), piece.substr(40));
  EXPECT_EQ(*(at + 2), " " + kLong.substr(78));
  // Index 0 is the control string. At width 40 the gap is 40 - 18 = 22 blanks.
  EXPECT_EQ(lines[1], "Date:22/12/26" + Blanks(22) + "Page");
  EXPECT_EQ(lines.back(), "***End of Library");
}

TEST_F(LibraryPrintRun, OnTheScreenEndOfPrintIsAskedButNotAfterE) {
  m.console().Keys("S\r\r");
  PrintStatementLibrary(m.ctx(), print);
  // The last Return answers the end-of-print question; had it not been asked, that key would still
  // be waiting.
  EXPECT_EQ(m.console().KeysLeft(), 0u);
  EXPECT_EQ(m.console().Text(1, 1, 13), "Date:22/12/26");
  EXPECT_EQ(m.console().Text(3, 30, 23), "STATEMENT LIBRARY PRINT");
  EXPECT_EQ(m.console().Text(7, 1, 22), " NULLTEST:TEST ROUTINE");
  EXPECT_EQ(closes, 1);

  // A routine long enough for two pages, ended at the page question.
  print.load_statements = [](const std::string&) {
    StatementLines lines = EmptyStatementLines();
    for (int n = 0; n < 40; ++n) lines[static_cast<size_t>(n)] = "X = " + std::to_string(n);
    return lines;
  };
  // A second machine gives a fresh screen and key queue, while print and its counters stay those
  // of the fixture, so closes goes on to 2.
  CodebankMachine e;
  MakeSystemFile(e.ctx(), "DEMO", "DEMONSTRATION", DemoFields());
  // E is the answer to the page question; a further question would find
  // no key left.
  e.console().Keys("S\r").Keys("E\r");
  PrintStatementLibrary(e.ctx(), print);
  EXPECT_EQ(e.console().KeysLeft(), 0u);
  // Six heading rows and the routine name fill rows 1 to 7, so X = 0 stands on row 8 and X = 15 on
  // row 23, the last line before the page question.
  EXPECT_EQ(e.console().Text(23, 1, 9), "  X = 15 ");
  EXPECT_EQ(closes, 2);
}

TEST_F(LibraryPrintRun, ReturnAtTheDeviceQuestionClosesTheFiles) {
  m.console().Keys("R\r");
  PrintStatementLibrary(m.ctx(), print);
  EXPECT_EQ(closes, 1);
  // The list is read only after a device is chosen, so leaving here loads nothing.
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(m.m.printer.output.empty());
  EXPECT_EQ(m.ctx().keyboard.clock_row, 2);
}

TEST(LibraryPrint, PrintsTheLibraryFileAndTheStatementFiles) {
  CodebankMachine m;
  MakeSystemFile(m.ctx(), "DEMO", "DEMONSTRATION", DemoFields());
  Context& ctx = m.ctx();
  // Both files are left open on the channels PrintLibrary expects; it opens neither itself.
  ASSERT_EQ(ctx.engine.Create(kLibraryChannel, "DATA\\DEMO.SLB", 110, "U"), 0);
  ASSERT_EQ(ctx.engine.Add(kLibraryChannel, RoutineKey(1, {"NULLTEST", "NULL TEST"}), 1), 0);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(ctx.engine.Open(kSystemChannel, "DATA\\DEMO.SY", length, flag), 0);
  m.m.Write("DATA/NULLTEST.ltC", "STORE 1 TO ~AMOUNT~\r\n");
  Library library;
  library.system_name = "DEMO";
  library.system_description = "DEMONSTRATION";
  m.console().Keys("P\r\r");
  PrintLibrary(ctx, library);
  // The line that closes a routine is empty but prints as one blank, since each piece gets a blank
  // in front.
  EXPECT_NE(m.m.printer.output.find("\r\n NULLTEST:NULL TEST\r\n  STORE 1 TO ~AMOUNT~\r\n \r\n"
                                    "***End of Library\r\n\x0c"),
            std::string::npos);
  // A key length of 0 shows that the channel has been closed.
  EXPECT_EQ(ctx.engine.KeyLength(kLibraryChannel), 0);
  EXPECT_EQ(ctx.engine.KeyLength(kSystemChannel), 0);
}

}  // namespace
}  // namespace morvan::codebank
