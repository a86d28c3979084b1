// The screen painter's boxes, coloured areas and print on a real terminal:
// a double box and a blue-on-white area drawn, saved and seen again after
// amend; the print goes to the printer file.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

class FormpntLayoutE2e : public DemoE2e {
 protected:
  static void Press(TmuxSession& s, const std::string& key, int times) {
    for (int i = 0; i < times; ++i) s.SendKeys({key});
  }
};

TEST_F(FormpntLayoutE2e, BoxAndAreaAreSavedShownAgainAndPrinted) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(NameNewScreen(s, "boxes", "Box screen"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();

  // A dictionary field at row 1, column 10.
  ASSERT_NO_FATAL_FAILURE(NameFieldAfterLabel(s, "Surname:", "surname"));
  ASSERT_TRUE(s.WaitForRow(24, "Continue, Next field or Re-enter (C/N/R)")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(s.WaitForRow(1, "Surname: \u2593")) << s.Dump();

  // A double box from row 3, column 2 to row 10, column 40.
  s.SendKeys({"Home"});
  Press(s, "Down", 2);
  s.SendKeys({"Right", "F9"});
  Press(s, "Down", 7);
  Press(s, "C-Right", 3);
  Press(s, "Right", 8);
  ASSERT_TRUE(s.WaitForRow(25, "COL:  39 of 79")) << s.Dump();
  s.SendKeys({"F10"});
  ASSERT_TRUE(s.WaitForRow(24, "Draw a Single line box, Double line box or Color an area"))
      << s.Dump();
  s.Type("d");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Text(3, 2, 1) == "\u2554"; })) << s.Dump();
  EXPECT_EQ(s.Text(10, 40, 1), "\u255D") << s.Dump();

  // A blue-on-white intense area from row 5, column 5 to row 6, column 20.
  s.SendKeys({"Home"});
  Press(s, "Down", 4);
  Press(s, "Right", 4);
  s.SendKeys({"F9", "Down"});
  Press(s, "C-Right", 1);
  Press(s, "Right", 5);
  s.SendKeys({"F10"});
  ASSERT_TRUE(s.WaitForRow(24, "Draw a Single line box, Double line box or Color an area"))
      << s.Dump();
  s.Type("c");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(23, "COMMAND:  Color, enter foreground:")) << s.Dump();
  s.Type("1");
  s.SendKeys({"Enter"});
  s.Type("i");
  s.SendKeys({"Enter"});
  s.Type("7");
  s.SendKeys({"Enter"});
  auto area_shown = [&] {
    const auto rows = s.Capture(true);
    const auto inside = ParseCells(rows[4]), outside = ParseCells(rows[6]);
    return inside.size() > 10 && outside.size() > 10 && inside[9].bg != outside[9].bg &&
           inside[9].fg != outside[9].fg;
  };
  ASSERT_TRUE(s.WaitFor(area_shown)) << s.Dump();

  // Save and exit; the screen file holds both.
  ASSERT_NO_FATAL_FAILURE(SaveScreen(s));

  // Amend: the box and the area are drawn again.
  ASSERT_NO_FATAL_FAILURE(NameScreen(s, "boxes"));
  ASSERT_NO_FATAL_FAILURE(AmendScreen(s));
  ASSERT_TRUE(s.WaitFor([&] { return s.Text(3, 2, 1) == "\u2554"; })) << s.Dump();
  EXPECT_EQ(s.Text(10, 40, 1), "\u255D") << s.Dump();
  EXPECT_TRUE(area_shown()) << s.Dump();

  // Print to the printer file.
  s.SendKeys({"C-p"});
  ASSERT_NO_FATAL_FAILURE(PrintOnPrinter(s));
  ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return Read("PRINTER.PRN").find('\x0c') != std::string::npos; }));
  const std::string listing = Read("PRINTER.PRN");
  EXPECT_NE(listing.find("SCREEN DEFINITION PRINT\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\r\nScreen: BOXES Box screen\r\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\r\nTop:    3Left:    2Bottom:   10Right:   40Double\r\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("Top:    5Left:    5Bottom:    6Right:   20Foreground: Blue/I "
                         "Background: White\r\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("\r\nField Name  From File  Description"), std::string::npos) << listing;
  EXPECT_NE(listing.find("\r\nSURNAME     EMPLOYEE   "), std::string::npos) << listing;
  EXPECT_NE(listing.find("\r\n**End of screen BOXES\r\n\x0c"), std::string::npos) << listing;

  ASSERT_NO_FATAL_FAILURE(QuitScreen(s));
  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  s.Type("X");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

// PRINTER.CFG hands the print to a command; the demo screen is printed from
// the screen-name screen.
TEST_F(FormpntLayoutE2e, ThePrintGoesToTheInstalledPrintCommand) {
  Write("PRINTER.CFG", "|/usr/bin/tee " + dir_ + "/job.txt\r\n");
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(NameScreen(s, "employee"));
  s.Type("p");
  s.SendKeys({"Enter"});
  ASSERT_NO_FATAL_FAILURE(PrintOnPrinter(s));
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
  // The screen-name screen stays up under the questions: the job is done when
  // the command has written its last page.
  ASSERT_TRUE(s.WaitFor([&] { return Read("job.txt").find('\x0c') != std::string::npos; }));
  const std::string listing = Read("job.txt");
  EXPECT_NE(listing.find("\r\nScreen: EMPLOYEE Employee details\r\n"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("\r\n**End of screen EMPLOYEE\r\n\x0c"), std::string::npos);
  EXPECT_FALSE(Exists("PRINTER.PRN"));
  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  s.Type("X");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

}  // namespace
}  // namespace morvan::e2e
