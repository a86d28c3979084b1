// The screen painter on a real terminal: a new screen on the demo system
// with text, a dictionary field and a field defined on the spot, saved and
// opened again; quitting an amend leaves the files as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

namespace fs = std::filesystem;

const std::string kStart = "\u2593", kFill = "\u2591";  // the field start and fill characters

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class FormpntPainterE2e : public DemoE2e {
 protected:
  // A file of the data directory, found whatever the case of its name.
  std::string Data(const std::string& name) const {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    for (const auto& e : fs::directory_iterator(dir_ + "/DATA")) {
      const std::string found = e.path().filename().string();
      std::string n = found;
      std::transform(n.begin(), n.end(), n.begin(), ::toupper);
      if (n == upper) return Read("DATA/" + found);
    }
    return "<missing " + name + ">";
  }
};

TEST_F(FormpntPainterE2e, CreateSaveReopenAndQuit) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(NameNewScreen(s, "cust", "Customer entry"));
  EXPECT_EQ(s.Text(12, 36, 4), "DEMO") << s.Dump();
  EXPECT_EQ(s.Text(14, 36, 21), "DEMONSTRATION PAYROLL") << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();
  EXPECT_TRUE(s.WaitForRow(24, "Press  Alt & H for a list of commands")) << s.Dump();

  // Text, then a field of the dictionary at row 1, column 10.
  ASSERT_NO_FATAL_FAILURE(NameFieldAfterLabel(s, "Surname:", "surname"));
  ASSERT_TRUE(s.WaitForRow(24, "Continue, Next field or Re-enter (C/N/R)")) << s.Dump();
  EXPECT_TRUE(s.WaitForRow(19, "File: EMPLOYEE")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(s.WaitForRow(1, "Surname: " + kStart + Repeat(kFill, 19))) << s.Dump();

  // A field that is not in the dictionary, defined on the spot, on row 3.
  s.SendKeys({"Down", "Down", "Home"});
  s.SendKeys({"Down", "Down"});
  ASSERT_NO_FATAL_FAILURE(NameFieldAfterLabel(s, "Nick:", "nickname"));
  ASSERT_TRUE(s.WaitForRow(24, "Continue, Next field, List fields or Re-enter")) << s.Dump();
  s.SendKeys({"Enter"});
  s.Type("Nickname");
  s.SendKeys({"Enter"});
  s.Type("AN");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter no. of characters 1-80")) << s.Dump();
  s.Type("6");
  s.SendKeys({"Enter", "Enter", "Enter"});  // width, right justify N, array N
  ASSERT_TRUE(s.WaitForRow(25, "Field details added to system definition")) << s.Dump();
  s.SendKeys({"Enter"});  // the name again: now in the dictionary
  ASSERT_TRUE(s.WaitForRow(19, "File: TMPFLD")) << s.Dump();
  s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(s.WaitForRow(3, "Nick: " + kStart + Repeat(kFill, 5))) << s.Dump();

  // Save, then exit.
  ASSERT_NO_FATAL_FAILURE(SaveScreen(s));
  const std::string sd = Data("CUST.SD"), fd = Data("CUST.FD");
  EXPECT_NE(sd.find("Customer entry\r\n"), std::string::npos);
  EXPECT_NE(sd.find("1,1,10,\"\",20,2,\"AN\",\"N\",\"N\",0\r\n"), std::string::npos) << sd;
  EXPECT_NE(sd.find("2,3,7,\"\",6,3,\"AN\",\"N\",\"N\",0\r\n"), std::string::npos) << sd;
  EXPECT_EQ(fd.size(), 3u * 73);

  // Amend: the same screen comes back.
  ASSERT_NO_FATAL_FAILURE(NameScreen(s, "cust"));
  EXPECT_EQ(s.Text(10, 36, 14), "Customer entry") << s.Dump();
  ASSERT_NO_FATAL_FAILURE(AmendScreen(s));
  EXPECT_TRUE(s.WaitForRow(1, "Surname: " + kStart + Repeat(kFill, 19))) << s.Dump();
  EXPECT_TRUE(s.WaitForRow(3, "Nick: " + kStart + Repeat(kFill, 5))) << s.Dump();

  // Change it, cancel a field, then quit: the files are as they were.
  s.Type("XXXX");
  s.SendKeys({"Down", "Down", "Home", "Down", "Down"});
  for (int i = 0; i < 6; ++i) s.SendKeys({"Right"});
  s.SendKeys({"C-c"});
  ASSERT_TRUE(s.WaitForRow(24, "Please confirm cancellation of field NICKNAME")) << s.Dump();
  s.Type("y");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(3).find(kStart) == std::string::npos; })) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(QuitScreen(s));
  EXPECT_EQ(Data("CUST.SD"), sd);
  EXPECT_EQ(Data("CUST.FD"), fd);
  EXPECT_EQ(Data("CUST.BSD"), "<missing CUST.BSD>");

  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  s.Type("X");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

TEST_F(FormpntPainterE2e, TheNewFieldDialogShowsEachNumberOnce) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(NameNewScreen(s, "pay", "Pay entry"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(NameFieldAfterLabel(s, "Rate:", "rate"));
  ASSERT_TRUE(s.WaitForRow(24, "Continue, Next field, List fields or Re-enter")) << s.Dump();
  s.SendKeys({"Enter"});
  s.Type("Hourly rate");
  s.SendKeys({"Enter"});
  s.Type("AN");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter no. of characters 1-80")) << s.Dump();
  // Escaping from the width leaves it blank, with nothing beside it.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(25, "NU - Numeric")) << s.Dump();
  EXPECT_EQ(s.Text(20, 15, 21), "Width:      Decimals:") << s.Dump();
  s.SendKeys({"BSpace", "BSpace"});
  s.Type("NU");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter width 1-16")) << s.Dump();
  s.Type("8");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter no. of decimals, 0-6")) << s.Dump();
  s.Type("2");
  s.SendKeys({"Enter", "Enter"});  // decimals, array N
  ASSERT_TRUE(s.WaitForRow(25, "Field details added to system definition")) << s.Dump();
  EXPECT_EQ(s.Text(20, 4, 38), "Type: NU   Width:    8 Decimals:    2 ") << s.Dump();
  s.SendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(QuitScreen(s));
}

}  // namespace
}  // namespace morvan::e2e
