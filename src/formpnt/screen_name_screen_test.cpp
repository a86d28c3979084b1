/*
 * Drives the screen-name dialogue from end to end on a fake machine: each test queues its keys,
 * runs ScreenNameScreen until Escape ends it, and then looks at the recorded screens and the files
 * left in the data directory. The keys must match the questions one for one, since an additional
 * or absent question shifts all later answers. The tests cover creating, amending, saving under
 * another name, damaged field files, interrupted sessions and a screen locked by another station.
 * They count on a DEMO system that the fixture provides.
 */
#include "formpnt/screen_name_screen.h"

#include <gtest/gtest.h>

#include "designs/field_records.h"
#include "designs/screen_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/testing/painter_test_fixture.h"
#include "platform/control_flow.h"
#include "shell/config_reader.h"
#include "tests/support/lock_holder.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

// Holds one machine and one program state per test. Run reports whether ScreenNameScreen came back
// by itself, because the flag is set only after the call returns. SaveScreen stores a consistent
// pair of files, a screen with one line of text and a field file with no fields, so that an amend
// finds no damage.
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
    m.Write(name + ".FD", EncodeFieldFileHeader(FieldFileHeader{}));
  }
  // The machine must stay declared before the state: members are constructed in this order, and
  // the state is built from m.ctx().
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
  // Index 17 of the row is column 18, so this is the upper left corner of the box drawn from row
  // 7, column 18.
  EXPECT_EQ(m.console.snapshots.front().Row(7).substr(17, 2), "\xDA\xC4");
}

// No keys are queued, because the function returns before it asks for a name.
TEST_F(ScreenNameScreenTest, WithoutTheReservedWordIndexTheProgramEnds) {
  m.ctx().files.Delete("DATA\\RESERVED");
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(25, "Unable to open the reserved word file"));
}

TEST_F(ScreenNameScreenTest, WithoutTheDataDirectoryTheMessageNamesIt) {
  // With the directory itself absent, row 24 names it while row 25 still carries the message about
  // the index.
  m.ctx().config.data_prefix = "NODATA\\";
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(
      24, "Data directory " + ShownDirectory(m.ctx().files) + "/NODATA not found"));
  EXPECT_TRUE(m.console.Showed(25, "Unable to open the reserved word file"));
}

TEST_F(ScreenNameScreenTest, AScreenFileWithoutFieldFileIsOfferedForDeletion) {
  SaveScreen("HALF", "half");
  m.ctx().files.Delete("DATA\\HALF.FD");
  // The content need not be a valid field file: with the .SD absent, the dialogue turns to
  // deletion before it loads or checks either file.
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
  // The default system is checked before any system name is asked, so the unknown default brings
  // up the message and then the entry that takes demo.
  m.ctx().config.default_system = "NOSUCH";
  m.Keys("cust\r").Keys("Customers\r");
  m.Keys("demo\r");  // after "System definition not found"
  m.Keys("\r");      // Proceed: Y
  // Ctrl-E opens the save prompt, and Enter alone accepts the name of the screen being painted.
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
  // The blank after the word shows that the rest of the line stayed empty.
  EXPECT_EQ(saved.lines[1].substr(0, 6), "Hello ");
  EXPECT_TRUE(m.Exists("CUST.FD"));
  EXPECT_TRUE(m.Exists("DEMO.CLR"));
}

// The first Escape answers the question about changes, where the backups already exist, and goes
// through UndoPainting; the second leaves the name screen.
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
  // The three Enters give the name, take A for Amend and N for no change. DEMO is known, so the
  // editor opens without asking for the system.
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
  // Y overwrote the first character of "old text". The X of the first session is gone because that
  // one ended with Quit.
  EXPECT_EQ(saved.lines[1].substr(0, 8), "Yld text");
}

TEST_F(ScreenNameScreenTest, AmendWithANewDescriptionAndSystem) {
  SaveScreen("OLD", "old text");
  m.Keys("old\r\r").Keys("y\r");
  // NOSUCH is stored and fails its check, so the system name is asked again; DEMO passes, and only
  // then comes the question whether the entries are correct.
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
  // Built by hand because SaveScreen would store DEMO, and this test needs a system that does not
  // exist.
  ScreenDefinition d;
  d.description = "Orphan";
  d.system_name = "GONE";
  WriteScreenFile(m.ctx(), ScreenFileName(m.ctx(), "OLD", ".SD"), d);
  m.Write("OLD.FD", EncodeFieldFileHeader(FieldFileHeader{}));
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
  // The description comes from the system's index, as the stored screen had none for DEMO.
  EXPECT_EQ(saved.system_description, "Demonstration system");
}

TEST_F(ScreenNameScreenTest, SaveAnotherScreenNameAsksBeforeOverwriting) {
  SaveScreen("OTHER", "other");
  const std::string other = m.Read("OTHER.SD");
  m.Keys("mine\r").Keys("Mine\r").Keys("\r");
  // After the n the save prompt is still open, so one Escape is needed to get back to painting
  // before Ctrl-Q.
  m.Keys(kCtrlS).Keys("OTHER\r").Keys("n\r").Keys(kEsc);  // not overwritten
  m.Keys(kCtrlQ).Keys("y\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "Screen OTHER already exists. Do you wish to overwrite (Y/N)"));
  EXPECT_TRUE(m.console.Showed(23, "COMMAND: Save to screen name:"));
  EXPECT_EQ(m.Read("OTHER.SD"), other);
  // A new screen that was never saved leaves no field file after Quit.
  EXPECT_FALSE(m.Exists("MINE.FD"));
}

TEST_F(ScreenNameScreenTest, SaveAndContinueThenQuitKeepsTheSavedScreen) {
  m.Keys("fresh\r").Keys("Fresh\r").Keys("\r");
  // The save turns the new screen into an existing one, so the later Quit goes back to this state
  // instead of removing the files.
  m.Keys("one").Keys(kCtrlS).Keys("\r");  // save and continue: now an existing screen
  m.Keys("two").Keys(kCtrlQ).Keys("y\r");
  m.Keys(kEsc);
  EXPECT_TRUE(Run());
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\FRESH.SD", saved);
  EXPECT_EQ(saved.lines[1].substr(0, 4), "one ");
  EXPECT_TRUE(m.Exists("FRESH.FD"));
}

// R leaves the print question and the dialogue then returns to the name, not to the Amend
// question, so a single Escape ends the run.
TEST_F(ScreenNameScreenTest, PrintAsksItsFirstQuestion) {
  SaveScreen("OLD", "old text");
  m.Keys("old\r").Keys("p\r").Keys("r\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(24, "Print on Printer or Screen or Return (P/S/R)"));
}

// The interrupt key (and so a signal or a closed terminal, which end the
// program the same way) ends the painting as Quit does.
TEST_F(ScreenNameScreenTest, AProgramEndedWhilePaintingLeavesTheScreenAsItWas) {
  SaveScreen("OLD", "old text");
  const std::string sd = m.Read("OLD.SD"), fd = m.Read("OLD.FD");
  m.Keys("old\r\r\r").Keys("typed").Keys(kCtrlF).Keys("NAME\r\r\r\r\r");
  m.Ext(45).Ext(45);  // the interrupt key, twice
  // Called directly instead of through Run, so that the exception reaches EXPECT_THROW.
  EXPECT_THROW(ScreenNameScreen(state), platform::ProgramEnded);
  EXPECT_EQ(m.Read("OLD.SD"), sd);
  EXPECT_EQ(m.Read("OLD.FD"), fd);
  // The backups and the working copy of the field file must both be gone, or the next session
  // would find leftovers.
  for (const char* left : {"OLD.bsd", "OLD.bfd", "OLD.WFD"}) EXPECT_FALSE(m.Exists(left)) << left;
}

TEST_F(ScreenNameScreenTest, ADamagedFieldFileIsReportedBeforePainting) {
  const std::string header = EncodeFieldFileHeader(FieldFileHeader{});
  FieldRecord used;
  used.status = 1;
  used.name = "NAME";
  FieldFileHeader one;
  // The header claims one field in use, on record 2. The cases below pair it with a record cut to
  // 30 bytes, or with no record at all.
  one.highest = 2;
  one.in_use = 1;
  struct Case {
    const char* what;
    std::string fd;
    bool field;  // the screen file places a field on record 2
  } cases[] = {
      {"empty", "", false},
      {"truncated header", header.substr(0, 40), false},
      {"garbage", std::string(146, '\xA5'), false},
      {"truncated record", EncodeFieldFileHeader(one) + EncodeFieldRecord(used).substr(0, 30),
       true},
      {"slot on a free record", header + EncodeFreeRecord(-1), true},
      {"count out of step", EncodeFieldFileHeader(one), false},
  };
  // Every case gets its own machine, so files and recorded screens of one case cannot affect the
  // next.
  for (const Case& c : cases) {
    PainterMachine p;
    FormpntState s(p.ctx());
    ScreenDefinition d;
    d.system_name = "DEMO";
    d.lines[1] = ScreenLine(c.field ? "\xB2\xB0\xB0 x" : "x");
    // The slot covers row 1, columns 1 to 3, and its last value points to record 2, the record
    // that is cut short or free in the cases that place a field.
    if (c.field) d.slots[1] = FieldSlot{1, 1, 3, "AN", 'N', 'N', 0, 2};
    WriteScreenFile(p.ctx(), ScreenFileName(p.ctx(), "OLD", ".SD"), d);
    p.Write("OLD.FD", c.fd);
    // The last Enter takes L, the answer for Enter, so the screen is left without painting.
    p.Keys("old\r\r").Keys("\r");  // Amend; Leave
    p.Keys(kEsc);
    p.Run([&] { ScreenNameScreen(s); });
    EXPECT_TRUE(p.console.Showed(25, "The field definitions of screen OLD are damaged")) << c.what;
    EXPECT_TRUE(
        p.console.Showed(24, "Continue without the damaged fields or Leave the screen (C/L)"))
        << c.what;
    // Leaving must not repair anything: the damaged file stays byte for byte as it was, and the
    // backups are gone.
    EXPECT_EQ(p.Read("OLD.FD"), c.fd) << c.what;
    EXPECT_FALSE(p.Exists("OLD.bsd")) << c.what;
    EXPECT_FALSE(p.console.Showed(24, "ROW:")) << c.what;
  }
  // A good file says nothing.
  SaveScreen("GOOD", "good");
  // The first Escape answers the question about changes, which here follows Amend directly,
  // without a question about damage.
  m.Keys("good\r\r").Keys(kEsc).Keys(kEsc);
  Run();
  EXPECT_FALSE(m.console.Showed(25, "are damaged"));
}

TEST_F(ScreenNameScreenTest, GoingOnWithADamagedFieldFileDropsTheDamagedFields) {
  ScreenDefinition d;
  d.system_name = "DEMO";
  d.lines[1] = ScreenLine("\xB2\xB0\xB0 x");
  d.slots[1] = FieldSlot{1, 1, 3, "AN", 'N', 'N', 0, 2};
  WriteScreenFile(m.ctx(), ScreenFileName(m.ctx(), "OLD", ".SD"), d);
  // The slot on the screen points to record 2, but the file marks that record as free, so the slot
  // is the one dropped.
  m.Write("OLD.FD", EncodeFieldFileHeader(FieldFileHeader{}) + EncodeFreeRecord(-1));
  m.Keys("old\r\r").Keys("c\r").Keys("\r");  // Amend; Continue; no change
  m.Keys(kCtrlE).Keys("\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\OLD.SD", saved);
  EXPECT_EQ(saved.CountFields(), 0);
  // Three blanks replace the field in columns 1 to 3; with the blank already in column 4 that
  // makes four before the x.
  EXPECT_EQ(saved.lines[1].substr(0, 5), "    x");
  EXPECT_EQ(DecodeFieldFileHeader(m.Read("OLD.FD").substr(0, 73)), FieldFileHeader{});
}

TEST_F(ScreenNameScreenTest, BackupsOfAnInterruptedSessionAreOfferedBack) {
  // Enter takes Y and restores the backups; n keeps the files as they are. Either way the backups
  // must be gone afterwards.
  for (const char* answer : {"\r", "n\r"}) {
    PainterMachine p;
    FormpntState s(p.ctx());
    ScreenDefinition d;
    d.description = "Saved";
    WriteScreenFile(p.ctx(), "DATA\\OLD.SD", d);
    p.Write("OLD.FD", EncodeFieldFileHeader(FieldFileHeader{}));
    // The different description makes the backup differ from the screen file, and row 10 later
    // shows which of the two was loaded.
    d.description = "Before";
    WriteScreenFile(p.ctx(), "DATA\\OLD.bsd", d);
    p.Write("OLD.bfd", EncodeFieldFileHeader(FieldFileHeader{}));
    const std::string saved = p.Read("OLD.SD"), before = p.Read("OLD.bsd");
    p.Keys("old\r").Keys(answer).Keys("r\r").Keys(kEsc);
    p.Run([&] { ScreenNameScreen(s); });
    EXPECT_TRUE(p.console.Showed(25, "Screen OLD was not closed when it was last painted"));
    EXPECT_TRUE(
        p.console.Showed(24, "Restore the screen as it was before that session, yes or no (Y/N)"));
    EXPECT_EQ(p.Read("OLD.SD"), std::string(answer) == "\r" ? before : saved);
    EXPECT_TRUE(p.console.Showed(10, std::string(answer) == "\r" ? "Before" : "Saved"));
    EXPECT_FALSE(p.Exists("OLD.bsd"));
    EXPECT_FALSE(p.Exists("OLD.bfd"));
  }
}

// Another station (a second process) has the screen open: this one is
// refused at the name and at a save under that name, and touches nothing.
TEST_F(ScreenNameScreenTest, AScreenOpenAtAnotherStationIsRefused) {
  SaveScreen("OLD", "old text");
  const std::string sd = m.Read("OLD.SD"), fd = m.Read("OLD.FD");
  // Holds the lock file of OLD for the whole test, as a station with the screen open would.
  morvan::testing::LockHolder other(m.files, "DATA\\OLD.SLK");
  m.Keys("old\r");
  // Another name can still be opened and painted; the lock concerns OLD alone.
  m.Keys("me\r").Keys("Me\r").Keys("\r");
  m.Keys(kCtrlE).Keys("OLD\r").Keys(kEsc);  // refused: the name is asked again
  m.Keys(kCtrlQ).Keys("y\r").Keys(kEsc);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(m.console.Showed(25, "Screen OLD is in use at another station"));
  EXPECT_FALSE(m.console.Showed(24, "Amend, Delete, Print screen or Re-enter name"));
  // The lock is tried before the question about overwriting, so a refused save never gets that
  // far.
  EXPECT_FALSE(m.console.Showed(24, "Screen OLD already exists"));
  EXPECT_TRUE(m.console.Showed(23, "COMMAND: Save to screen name:[OLD"));
  EXPECT_EQ(m.Read("OLD.SD"), sd);
  EXPECT_EQ(m.Read("OLD.FD"), fd);
  EXPECT_FALSE(m.Exists("OLD.bsd"));
  EXPECT_FALSE(m.Exists("ME.SD"));
}

}  // namespace
}  // namespace morvan::formpnt
