#include "formpnt/screen_name_screen.h"

#include <gtest/gtest.h>

#include "designs/screen_file.h"
#include "formpnt/painter_test_fixture.h"
#include "formpnt/screen_files.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class ScreenNameScreenTest : public ::testing::Test {
 protected:
  ScreenNameScreenTest() : state(m.ctx()) {}
  // Runs the screen; true when it returned (Escape at the screen name).
  bool Run() {
    bool returned = false;
    m.Run([&] {
      ScreenNameScreen(state);
      returned = true;
    });
    return returned;
  }
  void SaveScreen(const std::string& name, const std::string& text) {
    ScreenDefinition d;
    d.description = "Saved " + name;
    d.system_name = "DEMO";
    d.lines[1] = ScreenLine(text);
    WriteScreenFile(m.ctx(), ScreenFileName(m.ctx(), name, ".SD"), d);
    m.Write(name + ".FD", "fields of " + name);
  }
  PainterMachine m;
  FormpntState state;
};

TEST_F(ScreenNameScreenTest, TheScreenAndEscapeToTheMenu) {
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(3, "SCREEN LAYOUTS"));
  EXPECT_TRUE(m.console.Showed(8, "Screen Name  :"));
  EXPECT_TRUE(m.console.Showed(14, "Description  :"));
  EXPECT_TRUE(m.console.Showed(
      24, "Enter at least 1 character up to a maximum of 8, A to Z and 0 to 9 allowed"));
  EXPECT_EQ(m.console.snapshots.front().Row(7).substr(17, 2), "\xDA\xC4");
}

TEST_F(ScreenNameScreenTest, WithoutTheReservedWordIndexTheProgramEnds) {
  m.ctx().files.Delete("DATA\\RESERVED");
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(25, "Unable to open the reserved word file"));
}

TEST_F(ScreenNameScreenTest, AScreenFileWithoutFieldFileIsOfferedForDeletion) {
  SaveScreen("HALF", "half");
  m.ctx().files.Delete("DATA\\HALF.FD");
  m.Write("ORPHAN.FD", "fields");
  m.Write("ORPHAN.VP", "processing");
  m.Keys("half\r").Keys("\r");     // N: kept
  m.Keys("orphan\r").Keys("y\r");  // deleted with its .VP
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(
      24, "Screen definition exists, but the associated field definition does not"));
  EXPECT_TRUE(m.console.Showed(
      24, "Field definitions exists, but the associated screen definition does not"));
  EXPECT_TRUE(m.console.Showed(24, "Please confirm deletion request (N/Y)"));
  EXPECT_TRUE(m.Exists("HALF.SD"));
  EXPECT_FALSE(m.Exists("ORPHAN.FD"));
  EXPECT_FALSE(m.Exists("ORPHAN.VP"));
  EXPECT_FALSE(m.console.Showed(24, "ROW:"));  // never opened
}

TEST_F(ScreenNameScreenTest, CreateWithAnUnknownSystemThenPaintAndSave) {
  m.ctx().config.default_system = "NOSUCH";
  m.Keys("cust\r").Keys("Customers\r");
  m.Keys("demo\r");  // after "System definition not found"
  m.Keys("\r");      // Proceed: Y
  m.Keys("Hello").Keys(kCtrlE).Keys("\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(25, "Screen does not exist"));
  EXPECT_TRUE(m.console.Showed(24, "System definition not found"));
  EXPECT_TRUE(m.console.Showed(14, "Demonstration system"));
  EXPECT_TRUE(m.console.Showed(24, "Proceed to create screen, yes or no (Y/N)"));
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\CUST.SD", saved);
  EXPECT_EQ(saved.description, "Customers");
  EXPECT_EQ(saved.system_name, "DEMO");
  EXPECT_EQ(saved.system_description, "Demonstration system");
  EXPECT_EQ(saved.lines[1].substr(0, 6), "Hello ");
  EXPECT_TRUE(m.Exists("CUST.FD"));
  EXPECT_TRUE(m.Exists("DEMO.CLR"));
}

TEST_F(ScreenNameScreenTest, AmendMakesBackupsAndEscapeDropsThem) {
  SaveScreen("OLD", "old text");
  m.Keys("old\r").Keys("\r");  // Amend
  m.Keys(kEsc);                // at "change the Description/System Name?"
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(10, "Saved OLD"));
  EXPECT_TRUE(m.console.Showed(24, "Amend, Delete, Print screen or Re-enter name (A/D/P/R)"));
  EXPECT_TRUE(m.console.Showed(24, "Do you wish to change the Description/System Name? (N/Y)"));
  EXPECT_FALSE(m.Exists("OLD.bsd"));
  EXPECT_FALSE(m.Exists("OLD.bfd"));
}

TEST_F(ScreenNameScreenTest, AmendQuitRestoresAndSaveAsKeepsTheOldScreen) {
  SaveScreen("OLD", "old text");
  const std::string sd = m.Read("OLD.SD"), fd = m.Read("OLD.FD");
  m.Keys("old\r\r\r");  // Amend, no change: the editor
  m.Keys("X").Keys(kCtrlQ).Keys("y\r");
  m.Keys("old\r\r\r");
  m.Keys("Y").Keys(kCtrlE).Keys("NEW\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_EQ(m.Read("OLD.SD"), sd);
  EXPECT_EQ(m.Read("OLD.FD"), fd);
  EXPECT_FALSE(m.Exists("OLD.bsd"));
  EXPECT_EQ(m.Read("NEW.FD"), fd);
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\NEW.SD", saved);
  EXPECT_EQ(saved.lines[1].substr(0, 8), "Yld text");
}

TEST_F(ScreenNameScreenTest, AmendWithANewDescriptionAndSystem) {
  SaveScreen("OLD", "old text");
  m.Keys("old\r\r").Keys("y\r");
  m.Keys("Renamed\r").Keys("NOSUCH\r").Keys("DEMO\r").Keys("\r");  // entries correct: Y
  m.Keys(kCtrlE).Keys("\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "System definition not found"));
  EXPECT_TRUE(m.console.Showed(24, "Are your entries correct (Y/N)"));
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\OLD.SD", saved);
  EXPECT_EQ(saved.description, "Renamed");
  EXPECT_FALSE(m.Exists("OLD.bsd"));
}

TEST_F(ScreenNameScreenTest, AmendWithoutChangesChecksTheSystemAsACreateDoes) {
  ScreenDefinition d;
  d.description = "Orphan";
  d.system_name = "GONE";
  WriteScreenFile(m.ctx(), ScreenFileName(m.ctx(), "OLD", ".SD"), d);
  m.Write("OLD.FD", "fields of OLD");
  m.Keys("old\r\r").Keys("\r");  // Amend, no change
  m.Keys("DEMO\r");              // after "System definition not found"
  m.Keys(kCtrlE).Keys("\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "System definition not found"));
  EXPECT_TRUE(m.console.Showed(
      24, "Enter a previously defined System Name to be associated with the screen"));
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\OLD.SD", saved);
  EXPECT_EQ(saved.system_name, "DEMO");
  EXPECT_EQ(saved.system_description, "Demonstration system");
}

TEST_F(ScreenNameScreenTest, SaveAnotherScreenNameAsksBeforeOverwriting) {
  SaveScreen("OTHER", "other");
  const std::string other = m.Read("OTHER.SD");
  m.Keys("mine\r").Keys("Mine\r").Keys("\r");
  m.Keys(kCtrlS).Keys("OTHER\r").Keys("n\r").Keys(kEsc);  // not overwritten
  m.Keys(kCtrlQ).Keys("y\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "Screen OTHER already exists. Do you wish to overwrite (Y/N)"));
  EXPECT_TRUE(m.console.Showed(23, "COMMAND: Save to screen name:"));
  EXPECT_EQ(m.Read("OTHER.SD"), other);
  EXPECT_FALSE(m.Exists("MINE.FD"));
}

TEST_F(ScreenNameScreenTest, SaveAndContinueThenQuitKeepsTheSavedScreen) {
  m.Keys("fresh\r").Keys("Fresh\r").Keys("\r");
  m.Keys("one").Keys(kCtrlS).Keys("\r");  // save and continue: now an existing screen
  m.Keys("two").Keys(kCtrlQ).Keys("y\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\FRESH.SD", saved);
  EXPECT_EQ(saved.lines[1].substr(0, 4), "one ");
  EXPECT_TRUE(m.Exists("FRESH.FD"));
}

TEST_F(ScreenNameScreenTest, PrintAsksItsFirstQuestion) {
  SaveScreen("OLD", "old text");
  m.Keys("old\r").Keys("p\r").Keys("r\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "Print on Printer or Screen or Return (P/S/R)"));
}

}  // namespace
}  // namespace morvan::formpnt
