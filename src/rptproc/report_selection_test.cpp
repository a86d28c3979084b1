/*
 * Drives the selection screen, and the field list, statement editor and print reached from it,
 * with scripted keys on a fake machine. A run ends when the keys are used up, so the checks see
 * the screen, cursor and open channels as they stood while the program waited for its next key.
 * Text and Row are used for that final screen, and Showed for text that later output may have
 * replaced. Each Machine has a temporary directory of its own, so files pass from one to another
 * only when a test copies them.
 */
#include "rptproc/report_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/control_flow.h"
#include "rptproc/field_statements.h"
#include "rptproc/testing/rptproc_test_fixture.h"
#include "tests/support/lock_holder.h"

namespace morvan::rptproc {
namespace {

using platform::ExtKey;
using testing::Field;
using testing::Header;
using testing::Machine;
using testing::WriteReport;
using testing::WriteSystem;

// PC scan codes of the extended keys, pressed through Ext().
constexpr int kUp = 72, kDown = 80, kRight = 77, kPgDn = 81, kEnd = 79, kHome = 71;

// The exception is the normal end of a run, as SelectReport does not return; a script has to stop
// at the very prompt whose state the test wants to check.
void RunUntilKeysRunOut(Machine& m) {
  EXPECT_THROW(SelectReport(m.ctx), platform::ScriptExhausted);
}

// The report PAY of system DEMO with fields in slots 1, 5 and 40.
void WritePay(Machine& m) {
  FieldDefinitionRecord hours = Field("HOURS", "HOURS IN MONTH", 7);
  hours.array_flag = 'Y';
  hours.element = 3;
  // The slots are given out of order on purpose: AMOUNT goes to record 15, NAME to 16 and HOURS to
  // 17, so a list in file order would differ from one in slot order.
  WriteReport(m, "PAY", Header("PAY LIST", "DEMO", "DEMONSTRATION PAYROLL"),
              {{40, Field("AMOUNT", "AMOUNT PAID", 40)},
               {1, Field("NAME", "EMPLOYEE NAME", 1)},
               {5, hours}});
  WriteSystem(m, "DEMO", "DEMONSTRATION PAYROLL", {"AMOUNT", "NAME"});
}

// A report of n fields named F1, F2, ... with identifiers 1, 2, ...
void WriteMany(Machine& m, int n) {
  std::vector<std::pair<int, FieldDefinitionRecord>> fields;
  for (int k = 1; k <= n; ++k)
    fields.push_back({k, Field("F" + std::to_string(k), "FIELD " + std::to_string(k), k)});
  // The system name is empty, so OpenFiles skips the system file and none has to be written.
  WriteReport(m, "MANY", Header("MANY FIELDS", "", ""), fields);
}

// The stored keys of the processing file (opened afresh).
std::vector<std::string> StoredKeys(Machine& m, const std::string& report) {
  keyed::Engine engine(m.files);
  int length = 0;
  char flag = 0;
  std::vector<std::string> keys;
  // A file that cannot be opened also gives an empty list, so a test that means "there, but empty"
  // must check separately that the file exists.
  if (engine.Open(40, "DATA\\" + report + ".RV", length, flag) != 0) return keys;
  std::string key;
  int record = 0;
  // The first pass asks for the first key and later passes for the next one; any result other than
  // 0 ends the walk.
  for (keyed::EngineFunction f = keyed::EngineFunction::kFindFirst;
       engine.Find(40, f, "", key, record) == 0; f = keyed::EngineFunction::kNext)
    keys.push_back(key);
  engine.Close(40);
  return keys;
}

TEST(ReportSelection, TheScreenAndTheMissingFileMessages) {
  Machine m;
  m.dir.Write("DATA/HALF.RL", "LAYOUT\r\n");
  m.console.Keys("NOPE\r");
  RunUntilKeysRunOut(m);
  EXPECT_NE(m.console.Row(3).find("REPORT PROCESSING"), std::string::npos);
  EXPECT_EQ(m.console.Text(9, 20, 14), "Report Name  :");
  EXPECT_EQ(m.console.Text(15, 20, 14), "Description  :");
  EXPECT_TRUE(m.console.Showed(24, "Enter the name of a previously defined report"));
  EXPECT_NE(m.console.Row(25).find("Report layout does not exist"), std::string::npos);

  // Here the layout exists without its definition file, so FindReport passes its first check and
  // stops at the second.
  Machine half;
  half.dir.Write("DATA/HALF.RL", "LAYOUT\r\n");
  half.console.Keys("HALF\r");
  RunUntilKeysRunOut(half);
  EXPECT_NE(half.console.Row(25).find("Report layout found but not the field definition file"),
            std::string::npos);
  // Looking for the definition file must not create it.
  EXPECT_FALSE(half.dir.Exists("DATA/HALF.RD"));
}

TEST(ReportSelection, EscapeLeavesToTheMenu) {
  Machine m;
  m.console.Key("\x1b");
  RunUntilKeysRunOut(m);
  EXPECT_NE(m.console.Row(14).find("X. End Session"), std::string::npos);
}

TEST(ReportSelection, TheListKeyPicksAReportAndShowsItsHeader) {
  Machine m;
  WritePay(m);
  // The first key opens the list of layouts, where PAY is the only entry, and Return picks it. The
  // keys then run out at the proceed question.
  m.console.Key("\x0c").Keys("\r");
  RunUntilKeysRunOut(m);
  EXPECT_EQ(m.console.Text(9, 36, 8), "PAY     ");
  EXPECT_EQ(m.console.Text(11, 36, 8), "PAY LIST");
  EXPECT_EQ(m.console.Text(13, 36, 4), "DEMO");
  EXPECT_EQ(m.console.Text(15, 36, 21), "DEMONSTRATION PAYROLL");
  EXPECT_NE(m.console.Row(24).find("Proceed with this report, yes, no or print (Y/N/P)"),
            std::string::npos);
}

// A report name of 9 or 10 characters taken from the list is kept whole when
// it is asked for again, never cut to the 8 shown into another report's name.
TEST(ReportSelection, ALongNameFromTheListIsKeptWhenAskedAgain) {
  Machine m;
  WriteReport(m, "LONGREPO", Header("THE SHORT ONE", "", ""), {});
  WriteReport(m, "LONGREPORT", Header("THE LONG ONE", "", ""), {});
  // The list (in name order): the second entry; N at the proceed question,
  // then the kept name accepted as it stands.
  m.console.Key("\x0c").Ext(kDown).Keys("\r").Keys("N\r").Keys("\r");
  RunUntilKeysRunOut(m);
  // Row 9 would read the same for both reports, so the description is what proves that the
  // ten-character name survived.
  EXPECT_EQ(m.console.Text(9, 36, 8), "LONGREPO");
  EXPECT_EQ(m.console.Text(11, 36, 12), "THE LONG ONE");
  EXPECT_NE(m.console.Row(24).find("Proceed with this report"), std::string::npos);
}

TEST(ReportSelection, FieldsAreListedInSlotOrder) {
  Machine m;
  WritePay(m);
  // The first Return enters the name and the second accepts the proceed question's default, which
  // is to go on to the fields.
  m.console.Keys("PAY\r\r");
  RunUntilKeysRunOut(m);
  EXPECT_EQ(m.console.Text(5, 7, 8), "Report :");
  EXPECT_EQ(m.console.Text(5, 17, 12), "PAY PAY LIST");
  EXPECT_EQ(m.console.Text(6, 17, 26), "DEMO DEMONSTRATION PAYROLL");
  EXPECT_EQ(m.console.Text(8, 24, 10), "FIELD NAME");
  EXPECT_EQ(m.console.Text(8, 49, 11), "DESCRIPTION");
  EXPECT_EQ(m.console.Text(9, 24, 24), "NAME                    ");
  EXPECT_EQ(m.console.Text(9, 49, 13), "EMPLOYEE NAME");
  // HOURS has its array flag set and element 3, so the list shows the element after the name.
  EXPECT_EQ(m.console.Text(10, 24, 8), "HOURS(3)");
  EXPECT_EQ(m.console.Text(11, 24, 6), "AMOUNT");
  // Three fields fill rows 9 to 11, so the next row must be blank.
  EXPECT_EQ(m.console.Row(12), std::string(80, ' '));
  // The block cursor on column 23 of the first row.
  EXPECT_EQ(m.ctx.video.cursor_row, 9);
  EXPECT_EQ(m.ctx.video.cursor_col, 23);
  EXPECT_GE(m.ctx.video.cursor_shape.end - m.ctx.video.cursor_shape.start, 3);
  // The processing file was created on the way.
  EXPECT_TRUE(m.dir.Exists("DATA/PAY.RV"));
}

TEST(ReportSelection, StatementsAreEditedSavedAndTheListPositionKept) {
  Machine m;
  WritePay(m);
  // Two Downs go from NAME on row 9 past HOURS on row 10 to AMOUNT on row 11, the row the list
  // must come back to after the save.
  m.console.Keys("PAY\r\r").Ext(kDown).Ext(kDown);
  // AMOUNT: the marker line is there; a statement on line 2, then save.
  m.console.Ext(kRight).Ext(kDown).Ext(kRight).Keys("~~ = 0\r").Keys("\r");
  RunUntilKeysRunOut(m);
  // Back on the list, on the same field.
  EXPECT_EQ(m.console.Text(11, 24, 6), "AMOUNT");
  EXPECT_EQ(m.ctx.video.cursor_row, 11);
  EXPECT_EQ(m.ctx.video.cursor_col, 23);
  EXPECT_TRUE(m.console.Showed(4, "Field:  AMOUNT    AMOUNT PAID"));
  EXPECT_TRUE(m.console.Showed(4, "Report: PAY"));
  EXPECT_TRUE(m.console.Showed(5, " STATEMENTS"));
  const std::vector<std::string> keys = StoredKeys(m, "PAY");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], StatementKey(40, 1, "#BEFORE"));
  EXPECT_EQ(keys[1], StatementKey(40, 2, "~~ = 0"));

  // Opened again, the lines are there; Escape keeps them as they were.
  Machine again;
  WritePay(again);
  // The copy is made before the run, so OpenFiles finds the processing file and opens it instead
  // of creating an empty one.
  std::filesystem::copy_file(m.dir.path() + "/DATA/PAY.RV", again.dir.path() + "/DATA/PAY.RV");
  // End goes straight to AMOUNT, the last field. The X is typed and entered before Escape, so
  // there is a change to throw away.
  again.console.Keys("PAY\r\r").Ext(kEnd).Ext(kRight).Ext(kDown).Ext(kRight).Keys("X\r").Key(
      "\x1b");
  RunUntilKeysRunOut(again);
  EXPECT_TRUE(again.console.Showed(7, " ~~ = 0"));
  const std::vector<std::string> kept = StoredKeys(again, "PAY");
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1], StatementKey(40, 2, "~~ = 0"));
}

TEST(ReportSelection, TheMarkerLineAloneStoresNothing) {
  Machine m;
  WritePay(m);
  m.console.Keys("PAY\r\r").Ext(kRight).Keys("\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(6, " #BEFORE"));
  // Proceeding creates the file even when nothing is saved. Checking that it exists gives the
  // empty key list below its meaning.
  EXPECT_TRUE(m.dir.Exists("DATA/PAY.RV"));
  EXPECT_TRUE(StoredKeys(m, "PAY").empty());
}

TEST(ReportSelection, DownOnTheLastRowScrollsAndUpOnTheFirstScrollsBack) {
  Machine m;
  WriteMany(m, 15);
  m.console.Keys("MANY\r\r");
  // The list shows 14 fields, on rows 9 to 22. Thirteen Downs reach F14 on row 22, and the
  // fourteenth scrolls, leaving F2 at the top and F15 at the bottom.
  for (int i = 0; i < 14; ++i) m.console.Ext(kDown);
  RunUntilKeysRunOut(m);
  EXPECT_EQ(m.console.Text(9, 24, 3), "F2 ");
  EXPECT_EQ(m.console.Text(22, 24, 3), "F15");
  EXPECT_EQ(m.ctx.video.cursor_row, 22);

  Machine back;
  WriteMany(back, 15);
  back.console.Keys("MANY\r\r");
  for (int i = 0; i < 14; ++i) back.console.Ext(kDown);
  // From F15 on row 22, thirteen Ups reach F2 on row 9 and the fourteenth scrolls F1 back in.
  for (int i = 0; i < 14; ++i) back.console.Ext(kUp);
  RunUntilKeysRunOut(back);
  EXPECT_EQ(back.console.Text(9, 24, 3), "F1 ");
  EXPECT_EQ(back.ctx.video.cursor_row, 9);
  // A further Down at the end changes nothing.
  Machine last;
  WriteMany(last, 3);
  // F3 is on row 11 after two Downs; the other two must leave the cursor there.
  last.console.Keys("MANY\r\r").Ext(kDown).Ext(kDown).Ext(kDown).Ext(kDown);
  RunUntilKeysRunOut(last);
  EXPECT_EQ(last.ctx.video.cursor_row, 11);
}

TEST(ReportSelection, PageDownNeverLeavesTheCursorPastTheLastField) {
  Machine m;
  WriteMany(m, 20);
  m.console.Keys("MANY\r\r");
  for (int i = 0; i < 13; ++i) m.console.Ext(kDown);  // row 14: F14
  m.console.Ext(kPgDn).Ext(kRight);                   // top F12: F20 is on row 9
  RunUntilKeysRunOut(m);
  // Right opens the field under the cursor, so the heading tells where it was. With F12 at the
  // top, the fourteenth row would stand for F25, which does not exist, so the cursor has to move
  // up to F20.
  EXPECT_EQ(m.console.Text(4, 10, 13), "F20    FIELD ");
}

TEST(ReportSelection, EndAndHome) {
  Machine m;
  WriteMany(m, 30);
  m.console.Keys("MANY\r\r").Ext(kEnd);
  RunUntilKeysRunOut(m);
  // The last full page of 14 out of 30 fields starts at 30 - 14 + 1 = 17.
  EXPECT_EQ(m.console.Text(9, 24, 3), "F17");
  EXPECT_EQ(m.console.Text(22, 24, 3), "F30");
  EXPECT_EQ(m.ctx.video.cursor_row, 22);
  Machine h;
  WriteMany(h, 30);
  h.console.Keys("MANY\r\r").Ext(kEnd).Ext(kHome);
  RunUntilKeysRunOut(h);
  EXPECT_EQ(h.console.Text(9, 24, 3), "F1 ");
  EXPECT_EQ(h.ctx.video.cursor_row, 9);
}

TEST(ReportSelection, ReturnOnTheListClosesTheFilesAndClearsTheName) {
  Machine m;
  WritePay(m);
  // The third Return is pressed on the field list and leaves it.
  m.console.Keys("PAY\r\r\r");
  RunUntilKeysRunOut(m);
  // A key length of 0 is taken as the sign that the channel holds no file.
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
  EXPECT_EQ(m.ctx.engine.KeyLength(kSystemChannel), 0);
  EXPECT_EQ(m.console.Text(9, 20, 14), "Report Name  :");
  // A cleared name shows as eight filler characters, which tells it from a name that was kept.
  EXPECT_EQ(m.console.Text(9, 36, 8), std::string(8, m.ctx.keys.First(KeyRole::kFiller)));
}

TEST(ReportSelection, NoFieldsDefined) {
  Machine m;
  WriteReport(m, "EMPTY", Header("NOTHING", "", ""), {});
  m.console.Keys("EMPTY\r\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(25, "No fields defined"));
  // The processing file was opened before the fields were loaded, so the way out for an empty list
  // has to close it.
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
  EXPECT_EQ(m.console.Text(9, 36, 8), std::string(8, m.ctx.keys.First(KeyRole::kFiller)));
}

// A definition file cut short says so, whatever is left of it, and the
// name is asked for again; the same file whole is worked on.
TEST(ReportSelection, ACutShortDefinitionFileIsReportedAsDamaged) {
  const std::string whole = testing::ReportDefinitionBytes(
      Header("STAFF", "", ""), {{1, Field("A", "", 1)}, {2, Field("B", "", 2)}});
  // The whole file has 16 records: an unused one, the header, twelve of position table and two
  // fields. The cuts leave nothing, 2 records, a last record 10 bytes short, and 15 whole records
  // whose table still points to record 16.
  const std::pair<const char*, std::string> files[] = {
      {"empty", ""},
      {"header only", whole.substr(0, 2 * kReportRecordLength)},
      {"a record cut", whole.substr(0, whole.size() - 10)},
      {"the last field's record missing", whole.substr(0, whole.size() - kReportRecordLength)},
  };
  for (const auto& [what, bytes] : files) {
    Machine m;
    WriteReport(m, "CUT", Header("STAFF", "", ""), {});
    // WriteReport has supplied the layout that FindReport needs; only the definition file is
    // replaced by the cut one.
    m.dir.Write("DATA/CUT.RD", bytes);
    m.console.Keys("CUT\r\r");
    RunUntilKeysRunOut(m);
    // This message comes after the proceed question, so FindReport has to let even the empty file
    // through.
    EXPECT_TRUE(m.console.Showed(24, "Report definition file CUT.RD is damaged")) << what;
    // A cut file must not pass for a report that simply has no fields.
    EXPECT_FALSE(m.console.Showed(25, "No fields defined")) << what;
    EXPECT_FALSE(m.dir.Exists("DATA/CUT.RV")) << what;  // nothing was opened or made
  }
  Machine m;
  WriteReport(m, "WHOLE", Header("STAFF", "", ""), {{1, Field("A", "", 1)}});
  m.console.Keys("WHOLE\r\r");
  RunUntilKeysRunOut(m);
  EXPECT_FALSE(m.console.Showed(24, "is damaged"));
}

TEST(ReportSelection, AProcessingFileThatCannotBeCreated) {
  Machine m;
  WritePay(m);
  // A directory with the processing file's name stands in the way, so the create fails and
  // OpenFiles returns false.
  std::filesystem::create_directories(m.dir.path() + "/DATA/PAY.RV");
  m.console.Keys("PAY\r\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(25, "Unable to open process file"));
  // DEMO.SY was opened before the create was tried, so it must have been closed again.
  EXPECT_EQ(m.ctx.engine.KeyLength(kSystemChannel), 0);
  // Back at the report name, which is kept.
  EXPECT_EQ(m.console.Text(9, 36, 3), "PAY");
}

TEST(ReportSelection, ASystemNameThatCannotNameASystemFile) {
  Machine m;
  // The system name has dots and a backslash, which cannot be part of a system file's name, so
  // OpenFiles reports a failed open.
  WriteReport(m, "ODD", Header("ODD", "..\\X", ""), {{1, Field("A", "A", 1)}});
  m.console.Keys("ODD\r\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(24, "ISAM ERROR - Error in opening file"));
  // The system file is dealt with first, so the fault comes before a processing file is created.
  EXPECT_FALSE(m.dir.Exists("DATA/ODD.RV"));
}

TEST(ReportSelection, PrintFromTheProceedQuestionKeepsTheName) {
  Machine m;
  WritePay(m);
  // P answers the proceed question; the S and the last Return belong to the print.
  m.console.Keys("PAY\r").Keys("P\r").Keys("S\r").Keys("\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(3, "REPORT PROCESSING PRINT"));
  EXPECT_EQ(m.console.Text(9, 20, 14), "Report Name  :");
  EXPECT_EQ(m.console.Text(9, 36, 3), "PAY");
  EXPECT_EQ(m.ctx.engine.KeyLength(kProcessChannel), 0);
  EXPECT_EQ(m.ctx.keyboard.clock_row, 2);
}

// Another station (a second process) has the report's fields open: this
// one is refused at "Proceed" and goes back to the name, touching nothing;
// a print only reads and goes ahead.
TEST(ReportSelection, AReportOpenAtAnotherStationIsRefused) {
  Machine m;
  WritePay(m);
  // The lock file is the one Run asks for when PAY is edited, and it stays held until the end of
  // the test.
  morvan::testing::LockHolder other(m.files, "DATA\\PAY.RLK");
  m.console.Keys("PAY\r").Keys("Y\r");
  // After the refusal the name is still there, so Return alone accepts it and P then asks for a
  // print.
  m.console.Keys("\r").Keys("P\r").Keys("S\r").Keys("\r");
  RunUntilKeysRunOut(m);
  EXPECT_TRUE(m.console.Showed(25, "Report PAY is in use at another station"));
  EXPECT_FALSE(m.console.Showed(8, "FIELD NAME"));
  // The print goes through OpenFiles as well and may create the file, so the check is that no
  // statement was stored.
  EXPECT_TRUE(StoredKeys(m, "PAY").empty());
  EXPECT_TRUE(m.console.Showed(3, "REPORT PROCESSING PRINT"));
}

}  // namespace
}  // namespace morvan::rptproc
