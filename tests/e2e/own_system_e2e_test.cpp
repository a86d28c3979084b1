// The README's walk-through "Start a system of your own", from texts alone:
// the sample system CLUB of demo/club imported into an empty directory, a
// field of its dictionary placed by FORMPNT, a statement stored by RPTPROC,
// the report generated with rptgen calling it, and every file the programs
// wrote kept as text and made again byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"

namespace morvan::e2e {
namespace {

namespace fs = std::filesystem;

// Builds a club system in a temporary directory and takes it through the whole chain of programs,
// each of which sees the work of the one before only through the files in that directory. FORMPNT
// and RPTPROC run one after the other in terminal sessions of their own, and each must end with
// status 0 before the next program starts. The generator's output then shows that the stored
// statements reached the report. Last, the directory goes through export, import and a second
// export, which checks both the files and the text form itself.
const std::string kStart = "\u2593", kFill = "\u2591";  // the field start and fill characters

std::string Program(const std::string& name) {
  return BinDir() + "/" + name;
}

class OwnSystemE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand({"tmux", "-V"}).status, 0) << "tmux is not installed";
    const fs::path demo = fs::path(morvan::testing::SourceDir()) / "demo";
    for (const char* f : {"FD01A", "TABLE.KYS", "SCREEN.KYS"})
      work_.Write("club/" + std::string(f), Source(demo / f));
    // The session's default system is CLUB.
    std::string fd01 = Source(demo / "FD01");
    // Only the value on the second line is swapped: the replaced stretch runs from just after the
    // first line feed up to the carriage return, so a name of another length fits and the line
    // ending stays.
    const size_t line2 = fd01.find('\n') + 1;
    fd01.replace(line2, fd01.find('\r', line2) - line2, "CLUB");
    work_.Write("club/FD01", fd01);
    std::vector<std::string> import{Program("designtext"), "import", "--into", dir_};
    // The directory is listed in no fixed order, so the import has to give the same system
    // whatever the order of these texts.
    for (const auto& e : fs::directory_iterator(demo / "club")) import.push_back(e.path().string());
    import.push_back((demo / "DATA" / "RESERVED.txt").string());
    const CommandResult r = RunCommand(import, 30000);
    ASSERT_EQ(r.status, 0) << r.output;
  }
  // Binary mode keeps carriage returns and zero bytes, which the byte for byte comparison needs. A
  // file that cannot be opened reads as an empty string.
  static std::string Source(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool OnMenu(TmuxSession& s) { return s.Text(14, 42, 14) == "X. End Session"; }
  // Sends a single Escape, so call it only from a screen that is one step away from the menu.
  static void EndSession(TmuxSession& s) {
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitFor([&] { return OnMenu(s); })) << s.Dump();
    s.Type("X");
    ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  }

  morvan::testing::TempDir work_;
  // Must stay declared after work_, since members are initialised in order of declaration and this
  // one uses its path.
  const std::string dir_ = work_.path() + "/club";
};

TEST_F(OwnSystemE2e, FromTextsToGeneratedCode) {
  {
    TmuxSession s(dir_, {Program("FORMPNT")});
    ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(NameNewScreen(s, "member", "Member entry"));
    EXPECT_EQ(s.Text(12, 36, 4), "CLUB") << s.Dump();
    EXPECT_EQ(s.Text(14, 36, 19), "SPORTS CLUB MEMBERS") << s.Dump();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(24, "ROW:   0 of 22")) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(NameFieldAfterLabel(s, "Surname:", "surname"));
    ASSERT_TRUE(s.WaitForRow(24, "Continue, Next field or Re-enter (C/N/R)")) << s.Dump();
    EXPECT_TRUE(s.WaitForRow(19, "File: MEMBERS")) << s.Dump();
    s.SendKeys({"Enter", "Enter", "Enter", "Enter"});
    // One start character and 19 fill characters make 20 columns. Both are multi-byte in UTF-8, so
    // they are appended as strings.
    std::string placeholder = kStart;
    for (int i = 1; i < 20; ++i) placeholder += kFill;
    ASSERT_TRUE(s.WaitForRow(1, "Surname: " + placeholder)) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(SaveScreen(s));
    ASSERT_NO_FATAL_FAILURE(EndSession(s));
  }
  {
    TmuxSession s(dir_, {Program("RPTPROC")});
    ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report", 10000))
        << s.Dump();
    s.Type("members");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(24, "Proceed with this report, yes, no or print")) << s.Dump();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(8, "FIELD NAME")) << s.Dump();
    EXPECT_EQ(s.Text(10, 24, 7), "SURNAME") << s.Dump();
    s.SendKeys({"Down"});
    // tmux counts cursor rows from 0, so 9 is row 10, where SURNAME stands. Waiting for it makes
    // sure that Right opens this field and not the one above.
    ASSERT_TRUE(s.WaitFor([&] { return s.Format("#{cursor_y}") == "9"; })) << s.Dump();
    s.SendKeys({"Right"});
    ASSERT_TRUE(s.WaitForRow(4, "SURNAME    SURNAME")) << s.Dump();
    // Entering a statement leaves the cursor one line further down. Up takes that back, so the
    // next Down lands on the line right after the statement just entered.
    for (const char* statement : {"IF .NOT. ~PAID~", "  ignore_fld = .T.", "ENDIF"}) {
      s.SendKeys({"Down"});
      ASSERT_NO_FATAL_FAILURE(EnterStatement(s, statement));
      s.SendKeys({"Up"});
    }
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(8, "FIELD NAME")) << s.Dump();
    s.SendKeys({"Escape"});
    ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report")) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(EndSession(s));
  }

  const CommandResult generated =
      RunCommand({"env", "-C", dir_, Program("rptgen"), "CLUBLIST"}, 30000);
  ASSERT_EQ(generated.status, 0) << generated.output;
  // The procedure carries the field's number in the report: SURNAME is the second in the list,
  // hence rstm_2.
  EXPECT_NE(generated.output.find("DO rstm_2 WITH 1, ignore_fld"), std::string::npos)
      << generated.output;

  // Every file of the directory as text, made again from it byte for byte
  // (indexes: key for key), and the same text again.
  std::vector<std::string> names;
  // The list is made once and serves both exports, so the two texts name the same files in the
  // same order. Names are relative because each export runs inside the directory it reads.
  for (const auto& e : fs::recursive_directory_iterator(dir_))
    if (e.is_regular_file() && e.path().filename() != "MORVAN1.BAT" &&
        !e.path().string().ends_with("LK"))  // the lock files hold nothing
      names.push_back(fs::relative(e.path(), dir_).string());
  // Keeps the checks below from passing on an empty or nearly empty list.
  ASSERT_GT(names.size(), 12u);
  auto export_from = [&](const std::string& dir) {
    std::vector<std::string> args{"env", "-C", dir, Program("designtext"), "export"};
    args.insert(args.end(), names.begin(), names.end());
    return RunCommand(args, 30000);
  };
  const CommandResult text = export_from(dir_);
  ASSERT_EQ(text.status, 0) << text.output;
  work_.Write("club.txt", text.output);
  const std::string copy = work_.path() + "/copy";
  const CommandResult imported = RunCommand(
      {Program("designtext"), "import", "--into", copy, work_.path() + "/club.txt"}, 30000);
  ASSERT_EQ(imported.status, 0) << imported.output;
  for (const auto& name : names) {
    // Indexes are left out of the byte comparison; the second export, compared with the first,
    // covers their keys.
    const bool index = name == "DATA/RESERVED" || name.ends_with(".SY") || name.ends_with(".PD") ||
                       name.ends_with(".RV");
    if (!index) {
      EXPECT_EQ(Source(fs::path(dir_) / name), Source(fs::path(copy) / name)) << name;
    }
  }
  const CommandResult again = export_from(copy);
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output, text.output);
  EXPECT_NE(text.output.find("file DATA/MEMBER.SD screen\n"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("statement field=2 |IF .NOT. ~PAID~\n"), std::string::npos);
}

}  // namespace
}  // namespace morvan::e2e
