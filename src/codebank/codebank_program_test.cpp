#include "codebank/codebank_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "codebank/library.h"
#include "codebank/testing/codebank_test_fixture.h"
#include "tests/support/lock_holder.h"
#include "tests/support/screen_recorder.h"

namespace morvan::codebank {
namespace {

using testing::LibraryKeys;
using testing::MakeLibraryFile;

constexpr int kRight = 77, kDown = 80, kPgDn = 81, kIns = 82, kEnd = 79;
constexpr char kCtrlY = 25;  // delete to the end of the field

class CodebankTest : public ::testing::Test {
 protected:
  CodebankTest() {
    testing::MakeSystemFile(ctx(), "DEMO", "Demonstration system", testing::DemoFields());
  }
  Context& ctx() { return machine.ctx(); }
  platform::FakeConsole& keys() { return machine.console(); }
  std::string Row(int row) { return keys().Row(row); }
  bool RowHas(int row, const std::string& text) { return Row(row).find(text) != std::string::npos; }
  // The name and description shown on list row r (screen row r + 5).
  std::string ListName(int r) { return keys().Text(r + 5, 4, 8); }
  std::string ListDescription(int r) { return keys().Text(r + 5, 20, 30); }
  static std::string Pad(std::string text, size_t n) {
    text.resize(n, ' ');
    return text;
  }
  testing::CodebankMachine machine;
};

// A valid default system opens straight at the proceed question; a new
// library file is created and stays, empty, after the answer N.
TEST_F(CodebankTest, DefaultSystemGoesStraightToTheProceedQuestion) {
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(3, "STATEMENT LIBRARY MAINTENANCE"));
  EXPECT_EQ(keys().Text(9, 20, 14), "System Name  :");
  EXPECT_EQ(keys().Text(9, 36, 4), "DEMO");
  EXPECT_EQ(keys().Text(11, 36, 20), "Demonstration system");
  EXPECT_TRUE(RowHas(24, "Proceed with this library, yes, no or print (Y/N/P)"));
  EXPECT_TRUE(machine.m.dir.Exists("DATA/DEMO.SLB"));

  keys().Keys("N\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(24, "Enter the name of a defined system"));
  EXPECT_TRUE(machine.m.dir.Exists("DATA/DEMO.SLB"));
  EXPECT_TRUE(LibraryKeys(ctx(), "DEMO").empty());
}

// The name field holds capitals: a default written in small letters in the
// configuration names the same system.
TEST_F(CodebankTest, ADefaultInSmallLettersIsTakenInCapitals) {
  ctx().config.default_system = "demo";
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(keys().Text(9, 36, 4), "DEMO");
  EXPECT_TRUE(RowHas(24, "Proceed with this library, yes, no or print (Y/N/P)"));
  EXPECT_TRUE(machine.m.dir.Exists("DATA/DEMO.SLB"));
}

TEST_F(CodebankTest, UnknownSystemsAreRefused) {
  ctx().config.default_system = "NOSUCH";
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(25, "System does not exist"));
  EXPECT_TRUE(RowHas(24, "Enter the name of a defined system"));

  // A default that is no system name never reaches the file search, where
  // it would match DEMO.SY.
  ctx().config.default_system = "DEM?";
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(25, "System does not exist"));
  EXPECT_FALSE(machine.m.dir.Exists("DATA/DEMO.SLB"));

  // A system file without a header.
  const int channel = 30;
  ASSERT_EQ(ctx().engine.Create(channel, ctx().DataFile("BAD.SY"), 110, "U"), 0);
  ctx().engine.Add(channel, EncodeFieldDefinition(testing::Field("X", "WORK", 'N')), 1);
  ctx().engine.Close(channel);
  keys().Keys("BAD\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(25, "Unable to open the SYSTEM file"));
  EXPECT_FALSE(machine.m.dir.Exists("DATA/BAD.SLB"));
}

TEST_F(CodebankTest, ALibraryFileThatCannotBeCreated) {
  std::filesystem::create_directories(machine.m.dir.path() + "/DATA/DEMO.SLB");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(25, "Unable to open library file"));
  EXPECT_TRUE(RowHas(24, "Enter the name of a defined system"));
  EXPECT_EQ(ctx().engine.KeyLength(kSystemChannel), 0);  // closed again
}

TEST_F(CodebankTest, EscapeOnTheSystemNameLeavesForTheMenu) {
  keys().Keys("N\r\x1b");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(7, "A. System Configuration"));
}

// Add a routine with its lines, leave, and find both again.
TEST_F(CodebankTest, AddARoutineWithStatements) {
  keys().Keys("\r");  // proceed
  keys().Ext(kRight).Keys("nulltest\r").Keys("Tests for nulls\r");
  keys().Ext(kRight).Keys("? ~AMOUNT~\r").Ext(kRight).Keys("? ~NOSUCH~\r").Keys("? ~NAME~\r");
  keys().Keys("\r");  // save the lines
  keys().Keys("\r");  // save the list
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(24, "Enter the name of a defined system"));
  EXPECT_EQ(machine.m.Read("DATA/NULLTEST.ltC"), "? ~AMOUNT~\r\n? ~NAME~\r\n");
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"),
            std::vector<std::string>{RoutineKey(1, {"NULLTEST", "Tests for nulls"})});

  // Open the library again (the default system): the list shows the
  // routine, the statement screen its lines.
  keys().Keys("\r").Ext(kRight).Keys("\r\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(2, "STATEMENT LIBRARY MAINTENANCE - STATEMENT LINES"));
  EXPECT_EQ(keys().Text(4, 1, 37), "Library: DEMO Demonstration system   ");
  EXPECT_EQ(Row(5), Pad(" NULLTEST:Tests for nulls", 80));
  EXPECT_EQ(keys().Text(6, 2, 10), "? ~AMOUNT~");
  EXPECT_EQ(keys().Text(7, 2, 8), "? ~NAME~");
}

TEST_F(CodebankTest, TheRoutineListScreen) {
  MakeLibraryFile(ctx(), "DEMO",
                  {RoutineKey(1, {"FIRST", "The first"}), RoutineKey(2, {"SECOND", "The second"})});
  keys().Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(2, "STATEMENT LIBRARY MAINTENANCE"));
  EXPECT_EQ(Row(5), Pad(" ROUTINE NAME      DESCRIPTION", 80));
  EXPECT_EQ(ListName(1), "FIRST   ");
  EXPECT_EQ(ListDescription(2), Pad("The second", 30));
  EXPECT_TRUE(RowHas(25, "INSert a library   DELete a library   \x1b\xd9 or ESC to return"));
  EXPECT_EQ(ctx().video.cursor_row, 6);
  EXPECT_EQ(ctx().video.cursor_col, 1);
  EXPECT_EQ(ctx().video.cursor_shape, (platform::CursorShape{0, 6}));
}

// A name entered at position 40 of an empty list is saved with position
// byte 40 and comes back at position 1.
TEST_F(CodebankTest, Position40IsSavedAndReloadedAtPosition1) {
  keys().Keys("\r");
  for (int i = 1; i < 40; ++i) keys().Ext(kDown);
  keys().Ext(kRight).Keys("P40\r\r").Keys("\r").Keys("\x1b");  // Escape saves the list too
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), std::vector<std::string>{RoutineKey(40, {"P40", ""})});
  keys().Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(ListName(1), "P40     ");
}

TEST_F(CodebankTest, TheSameNameTwiceIsRefused) {
  MakeLibraryFile(ctx(), "DEMO", {RoutineKey(1, {"FIRST", ""}), RoutineKey(2, {"SECOND", ""})});
  keys().Keys("\r").Ext(kDown).Ext(kRight).Keys("FIRST\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(25, "You have entered the same name twice"));
  EXPECT_TRUE(RowHas(24, "Enter routine name. eg. NULLTEST"));
  keys().Keys("\x1b\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), (std::vector<std::string>{RoutineKey(1, {"FIRST", ""}),
                                                                  RoutineKey(2, {"SECOND", ""})}));
}

// A blank name removes the routine from the list, not its statement file.
TEST_F(CodebankTest, ABlankNameRemovesTheRoutine) {
  MakeLibraryFile(ctx(), "DEMO", {RoutineKey(1, {"FIRST", ""}), RoutineKey(2, {"SECOND", ""})});
  machine.m.Write("DATA/FIRST.ltC", "? 1\r\n");
  keys().Keys("\r").Ext(kRight).Key(std::string(1, kCtrlY)).Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(ListName(1), "SECOND  ");
  EXPECT_EQ(ListName(2), "        ");
  keys().Keys("\r").Ext(kRight).Key(std::string(1, kCtrlY)).Keys("\r").Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), std::vector<std::string>{RoutineKey(1, {"SECOND", ""})});
  EXPECT_EQ(machine.m.Read("DATA/FIRST.ltC"), "? 1\r\n");
}

// Renaming A to B shows A's lines; saving writes B's file and leaves A's.
TEST_F(CodebankTest, RenamingCarriesTheLinesOver) {
  MakeLibraryFile(ctx(), "DEMO", {RoutineKey(1, {"A", "Old"})});
  machine.m.Write("DATA/A.ltC", "? 1\r\n? 2\r\n");
  keys().Keys("\r").Ext(kRight).Keys("B\r\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(keys().Text(7, 2, 3), "? 2");
  keys().Keys("\r").Ext(kRight).Keys("B\r\r").Keys("\r\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(machine.m.Read("DATA/B.ltC"), "? 1\r\n? 2\r\n");
  EXPECT_EQ(machine.m.Read("DATA/A.ltC"), "? 1\r\n? 2\r\n");
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), std::vector<std::string>{RoutineKey(1, {"B", "Old"})});
}

// A statement file holding a NUL is not opened, so no save can cut it: the
// keys meant for the editor (Return: save) reach the routine list instead.
TEST_F(CodebankTest, AStatementFileHoldingANulIsNeitherOpenedNorRewritten) {
  MakeLibraryFile(ctx(), "DEMO", {RoutineKey(1, {"A", "Old"})});
  const std::string bytes("? 1\r\n? \"a\0b\"\r\n? 3\r\n", 17);
  machine.m.Write("DATA/A.ltC", bytes);
  keys().Keys("\r").Ext(kRight).Keys("\r\r").Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_TRUE(RowHas(24, "Enter the name of a defined system"));  // the list was left
  EXPECT_EQ(machine.m.Read("DATA/A.ltC"), bytes);
}

// Escape on the name abandons the edit; Escape on the description goes back
// to the name.
TEST_F(CodebankTest, EscapeWhileEditingAPosition) {
  MakeLibraryFile(ctx(), "DEMO", {RoutineKey(1, {"A", "Old"})});
  keys().Keys("\r").Ext(kRight).Keys("B\r").Keys("\x1b").Keys("\x1b").Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), std::vector<std::string>{RoutineKey(1, {"A", "Old"})});
}

TEST_F(CodebankTest, InsertAndDeleteOnTheList) {
  std::vector<std::string> full;
  for (int p = 1; p <= 255; ++p) full.push_back(RoutineKey(p, {"R" + std::to_string(p), ""}));
  MakeLibraryFile(ctx(), "DEMO", full);
  // Insert at position 2, then type a 256th name there: refused with a beep.
  keys().Keys("\r").Ext(kDown).Ext(kIns).Ext(kRight).Keys("NEW\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(ListName(2), "        ");
  EXPECT_EQ(ListName(3), "R2      ");
  EXPECT_GE(keys().beeps(), 1);
  // Saved: R255 now sits at position 256, so the list is compacted.
  keys().Keys("\r");
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(LibraryKeys(ctx(), "DEMO"), full);
}

// Page down near the end never shows positions past 300; End on a full
// page of names stops at 300.
TEST_F(CodebankTest, TheListWindowStaysWithin300Positions) {
  keys().Keys("\r");
  for (int i = 0; i < 25; ++i) keys().Ext(kPgDn);  // top 1, 15, ... 295
  keys().Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown);
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(ctx().video.cursor_row, 11);  // position 300 on row 6
  keys().Keys("\x1b");
  machine.RunUntilKeysRunOut();

  keys().Keys("\r").Ext(kEnd);
  machine.RunUntilKeysRunOut();
  EXPECT_EQ(ctx().video.cursor_row, 22);
}

// Another station (a second process) has the library open: this one is
// refused at "Proceed", goes back to the system name and changes nothing.
TEST(CodebankLockTest, ALibraryOpenAtAnotherStationIsRefused) {
  morvan::testing::BasicMachine<morvan::testing::ScreenRecorder> m;
  m.InstallDemoConfig();
  StartUp(m.ctx, Spec());
  testing::MakeSystemFile(m.ctx, "DEMO", "Demonstration system", testing::DemoFields());
  morvan::testing::LockHolder other(m.files, "DATA\\DEMO.LLK");
  m.console.Keys("\r");  // proceed
  m.console.Ext(77).Keys("nulltest\r");
  try {
    Spec().first_screen(m.ctx);
  } catch (const platform::ScriptExhausted&) {
  }
  EXPECT_TRUE(m.console.Showed(25, "Library DEMO is in use at another station"));
  EXPECT_TRUE(m.console.Showed(24, "Enter the name of a defined system"));
  EXPECT_FALSE(m.console.Showed(5, " ROUTINE NAME"));
  EXPECT_TRUE(testing::LibraryKeys(m.ctx, "DEMO").empty());
}

}  // namespace
}  // namespace morvan::codebank
