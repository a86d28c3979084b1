// The screen painter's boxes, coloured areas and print on a real terminal:
// a double box and a blue-on-white area drawn, saved and seen again after
// amend; the print goes to the printer file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"

namespace morvan::e2e {
namespace {

class FormpntLayoutE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand({"tmux", "-V"}).status, 0) << "tmux is not installed";
    dir_ = work_.path() + "/demo";
    MakeDemoDirectory(dir_);
  }
  static bool WaitForRow(TmuxSession& s, int row, const std::string& text, int timeout_ms = 5000) {
    return s.WaitFor([&] { return s.Row(row).find(text) != std::string::npos; }, timeout_ms);
  }
  static void Press(TmuxSession& s, const std::string& key, int times) {
    for (int i = 0; i < times; ++i) s.SendKeys({key});
  }
  std::string PrinterFile() const {
    std::ifstream in(std::filesystem::path(dir_) / "PRINTER.PRN", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  morvan::testing::TempDir work_;
  std::string dir_;
};

TEST_F(FormpntLayoutE2e, BoxAndAreaAreSavedShownAgainAndPrinted) {
  TmuxSession s(dir_, {BinDir() + "/FORMPNT"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  s.Type("boxes");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 25, "Screen does not exist")) << s.Dump();
  s.Type("Box screen");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Proceed to create screen, yes or no (Y/N)")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "ROW:   0 of 22")) << s.Dump();

  // A dictionary field at row 1, column 10.
  s.Type("Surname:");
  s.SendKeys({"Right", "C-f"});
  ASSERT_TRUE(WaitForRow(s, 19, "Field:")) << s.Dump();
  s.Type("surname");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Continue, Next field or Re-enter (C/N/R)")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(WaitForRow(s, 1, "Surname: \u2593")) << s.Dump();

  // A double box from row 3, column 2 to row 10, column 40.
  s.SendKeys({"Home"});
  Press(s, "Down", 2);
  s.SendKeys({"Right", "F9"});
  Press(s, "Down", 7);
  Press(s, "C-Right", 3);
  Press(s, "Right", 8);
  ASSERT_TRUE(WaitForRow(s, 25, "COL:  39 of 79")) << s.Dump();
  s.SendKeys({"F10"});
  ASSERT_TRUE(WaitForRow(s, 24, "Draw a Single line box, Double line box or Color an area"))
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
  ASSERT_TRUE(WaitForRow(s, 24, "Draw a Single line box, Double line box or Color an area"))
      << s.Dump();
  s.Type("c");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 23, "COMMAND:  Color, enter foreground:")) << s.Dump();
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
  s.SendKeys({"C-e"});
  ASSERT_TRUE(WaitForRow(s, 23, "COMMAND: Save to screen name:")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS")) << s.Dump();

  // Amend: the box and the area are drawn again.
  s.Type("boxes");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Amend, Delete, Print screen or Re-enter name")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Do you wish to change the Description/System Name?")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "ROW:   0 of 22")) << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return s.Text(3, 2, 1) == "\u2554"; })) << s.Dump();
  EXPECT_EQ(s.Text(10, 40, 1), "\u255D") << s.Dump();
  EXPECT_TRUE(area_shown()) << s.Dump();

  // Print to the printer file.
  s.SendKeys({"C-p"});
  ASSERT_TRUE(WaitForRow(s, 24, "Print on Printer or Screen or Return (P/S/R)")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Align stationery. Press 'return' to continue")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "ROW:   0 of 22")) << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return PrinterFile().find('\x0c') != std::string::npos; }));
  const std::string listing = PrinterFile();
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

  s.SendKeys({"C-q"});
  ASSERT_TRUE(WaitForRow(s, 24, "Please confirm 'Quit' request")) << s.Dump();
  s.Type("y");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS")) << s.Dump();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitFor([&] {
    for (const auto& row : s.Capture())
      if (row.find("X. End Session") != std::string::npos) return true;
    return false;
  })) << s.Dump();
  s.Type("X");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

// PRINTER.CFG hands the print to a command; the demo screen is printed from
// the screen-name screen.
TEST_F(FormpntLayoutE2e, ThePrintGoesToTheInstalledPrintCommand) {
  const std::string job = dir_ + "/job.txt";
  {
    std::ofstream cfg(std::filesystem::path(dir_) / "PRINTER.CFG");
    cfg << "|/usr/bin/tee " << job << "\r\n";
  }
  TmuxSession s(dir_, {BinDir() + "/FORMPNT"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  s.Type("employee");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Amend, Delete, Print screen or Re-enter name")) << s.Dump();
  s.Type("p");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Print on Printer or Screen or Return (P/S/R)")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Align stationery. Press 'return' to continue")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS")) << s.Dump();
  std::ifstream in(job, std::ios::binary);
  std::ostringstream listing;
  listing << in.rdbuf();
  EXPECT_NE(listing.str().find("\r\nScreen: EMPLOYEE Employee details\r\n"), std::string::npos)
      << listing.str();
  EXPECT_NE(listing.str().find("\r\n**End of screen EMPLOYEE\r\n\x0c"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_) / "PRINTER.PRN"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitFor([&] {
    for (const auto& row : s.Capture())
      if (row.find("X. End Session") != std::string::npos) return true;
    return false;
  })) << s.Dump();
  s.Type("X");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

}  // namespace
}  // namespace morvan::e2e
