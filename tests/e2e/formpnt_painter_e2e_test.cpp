// The screen painter on a real terminal: a new screen on the demo system
// with text, a dictionary field and a field defined on the spot, saved and
// opened again; quitting an amend leaves the files as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"

namespace morvan::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kStart = "\u2593", kFill = "\u2591";  // the field start and fill characters

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class FormpntPainterE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand({"tmux", "-V"}).status, 0) << "tmux is not installed";
    dir_ = work_.path() + "/demo";
    MakeDemoDirectory(dir_);
  }
  // A file of the data directory, found whatever the case of its name.
  std::string Data(const std::string& name) const {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    for (const auto& e : fs::directory_iterator(dir_ + "/DATA")) {
      std::string n = e.path().filename().string();
      std::transform(n.begin(), n.end(), n.begin(), ::toupper);
      if (n == upper) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
      }
    }
    return "<missing " + name + ">";
  }
  static bool WaitForRow(TmuxSession& s, int row, const std::string& text, int timeout_ms = 5000) {
    return s.WaitFor([&] { return s.Row(row).find(text) != std::string::npos; }, timeout_ms);
  }
  morvan::testing::TempDir work_;
  std::string dir_;
};

TEST_F(FormpntPainterE2e, CreateSaveReopenAndQuit) {
  TmuxSession s(dir_, {BinDir() + "/FORMPNT"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  s.Type("cust");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 25, "Screen does not exist")) << s.Dump();
  s.Type("Customer entry");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Proceed to create screen, yes or no (Y/N)")) << s.Dump();
  EXPECT_EQ(s.Text(12, 36, 4), "DEMO") << s.Dump();
  EXPECT_EQ(s.Text(14, 36, 21), "DEMONSTRATION PAYROLL") << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "ROW:   0 of 22")) << s.Dump();
  EXPECT_TRUE(WaitForRow(s, 24, "Press  Alt & H for a list of commands")) << s.Dump();

  // Text, then a field of the dictionary at row 1, column 10.
  s.Type("Surname:");
  s.SendKeys({"Right", "C-f"});
  ASSERT_TRUE(WaitForRow(s, 19, "Field:")) << s.Dump();
  s.Type("surname");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Continue, Next field or Re-enter (C/N/R)")) << s.Dump();
  EXPECT_TRUE(WaitForRow(s, 19, "File: EMPLOYEE")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(WaitForRow(s, 1, "Surname: " + kStart + Repeat(kFill, 19))) << s.Dump();

  // A field that is not in the dictionary, defined on the spot, on row 3.
  s.SendKeys({"Down", "Down", "Home"});
  s.SendKeys({"Down", "Down"});
  s.Type("Nick:");
  s.SendKeys({"Right", "C-f"});
  ASSERT_TRUE(WaitForRow(s, 19, "Field:")) << s.Dump();
  s.Type("nickname");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Continue, Next field, List fields or Re-enter")) << s.Dump();
  s.SendKeys({"Enter"});
  s.Type("Nickname");
  s.SendKeys({"Enter"});
  s.Type("AN");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Enter no. of characters 1-80")) << s.Dump();
  s.Type("6");
  s.SendKeys({"Enter", "Enter", "Enter"});  // width, right justify N, array N
  ASSERT_TRUE(WaitForRow(s, 25, "Field details added to system definition")) << s.Dump();
  s.SendKeys({"Enter"});  // the name again: now in the dictionary
  ASSERT_TRUE(WaitForRow(s, 19, "File: TMPFLD")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "Nick: " + kStart + Repeat(kFill, 5))) << s.Dump();

  // Save, then exit.
  s.SendKeys({"C-e"});
  ASSERT_TRUE(WaitForRow(s, 23, "COMMAND: Save to screen name:")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS")) << s.Dump();
  const std::string sd = Data("CUST.SD"), fd = Data("CUST.FD");
  EXPECT_NE(sd.find("Customer entry\r\n"), std::string::npos);
  EXPECT_NE(sd.find("1,1,10,\"\",20,2,\"AN\",\"N\",\"N\",0\r\n"), std::string::npos) << sd;
  EXPECT_NE(sd.find("2,3,7,\"\",6,3,\"AN\",\"N\",\"N\",0\r\n"), std::string::npos) << sd;
  EXPECT_EQ(fd.size(), 3u * 73);

  // Amend: the same screen comes back.
  s.Type("cust");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Amend, Delete, Print screen or Re-enter name")) << s.Dump();
  EXPECT_EQ(s.Text(10, 36, 14), "Customer entry") << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "Do you wish to change the Description/System Name?")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 24, "ROW:   0 of 22")) << s.Dump();
  EXPECT_TRUE(WaitForRow(s, 1, "Surname: " + kStart + Repeat(kFill, 19))) << s.Dump();
  EXPECT_TRUE(WaitForRow(s, 3, "Nick: " + kStart + Repeat(kFill, 5))) << s.Dump();

  // Change it, cancel a field, then quit: the files are as they were.
  s.Type("XXXX");
  s.SendKeys({"Down", "Down", "Home", "Down", "Down"});
  for (int i = 0; i < 6; ++i) s.SendKeys({"Right"});
  s.SendKeys({"C-c"});
  ASSERT_TRUE(WaitForRow(s, 24, "Please confirm cancellation of field NICKNAME")) << s.Dump();
  s.Type("y");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(3).find(kStart) == std::string::npos; })) << s.Dump();
  s.SendKeys({"C-q"});
  ASSERT_TRUE(WaitForRow(s, 24, "Please confirm 'Quit' request")) << s.Dump();
  s.Type("y");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForRow(s, 3, "SCREEN LAYOUTS")) << s.Dump();
  EXPECT_EQ(Data("CUST.SD"), sd);
  EXPECT_EQ(Data("CUST.FD"), fd);
  EXPECT_EQ(Data("CUST.BSD"), "<missing CUST.BSD>");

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
