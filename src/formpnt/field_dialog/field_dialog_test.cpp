/*
 * Drives the whole painter with queued keystrokes and judges the field dialog by what it leaves
 * behind: text on the console, the slots and lines of the screen definition, and the records of
 * the field file. A test queues its keys on a PainterMachine first and RunEditor then uses them in
 * one run, so the checks see the state after the last key. Showed finds messages that have since
 * been wiped, while Row gives what still stands on the screen. Tests that need a different
 * starting state build a second machine beside the fixture's own.
 */
#include "formpnt/field_dialog/field_dialog.h"

#include <gtest/gtest.h>

#include "formpnt/files/field_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/painter/editor.h"
#include "formpnt/system_index.h"
#include "formpnt/testing/painter_test_fixture.h"
#include "keyed/trum_call.h"
#include "toolkit/dictionary.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

// Lets placeholder constants and plain characters be mixed in one expected string.
std::string Chars(std::initializer_list<char> chars) {
  return std::string(chars);
}

class FieldDialogTest : public ::testing::Test {
 protected:
  FieldDialogTest() : state(m.ctx()) {
    state.screen_name = "TEST";
    state.def.system_name = "DEMO";
    OpenReservedWords(state);
  }
  void Paint() {
    m.Run([&] { RunEditor(state); });
  }
  // Places a dictionary field at the cursor with the default answers.
  void Place(const std::string& name) { m.Keys(kCtrlF).Keys(name + "\r").Keys("\r\r\r\r"); }
  // Counts from column 1, so the cursor must be there: MoveTo(75) presses the right key 74 times.
  void MoveTo(int col) {
    for (int c = 1; c < col; ++c) m.Ext(kRight);
  }
  // Opens the file without a fresh header, which would overwrite the one being tested, and closes
  // it so that channel 9 is free for the next call. A record that was never written reads as
  // status 0.
  FieldRecord Record(int record) {
    FieldFile file(m.ctx(), 9);
    file.Open("DATA\\TEST.WFD", false);
    FieldRecord r = file.Read(record);
    file.Close();
    return r;
  }
  bool InDictionary(const std::string& key) {
    const int channel = 9;
    // EXPECT, not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns bool.
    EXPECT_EQ(OpenIndex(m.ctx(), channel, "DATA\\DEMO.SY"), TrumStatus::kDone);
    const bool found = keyed::TrumCall(m.ctx().trum, m.ctx().engine, TrumOperation::kFindKey,
                                       channel, key) == TrumStatus::kDone;
    CloseIndex(m.ctx(), channel);
    return found;
  }
  // Must stay declared before state: the constructor hands m.ctx() to state, and members are built
  // in the order of their declaration.
  PainterMachine m;
  FormpntState state;
};

// Follows a numeric and a date field from the dictionary into the screen lines, the slots and the
// field file.
TEST_F(FieldDialogTest, PlacesDictionaryFieldsWithTheirPlaceholders) {
  Place("AMOUNT");
  // Key 71 takes the cursor to row 1, column 1, which is why the two downs around it end in row 2
  // and not in row 3.
  m.Ext(kDown).Ext(71).Ext(kDown);
  Place("HIRED");
  Paint();
  EXPECT_TRUE(
      m.console.Showed(19, "Field: AMOUNT      File: ORDERS      Description: AMOUNT description"));
  EXPECT_TRUE(m.console.Showed(24, "Continue, Next field or Re-enter (C/N/R)"));
  // Width 6 with 2 decimals: the start character, two fills, the point and two fills, then an
  // untouched space.
  EXPECT_EQ(state.def.lines[1].substr(0, 7),
            Chars({kStart, kFill, kFill, kPoint, kFill, kFill, ' '}));
  EXPECT_EQ(state.def.lines[2].substr(0, 9), std::string(1, kStart) + std::string(7, kFill) + " ");
  // The slot holds row, column, display width, type, two colour flags, decimals and record number.
  // Records begin at 2 because record 1 is the header, so slot 1 points to record 2 and slot 2 to
  // record 3.
  EXPECT_EQ(state.def.slots[1], (FieldSlot{1, 1, 6, "NU", 'N', 'N', 2, 2}));
  EXPECT_EQ(state.def.slots[2], (FieldSlot{2, 1, 8, "DA", 'N', 'N', 0, 3}));
  EXPECT_EQ(state.def.field_count, 2);
  EXPECT_EQ(state.def.last_field_number, 2);
  // The dialog is gone: the screen is shown again.
  EXPECT_EQ(m.Row(19).substr(0, 10), std::string(10, ' '));

  FieldRecord amount = Record(2);
  EXPECT_EQ(amount.status, 1);
  EXPECT_EQ(amount.name, "AMOUNT");
  EXPECT_EQ(amount.source_file, "ORDERS");
  EXPECT_EQ(amount.sequence, 1);
  // Agrees with TypeSuffix for NU, width 6, 2 decimals: the decimals rule out "%", and 6 is below
  // 7.
  EXPECT_EQ(amount.type_suffix, '!');
  EXPECT_EQ(amount.right_justify, 'N');
  EXPECT_EQ(amount.edit, 'Y');
  EXPECT_EQ(amount.always_y, 'Y');
  EXPECT_EQ(amount.field_number, 1);
  // A date takes 8 columns on the screen although its record keeps a width of 10, so the two
  // widths must not be interchanged.
  EXPECT_EQ(Record(3).display_width, 8);
  EXPECT_EQ(Record(3).width, 10);
}

// Covers the three refusals: past the line's end, on top of text, and across another field. None
// of them may leave a slot or a character behind.
TEST_F(FieldDialogTest, FieldsThatDoNotFitAreRefused) {
  MoveTo(75);
  // Columns 75 to 82 would be needed, two more than the line has. The dialog stays open after the
  // refusal, hence the escape that follows.
  m.Keys(kCtrlF).Keys("WIDE\r\r");  // width 8 at column 75
  m.Keys(kEsc);
  m.Ext(71).Ext(kDown);
  m.Keys("ab").Ext(71).Ext(kDown);
  m.Keys(kCtrlF);  // on text: refused at once
  Paint();
  EXPECT_TRUE(m.console.Showed(25, "Field width will exceed current line"));
  // Row is enough here because this is the last message of the run and still stands.
  EXPECT_NE(m.Row(25).find("Definition will overwrite existing information"), std::string::npos);
  EXPECT_EQ(state.def.CountFields(), 0);
  EXPECT_EQ(state.def.lines[1], std::string(80, ' '));

  PainterMachine again;
  FormpntState s(again.ctx());
  s.screen_name = "TEST";
  s.def.system_name = "DEMO";
  // The foreign characters are in columns 4 and 5. The cursor's own column is blank, so the dialog
  // opens, and the overlap shows only when columns 1 to 8 are claimed.
  s.def.lines[1] = ScreenLine("   \xB2\xB0");
  again.Keys(kCtrlF).Keys("WIDE\r\r").Keys(kEsc);  // would cover another field
  again.Run([&] { RunEditor(s); });
  EXPECT_TRUE(again.console.Showed(25, "Field will overwrite existing information"));
  EXPECT_EQ(s.def.CountFields(), 0);
}

// An unknown name is defined inside the dialog, stored under the file TMPFLD, and then placed like
// any other field.
TEST_F(FieldDialogTest, ANewFieldIsAddedToTheDictionaryWithItsCrossReference) {
  m.Keys(kCtrlF).Keys("NEWFLD\r");
  m.Keys("\r");           // Continue
  m.Keys("New field\r");  // description
  m.Keys("NU\r7\r2\r");   // type, width, decimals
  m.Keys("\r");           // not an array
  // The first return accepts the name again and the other four are the default answers that Place
  // also gives.
  m.Keys("\r\r\r\r\r");   // back at the name: now in the dictionary; place it
  Paint();
  EXPECT_TRUE(m.console.Showed(25, "Field not defined. To enter details use (C)ontinue"));
  EXPECT_TRUE(m.console.Showed(19, "File: TMPFLD"));
  EXPECT_TRUE(m.console.Showed(20, "Right Justify: Y"));
  EXPECT_TRUE(m.console.Showed(
      25, "Field details added to system definition. Field now available for use"));
  FieldDefinition added;
  ASSERT_EQ(OpenIndex(m.ctx(), 9, "DATA\\DEMO.SY"), TrumStatus::kDone);
  ASSERT_EQ(FindField(m.ctx(), 9, "NEWFLD", "TMPFLD", added), FieldMatch::kExact);
  CloseIndex(m.ctx(), 9);
  EXPECT_EQ(added.description, "New field");
  EXPECT_EQ(added.type, "NU");
  EXPECT_EQ(added.width, 7);
  EXPECT_EQ(added.decimals, 2);
  EXPECT_EQ(added.right_justify, 'N');
  EXPECT_EQ(added.display_width, 7);
  // Width 7 is the first that is no longer below 7, so the suffix turns from "!" to "#".
  EXPECT_EQ(added.type_suffix, '#');
  // The entry alone is not enough: the dictionary also needs the key that leads from the file to
  // the field.
  EXPECT_TRUE(InDictionary(EncodeCrossReference({"TMPFLD", "NEWFLD"})));
  // Width 7 with 2 decimals leaves four characters before the point: the start and three fills.
  EXPECT_EQ(state.def.lines[1].substr(0, 7),
            Chars({kStart, kFill, kFill, kFill, kPoint, kFill, kFill}));
}

// Stops the same dialog at four different places and compares row 20, where a number is
// right-aligned in five columns and a value not yet given leaves them blank.
TEST_F(FieldDialogTest, NumbersOfANewFieldAreShownOnceInOneForm) {
  // Row 20 from "Width:" to the decimals value, where the dialog waits last.
  struct Case {
    const char* keys;
    const char* row20;
  } cases[] = {
      {"NU\r8\r", "Width:    8 Decimals:"},                 // at the decimals
      {"NU\r8\r2\r\r", "Width:    8 Decimals:    2 "},      // added, back at the name
      {"AN\r\x1b\x1b\x1b", "Width:      Decimals:     "},   // escaped from the width
      {"NU\r12\r\x1b\x1b", "Width:   12 Decimals:    0 "},  // escaped from the decimals
  };
  // A new machine for each case, because the second one adds NEWFLD to the dictionary and later
  // cases would then find it there.
  for (const Case& c : cases) {
    PainterMachine machine;
    FormpntState s(machine.ctx());
    s.screen_name = "TEST";
    s.def.system_name = "DEMO";
    OpenReservedWords(s);
    machine.Keys(kCtrlF).Keys("NEWFLD\r").Keys("\r").Keys("New field\r").Keys(c.keys);
    machine.Run([&] { RunEditor(s); });
    // Offset 14 is column 15, where "Width:" begins. The keys are printed on failure to tell the
    // cases apart.
    EXPECT_EQ(machine.Row(20).substr(14, std::string(c.row20).size()), c.row20) << c.keys;
  }
}

// The cross-reference key is planted beforehand, so the dialog's own write of it fails as a
// duplicate. The field entry must then be missing as well, or the dictionary would hold half a
// field.
TEST_F(FieldDialogTest, AFailedCrossReferenceWriteAddsNothing) {
  {
    ASSERT_EQ(OpenIndex(m.ctx(), 9, "DATA\\DEMO.SY"), TrumStatus::kDone);
    ASSERT_EQ(keyed::TrumCall(m.ctx().trum, m.ctx().engine, TrumOperation::kAddKey, 9,
                              EncodeCrossReference({"TMPFLD", "NEWFLD"})),
              TrumStatus::kDone);
    CloseIndex(m.ctx(), 9);
  }
  m.Keys(kCtrlF).Keys("NEWFLD\r\r").Keys("x\r").Keys("AN\r5\r\r\r").Keys(kEsc);
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "ISAM ERROR - Key already on file for write key request"));
  EXPECT_FALSE(m.console.Showed(25, "Field details added"));
  FieldDefinition f;
  ASSERT_EQ(OpenIndex(m.ctx(), 9, "DATA\\DEMO.SY"), TrumStatus::kDone);
  // The planted key is still in the index, but the field itself must not be found.
  EXPECT_EQ(FindField(m.ctx(), 9, "NEWFLD", "TMPFLD", f), FieldMatch::kNotFound);
  CloseIndex(m.ctx(), 9);
  EXPECT_TRUE(state.painting);  // the dialog went on
}

// A refused name leads back to the name prompt, so the next one is typed without opening the
// dialog again.
TEST_F(FieldDialogTest, NameChecks) {
  m.Keys(kCtrlF).Keys("1ABC\r");
  m.Keys("DATE\r");      // reserved
  m.Keys("TOTALS12\r");  // clashes with the array TOTALS
  // An unknown name that passes the checks gets the question with "List fields" in it; R returns
  // to the name, where escape leaves the dialog.
  m.Keys("NEWX\r").Keys("R\r");
  m.Keys(kEsc);
  Paint();
  EXPECT_TRUE(m.console.Showed(25, "First character cannot be a number"));
  EXPECT_TRUE(m.console.Showed(25, "Field name entered is a reserved word"));
  EXPECT_TRUE(
      m.console.Showed(25, "Field name entered will clash with a field defined as an array"));
  EXPECT_TRUE(m.console.Showed(24, "Continue, Next field, List fields or Re-enter (C/N/L/R)"));
  EXPECT_EQ(state.def.CountFields(), 0);
}

// Next field works from a name that does not exist: HA sorts before HIRED, so that is shown first.
TEST_F(FieldDialogTest, NextFieldWalksTheDictionary) {
  m.Keys(kCtrlF).Keys("HA\r").Keys("N\r");  // not found: next is HIRED
  m.Keys("N\r");                            // and then NAME
  m.Keys("\r\r\r\r");
  Paint();
  EXPECT_TRUE(m.console.Showed(19, "Field: HIRED"));
  // NAME sits in the first free record, since HIRED was only looked at and took none.
  EXPECT_EQ(Record(2).name, "NAME");
}

// Each refused answer repeats its question, so the keys run through all refusals in one dialog. 0
// switches from the element number to a field name, where empty input and 9X are refused before
// INDEX is taken.
TEST_F(FieldDialogTest, ElementNumbersFitTheFieldFile) {
  m.Keys(kCtrlF).Keys("TOTALS\r\r");
  m.Keys("300\r");  // above the byte
  m.Keys("-1\r");
  m.Keys("0\r");  // a field name instead
  m.Keys("\r");   // empty
  m.Keys("9X\r");
  m.Keys("INDEX\r\r\r\r");
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "Enter element no. 1 to 999 or 0 to use a field name"));
  EXPECT_TRUE(m.console.Showed(25, "Defined array is only 255"));
  EXPECT_TRUE(m.console.Showed(25, "Range is 1 to 255"));
  EXPECT_TRUE(m.console.Showed(25, "You must enter a field name"));
  EXPECT_TRUE(m.console.Showed(25, "First letter of field name cannot be a number"));
  FieldRecord r = Record(2);
  EXPECT_EQ(r.array, 'Y');
  // Element 0 marks that the index comes from the field named in element_field.
  EXPECT_EQ(r.element, 0);
  EXPECT_EQ(r.element_field, "INDEX");

  PainterMachine again;
  FormpntState s(again.ctx());
  s.screen_name = "TEST";
  s.def.system_name = "DEMO";
  // 255 is the largest number a byte holds and must still be accepted, where 300 was not.
  again.Keys(kCtrlF).Keys("TOTALS\r\r255\r\r\r\r");
  again.Run([&] { RunEditor(s); });
  FieldFile file(again.ctx(), 9);
  file.Open("DATA\\TEST.WFD", false);
  EXPECT_EQ(file.Read(2).element, 255);
}

// WIDE covers 8 columns and SHORT only 3, so columns 4 to 8 must be blanked. The field keeps its
// slot, record and number, as the counters at the end show.
TEST_F(FieldDialogTest, ChangingAPlacedFieldLeavesNoOrphanCharacters) {
  Place("WIDE");
  m.Keys(kCtrlF).Keys("SHORT\r").Keys("\r\r\r\r");
  Paint();
  EXPECT_EQ(state.def.lines[1].substr(0, 9), Chars({kStart, kFill, kFill}) + std::string(6, ' '));
  EXPECT_EQ(state.def.CountFields(), 1);
  EXPECT_EQ(state.def.slots[1].display_width, 3);
  EXPECT_EQ(state.def.slots[1].record, 2);
  EXPECT_EQ(Record(2).name, "SHORT");
  EXPECT_EQ(state.def.last_field_number, 1);
}

// Escape after the dialog has opened on a placed field must leave slot 1 exactly as Place made it.
TEST_F(FieldDialogTest, EscapeWhileChangingKeepsTheFieldAsItWas) {
  Place("WIDE");
  m.Keys(kCtrlF).Keys(kEsc);
  Paint();
  EXPECT_EQ(state.def.slots[1], (FieldSlot{1, 1, 8, "AN", 'N', 'N', 0, 2}));
  EXPECT_TRUE(m.console.Showed(19, "Field: WIDE"));
}

// Memo fields ask for a width and a number of rows, and take a block of the screen.
TEST_F(FieldDialogTest, MemoFields) {
  MoveTo(75);
  m.Keys(kCtrlF).Keys("NOTES\r\r").Keys("20\r").Keys(kEsc);  // would pass column 80
  m.Ext(71);
  // 20 is the width; 30 rows are refused by the range 1 to 23, and 3 are taken.
  m.Keys(kCtrlF).Keys("NOTES\r\r").Keys("20\r").Keys("30\r").Keys("3\r\r\r\r");
  Paint();
  EXPECT_TRUE(m.console.Showed(25, "Field width will exceed current line"));
  EXPECT_TRUE(m.console.Showed(24, "Enter no. of rows this memo field will occupy, 1-23"));
  EXPECT_TRUE(m.console.Showed(25, "Range is 1-23"));
  EXPECT_EQ(state.def.slots[1], (FieldSlot{1, 1, 20, "MO", 'N', 'N', 3, 2}));
  // Row 3 is the memo's last. It holds fills from its first column on, with no start character.
  EXPECT_EQ(m.Row(3).substr(0, 21), std::string(20, kFill) + " ");

  PainterMachine fox;
  // With dialect F memo fields are refused, and escape leaves the dialog.
  fox.ctx().config.dialect = "F";
  FormpntState s(fox.ctx());
  s.screen_name = "TEST";
  s.def.system_name = "DEMO";
  fox.Keys(kCtrlF).Keys("NOTES\r\r").Keys(kEsc);
  fox.Run([&] { RunEditor(s); });
  EXPECT_TRUE(fox.console.Showed(25, "Sorry, Unable to handle memo fields on screens"));

  // A memo field is never an array, whatever its dictionary entry says.
  PainterMachine arrays;
  // An entry that claims to be both memo and array: the element question must not come, and the
  // record must say N and 0.
  FieldDefinition memo = DictField("REMARKS", "ORDERS", "MO", 10);
  memo.array = 'Y';
  memo.max_elements = 5;
  MakeSystem(arrays.ctx(), "MEMOS", "Memo arrays", {memo});
  FormpntState a(arrays.ctx());
  a.screen_name = "TEST";
  a.def.system_name = "MEMOS";
  arrays.Keys(kCtrlF).Keys("REMARKS\r\r").Keys("10\r").Keys("2\r\r\r\r");
  arrays.Run([&] { RunEditor(a); });
  EXPECT_FALSE(arrays.console.Showed(24, "Enter element no."));
  EXPECT_EQ(a.def.slots[1], (FieldSlot{1, 1, 10, "MO", 'N', 'N', 2, 2}));
  FieldFile file(arrays.ctx(), 9);
  file.Open("DATA\\TEST.WFD", false);
  EXPECT_EQ(file.Read(2).array, 'N');
  EXPECT_EQ(file.Read(2).element, 0);
}

// With auto sequence off, the number typed is also the slot the field goes into. 0 is out of range
// and a second 7 is a duplicate, so both are asked again.
TEST_F(FieldDialogTest, SequenceNumbersWithAutoSequenceOff) {
  state.def.auto_sequence = 0;
  m.Keys(kCtrlF).Keys("NAME\r\r").Keys("0\r").Keys("7\r\r\r\r");
  m.Ext(kDown);
  m.Keys(kCtrlF).Keys("WIDE\r\r").Keys("7\r").Keys("8\r\r\r\r");
  m.Ext(kUp);
  m.Keys(kCtrlF).Keys("\r\r").Keys("\r\r\r\r");  // changed in place, keeping its number
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "Auto sequence is off. Enter sequence no. 1-100"));
  EXPECT_TRUE(m.console.Showed(25, "Range is 1-100"));
  EXPECT_TRUE(m.console.Showed(25, "Sequence number already in use"));
  EXPECT_EQ(state.def.slots[7].row, 1);
  EXPECT_EQ(state.def.slots[8].row, 2);
  EXPECT_EQ(Record(2).sequence, 7);
}

// Cancelling must clear the slot, the characters on the line and the record in the field file
// together.
TEST_F(FieldDialogTest, CancelReleasesTheRecord) {
  Place("NAME");
  m.Keys(kCtrlC).Keys("y\r");
  m.Ext(kRight).Keys(kCtrlC);  // no field here: a beep
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "Please confirm cancellation of field NAME (N/Y)"));
  EXPECT_EQ(state.def.CountFields(), 0);
  EXPECT_EQ(state.def.lines[1], std::string(80, ' '));
  EXPECT_EQ(Record(2).status, 0);
  FieldFile file(m.ctx(), 9);
  file.Open("DATA\\TEST.WFD", false);
  // Placing raised the highest record to 2; releasing made record 2 the head of the free chain and
  // brought the number in use back to 0.
  EXPECT_EQ(file.ReadHeader(), (FieldFileHeader{2, 2, 0, 105}));
}

TEST_F(FieldDialogTest, NoMoreThanOneHundredFields) {
  // Only the number of used slots matters here, so fields may share a place. Records run from 2 to
  // 101, after the header.
  for (int s = 1; s <= 100; ++s)
    state.def.slots[static_cast<size_t>(s)] =
        FieldSlot{s % 23 + 1, 40, 1, "AN", 'N', 'N', 0, s + 1};
  m.Keys(kCtrlF);
  Paint();
  EXPECT_NE(m.Row(25).find("No more field definitions allowed"), std::string::npos);
}

// The fault must end the painting and bring back the files as they were before it.
TEST_F(FieldDialogTest, ACorruptFieldFileEndsThePaintingAndUndoesIt) {
  // One record of zeros is a header with maximum 0, which Allocate refuses before it writes
  // anything.
  m.ctx().files.WriteWholeFile("DATA\\TEST.FD", std::string(73, '\0'));  // maximum 0
  state.existed = true;
  m.ctx().files.WriteWholeFile("DATA\\TEST.SD", "old screen");
  // Comes after the old screen is written, since the backup has to hold that text for the undo to
  // restore.
  MakeBackups(m.ctx(), "TEST");
  m.ctx().files.WriteWholeFile("DATA\\TEST.bfd", std::string(73, '\0'));
  Place("NAME");
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "CORRUPTION of header record on file FIELD DEFINITIONS"));
  EXPECT_NE(m.Row(24).find("Press E to end program"), std::string::npos);
  EXPECT_FALSE(state.painting);
  EXPECT_EQ(m.Read("TEST.SD"), "old screen");
  EXPECT_FALSE(m.Exists("TEST.bsd"));
}

}  // namespace
}  // namespace morvan::formpnt
