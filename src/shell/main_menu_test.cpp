/*
 * Runs the menu on a fake machine with scripted keys and judges it by the exception that ends it,
 * the recorded screens and the files left behind. Keys must be queued before the call, since
 * MainMenu does not return and reads them until something ends it. The fixture calls the menu
 * directly with a context filled by hand. The RunProgramTest cases go through RunProgram instead,
 * to cover restarts and the error trap.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/control_flow.h"
#include "shell/config_reader.h"
#include "shell/exits.h"
#include "shell/program_runner.h"
#include "tests/support/session_machine.h"
#include "toolkit/colours.h"

namespace morvan {
namespace {

using testing::Ext;

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    m.ctx.program_name = "FORMPNT";
    m.ctx.config.session_date = "22/12/26";
    m.ctx.config.menu_subtitle = "DEMONSTRATION SESSION";
    m.ctx.config.dialect = "C";
    // Built from the configuration, so the dialect has to be set first; "C" gives the "[CLIPPER]"
    // the layout test expects.
    m.ctx.session_label = BuildSessionLabel(m.ctx.config);
    m.ctx.colour.foreground = m.ctx.colour.session_foreground = 7;
    m.ctx.colour.background = m.ctx.colour.session_background = 1;
    NormalColour(m.ctx);
  }
  // Runs the menu until it ends the session; true when it did.
  bool RunUntilEnded() {
    // Only ProgramEnded is caught. A program started by mistake throws ProgramReplaced, which
    // passes through and fails the test.
    try {
      MainMenu(m.ctx);
    } catch (const platform::ProgramEnded& e) {
      return e.status == 0;
    }
    return false;
  }
  const testing::ScreenRecorder::Snapshot& FirstMenu() const {
    // Ending the session clears the screen, so the menu has to be looked up among the snapshots.
    // At least one must have been taken.
    for (const auto& s : m.console.snapshots)
      if (s.Row(14).find("X. End Session") != std::string::npos) return s;
    return m.console.snapshots.front();
  }
  testing::SessionMachine m;
};

TEST_F(MainMenuTest, LayoutAndTheFilesDeletedOnEntry) {
  m.dir.Write("morvan1.bat", "MORVAN3\r\n");
  m.dir.Write("BMF.$$$", "work");
  m.console.Key("\x1b");
  ASSERT_TRUE(RunUntilEnded());
  const auto& s = FirstMenu();
  EXPECT_EQ(s.Row(1), "   Date" + std::string(66, ' ') + "Time   ");
  EXPECT_EQ(s.Row(2).substr(1, 8), "22/12/26");
  // Row strings count from 0 and screen columns from 1: column 72 is index 71.
  EXPECT_EQ(s.Row(2).substr(71, 8), "10:00:00");
  std::string title =
      " MORVAN\xFA"
      "DB [CLIPPER] - DEMONSTRATION SESSION ";
  EXPECT_EQ(s.Row(3).substr((80 - title.size()) / 2 - 1, title.size()), title);
  // Column 20 lies inside the title, which runs from column 17 to 61.
  EXPECT_EQ(s.Attr(3, 20), AttributeOf(15, 1));
  for (const MenuEntry& e : kMenuEntries)
    EXPECT_EQ(s.Row(e.row).substr(static_cast<size_t>(e.column - 1), strlen(e.text)), e.text);
  EXPECT_EQ(s.Row(6), std::string(4, ' ') + "\xC9" + std::string(34, '\xCD') + "\xCB" +
                          std::string(34, '\xCD') + "\xBB" + std::string(5, ' '));
  for (int row = 7; row <= 15; ++row) {
    EXPECT_EQ(s.Row(row)[4], '\xBA');
    EXPECT_EQ(s.Row(row)[39], '\xBA');
    EXPECT_EQ(s.Row(row)[74], '\xBA');
  }
  EXPECT_EQ(s.Row(16).substr(4, 71),
            "\xC8" + std::string(34, '\xCD') + "\xCA" + std::string(34, '\xCD') + "\xBC");
  // The current entry: a 34-column bar in reverse from one column before its text.
  EXPECT_EQ(s.Row(7).substr(5, 35), " A. System Configuration" + std::string(10, ' ') + "\xBA");
  EXPECT_EQ(s.Attr(7, 6), AttributeOf(1, 7));
  EXPECT_EQ(s.Attr(7, 39), AttributeOf(1, 7));
  // Column 40 is the divider; its normal colours show that the bar stops at 39.
  EXPECT_EQ(s.Attr(7, 40), AttributeOf(7, 1));
  EXPECT_EQ(s.Attr(9, 6), AttributeOf(7, 1));
  EXPECT_FALSE(s.screen.cursor_visible);
  EXPECT_EQ(m.ctx.menu.entered_flag, 1);
  // The same check would not work for MORVAN1.BAT, because ending the session writes that file
  // again.
  EXPECT_FALSE(m.dir.Exists("BMF.$$$"));
}

TEST_F(MainMenuTest, EscapeEndsTheSessionLeavingTheBatchFile) {
  m.console.Key("\x1b");
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_EQ(m.dir.Read("MORVAN1.BAT"), "MORVAN3\r\n");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(m.console.Row(row), std::string(80, ' '));
  // Attribute 7 is foreground 7 on background 0: the session's blue background is gone from the
  // cleared screen too.
  EXPECT_EQ(m.ctx.video.AttrAt(10, 10), 7);
  EXPECT_TRUE(m.ctx.video.cursor_visible);
  EXPECT_EQ(m.ctx.colour.session_background, 0);
}

TEST_F(MainMenuTest, CursorKeysWrapAround) {
  // Up from the first entry is End Session.
  m.console.Ext(testing::kUp).Keys("\r");
  ASSERT_TRUE(RunUntilEnded());
  // The live screen is blank by now, so the last snapshot is read. Column 41 is the bar's first
  // cell, one before the text at 42.
  EXPECT_EQ(m.console.snapshots.back().Attr(14, 41), AttributeOf(1, 7));
  // Down from End Session is the first entry; Home and End.
  m.launcher.programs.push_back("SETUPX");
  // The second call starts at entry 0 again: End goes to 10, Down to (10 + 1) % 11 = 0, which is
  // SETUPX.
  m.console.Ext(testing::kEnd).Ext(testing::kDown).Keys("\r");
  try {
    MainMenu(m.ctx);
    FAIL();
  } catch (const platform::ProgramReplaced& r) {
    EXPECT_EQ(r.path, "/fake/bin/SETUPX");
  }
  // Down twice reaches entry 2, Home returns to 0, and Up wraps to 10, End Session.
  m.console.Ext(testing::kDown)
      .Ext(testing::kDown)
      .Ext(testing::kHome)
      .Ext(testing::kUp)
      .Keys("\r");
  EXPECT_TRUE(RunUntilEnded());
}

TEST_F(MainMenuTest, LetterStartsItsProgramAtOnce) {
  // No Return is queued: the letter alone has to start the program.
  m.console.Keys("j");
  try {
    MainMenu(m.ctx);
    FAIL();
  } catch (const platform::ProgramReplaced& r) {
    EXPECT_EQ(r.path, "/fake/bin/CODEBANK");
  }
  EXPECT_NE(m.console.Row(25).find("Program loading"), std::string::npos);
  EXPECT_EQ(m.console.beeps(), 0);
  // The bar is on "J. Statement Library" although no cursor key moved it there: StartEntry marks
  // the entry before loading.
  EXPECT_EQ(m.ctx.video.AttrAt(12, 41), AttributeOf(1, 7));
}

// Which program the menu starts after the keys, from the first entry, with
// every program of the suite installed.
TEST_F(MainMenuTest, KeysChooseTheirEntries) {
  struct Case {
    std::vector<std::string> keys;
    const char* started;
  } cases[] = {
      {{"a"}, "SETUPX"},
      {{"b"}, "DICTED"},
      {{"d"}, "FRMLOGIC"},
      {{"E"}, "RPTLAY"},
      {{"f"}, "RPTPROC"},
      {{"g"}, "MODSPEC"},
      {{"h"}, "MODBUILD"},
      {{"i"}, "DBBUILD"},
      {{"J"}, "CODEBANK"},
      {{Ext(testing::kDown), "\r"}, "DICTED"},
      {{Ext(testing::kUp), Ext(testing::kUp), "\r"}, "CODEBANK"},
      {{Ext(117), Ext(testing::kUp), "\r"}, "CODEBANK"},  // Ctrl+End
      {{Ext(testing::kEnd), Ext(testing::kDown), "\r"}, "SETUPX"},
      {{Ext(testing::kDown), Ext(119), Ext(testing::kDown), "\r"}, "DICTED"},  // Ctrl+Home
      {{Ext(testing::kDown), Ext(testing::kHome), "\r"}, "SETUPX"},
      {{"z", "\t", Ext(testing::kF2), "\r"}, "SETUPX"},  // keys of no entry change nothing
  };
  // FORMPNT is left out because it is the running program; choosing it restarts and never reaches
  // the launcher.
  m.launcher.programs = {"SETUPX",  "DICTED",   "FRMLOGIC", "RPTLAY",  "RPTPROC",
                         "MODSPEC", "MODBUILD", "DBBUILD",  "CODEBANK"};
  // The cases share one context. Each can count from the first entry because MainMenu sets current
  // to 0 on entry; Up twice is then 10, 9, which is CODEBANK.
  for (const Case& c : cases) {
    for (const std::string& key : c.keys) m.console.Key(key);
    std::string started;
    try {
      MainMenu(m.ctx);
    } catch (const platform::ProgramReplaced& r) {
      started = r.path;
    }
    EXPECT_EQ(started, std::string("/fake/bin/") + c.started) << c.keys.front();
  }
}

TEST_F(MainMenuTest, ChoosingTheRunningProgramRestartsIt) {
  // "C" stands for FORMPNT, the program name the fixture sets.
  m.console.Keys("c");
  EXPECT_THROW(MainMenu(m.ctx), RestartProgram);
}

TEST_F(MainMenuTest, ProgramNotInstalledKeepsTheMenu) {
  // "P" and "O" are the scan characters of Down and End, but typed letters
  // that begin no entry leave the menu as it is.
  m.console.Keys("PO\r").Keys("\x1b");
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_TRUE(m.console.Showed(25, "Selection not found on current MORVAN disk"));
  // The one beep belongs to the refused Return on SETUPX; "P" and "O" make no sound.
  EXPECT_EQ(m.console.beeps(), 1);
  // The launcher finds no file, so StartEntry gives up before it shows the loading message.
  EXPECT_FALSE(m.console.Showed(25, "Program loading"));
}

// A launcher that still finds programs but whose Replace returns, where the plain fake throws
// ProgramReplaced. This is the only way to reach the code after Replace in StartEntry.
class RefusingLauncher : public platform::FakeLauncher {
 public:
  explicit RefusingLauncher(platform::FakeConsole& console) : console_(console) {}
  // As if the start failed; keeps what the screen showed.
  void Replace(const std::string&) override { row25 = console_.Row(25); }
  // Row 25 as it stood when Replace was called; StartEntry clears the row right afterwards, so it
  // could not be read later.
  std::string row25;

 private:
  platform::FakeConsole& console_;
};

TEST(MainMenuLaunchTest, AFailedStartIsReportedAndTheMenuStays) {
  testing::SessionMachine m;
  RefusingLauncher launcher(m.console);
  // A second platform over the same console, files and printer, with only the launcher exchanged.
  // It holds references, so the launcher must outlive ctx.
  platform::Platform p{m.console, m.files, launcher, m.printer};
  Context ctx(p);
  testing::SetDefaultKeys(ctx);
  ctx.program_name = "FORMPNT";
  // "f" meets the failed start; "x" can end the session only if the menu is still reading keys.
  m.console.Keys("f").Keys("x");
  EXPECT_THROW(MainMenu(ctx), platform::ProgramEnded);
  EXPECT_NE(launcher.row25.find("Program loading"), std::string::npos);
  EXPECT_TRUE(m.console.Showed(25, "Selection not found on current MORVAN disk"));
}

TEST_F(MainMenuTest, ErrorTrapShowsTheErrorScreenThenTheMenu) {
  m.console.Keys(" ab").Key("\x1b");
  try {
    // The trap ends in the menu, so the queued Escape surfaces as ProgramEnded. It is caught just
    // to let the checks below run.
    ErrorTrap(m.ctx, platform::RunTimeError(53, "test"));
  } catch (const platform::ProgramEnded&) {
  }
  EXPECT_EQ(m.console.beeps(), 3);
  EXPECT_TRUE(m.console.Showed(11, "File not found"));
  EXPECT_TRUE(m.console.Showed(9, " The error is in line 0 of program FORMPNT"));
  EXPECT_TRUE(m.console.Showed(14, "X. End Session"));
}

TEST_F(MainMenuTest, KeyedFileErrorsEndInThePrompt) {
  m.ctx.trum.engine_error = 4;
  // Keys are taken in order across the message, the prompt and the menu; the final Escape is the
  // menu's.
  m.console.Keys("\rE\r").Key("\x1b");
  EXPECT_THROW(ShowTrumError(m.ctx), platform::ProgramEnded);
  EXPECT_TRUE(m.console.Showed(24, "ISAM ERROR - Key not found"));
  EXPECT_TRUE(m.console.Showed(25, "SEEK ADVICE BEFORE PROCEEDING"));
  EXPECT_TRUE(m.console.Showed(24, "Press E to end program (E)"));
  EXPECT_TRUE(m.console.Showed(14, "X. End Session"));
  // A code without a text still gives the prefix.
  EXPECT_EQ(TrumErrorText(99), "ISAM ERROR - ");
}

// Whole runs through the top level.
int g_first_screens = 0;
// Fault thrown by CountingFirstScreen: 0 none, 1 out_of_range, 2 bad_alloc. These are globals
// because ProgramSpec takes a plain function pointer, which can carry no state; values stay from
// test to test until set again.
int g_fault = 0;

void CountingFirstScreen(Context& ctx) {
  // Only the first call after a reset to 0 rewrites FD01, so the new date and subtitle can appear
  // only if the restart reads the file again.
  if (++g_first_screens == 1) {
    // What the second run must read again.
    ctx.files.WriteWholeFile(
        "FD01",
        "DATA\\\r\nDEMO\r\n01/02/27\r\n1\r\nSECOND RUN\r\nX\r\n0\r\n66\r\n60\r\n"
        "\"\",80\r\n\"\",132\r\n7\r\n1\r\nC\r\n");
  }
  if (g_fault == 1) throw std::out_of_range("vector");
  if (g_fault == 2) throw std::bad_alloc();
}

TEST(RunProgramTest, RestartReadsTheConfigurationAgain) {
  testing::SessionMachine m;
  m.InstallDemoConfig();
  g_first_screens = 0;
  g_fault = 0;
  ProgramSpec spec{"FORMPNT", 110, &CountingFirstScreen};
  // The first screen returns at once, which leads to the menu: "c" restarts the program, and
  // Escape ends the second run.
  m.console.Keys("c").Key("\x1b");
  EXPECT_EQ(RunProgram(m.platform, spec), 0);
  EXPECT_EQ(g_first_screens, 2);
  EXPECT_TRUE(m.console.Showed(3, "SECOND RUN"));
  EXPECT_TRUE(m.console.Showed(2, "01/02/27"));
}

TEST(RunProgramTest, LibraryFailuresReachTheErrorScreen) {
  for (int fault : {1, 2}) {
    testing::SessionMachine m;
    m.InstallDemoConfig();
    // Starting at 1 makes the coming call number 2, so FD01 keeps the demo configuration.
    g_first_screens = 1;
    g_fault = fault;
    ProgramSpec spec{"FORMPNT", 110, &CountingFirstScreen};
    m.console.Keys("q").Key("x");
    int status = RunProgram(m.platform, spec);
    // out_of_range becomes a run-time error, the menu follows, and "x" ends the session with
    // status 0.
    if (fault == 1) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(m.console.Showed(11, "Subscript out of range"));
    } else {
      EXPECT_EQ(status, 1);  // out of memory ends the session with the batch file
      EXPECT_TRUE(m.console.Showed(11, "Out of memory"));
    }
    EXPECT_EQ(m.dir.Read("MORVAN1.BAT"), "MORVAN3\r\n");
  }
}

TEST(RunProgramTest, MissingConfigurationShowsTheErrorAndTheMenuStillEnds) {
  // No configuration is installed, so StartUp fails and the first screen is not reached.
  testing::SessionMachine m;
  g_fault = 0;
  ProgramSpec spec{"FORMPNT", 110, &CountingFirstScreen};
  // The letter is compared with the menu's own table of texts, so "X" ends the session without
  // help from a key file.
  m.console.Keys("q").Keys("X");
  EXPECT_EQ(RunProgram(m.platform, spec), 0);
  EXPECT_TRUE(m.console.Showed(11, "File not found"));
  EXPECT_TRUE(m.console.Showed(14, "X. End Session"));
  EXPECT_EQ(m.dir.Read("MORVAN1.BAT"), "MORVAN3\r\n");
}

}  // namespace
}  // namespace morvan
