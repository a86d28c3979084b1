/*
 * Drives FieldEntry with scripted keys on a simulated console and checks the answer, the screen,
 * the beeps and the way the entry ended. Keys are queued before the call, because FieldEntry runs
 * until one of them ends the entry. Edit fills the request, runs it and leaves the full result in
 * r; tests that need further settings call Request, change f and call FieldEntry themselves.
 * Console, context and beep count live on within one test, so later steps see what earlier ones
 * left and beeps are compared with a count taken beforehand.
 */
#include "toolkit/field_entry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "platform/run_time_error.h"
#include "tests/support/session_machine.h"
#include "toolkit/colours.h"
#include "toolkit/day_numbers.h"
#include "toolkit/show_message.h"

namespace morvan {
namespace {

using testing::Ext;

// The member order matters: keys is a reference into m, so m has to be constructed first.
class FieldEntryTest : public ::testing::Test {
 protected:
  testing::SessionMachine m;
  FieldRequest f;
  FieldResult r;
  platform::FakeConsole& keys = m.console;

  // Starts from a fresh FieldRequest, so settings such as decimals, list_keys or date_value must
  // be assigned after this call or they are lost. Mode and type are plain numbers so that a test
  // can pass modes outside the enum, such as 0 and 4.
  void Request(int mode, int type, int width, const std::string& value, int max_length = 0) {
    f = FieldRequest{};
    f.mode = static_cast<FieldMode>(mode);
    f.row = 10;
    f.column = 20;
    f.type = static_cast<FieldType>(type);
    f.width = width;
    f.max_length = max_length;
    f.default_value = value;
  }
  std::string Edit(int type, int width, const std::string& value, int max_length = 0) {
    Request(1, type, width, value, max_length);
    r = FieldEntry(m.ctx, f);
    return r.answer;
  }
  // The field as the screen showed it at the last key wait.
  std::string LastShown(int length) const {
    // Index 18 is screen column 19, the cell before the field at column 20, so the text begins
    // with the opening marker.
    return m.console.snapshots.back().Row(10).substr(18, static_cast<size_t>(length));
  }
};

TEST_F(FieldEntryTest, TypingReplacesTheDefault) {
  keys.Keys("AB\r");
  EXPECT_EQ(Edit(1, 10, "HELLO"), "AB");
  EXPECT_FALSE(r.Escaped());
  EXPECT_EQ(r.last_key, "\r");
  // Twelve cells from column 19 cover both marker cells and the ten of the field: after the entry
  // the brackets and the filler have become spaces.
  EXPECT_EQ(m.console.Text(10, 19, 12), " AB         ");
  // The rest of the default vanished as soon as the first character was typed.
  EXPECT_EQ(LastShown(12), std::string("[AB") + std::string(8, '\xFA') + "]");
}

TEST_F(FieldEntryTest, MovingFirstKeepsTheDefault) {
  // A cursor move before the first typed character turns replacing into editing: Right goes to the
  // E, and X overwrites only that letter.
  keys.Ext(testing::kRight).Keys("X\r");
  EXPECT_EQ(Edit(1, 10, "HELLO"), "HXLLO");
  keys.Key("\x01").Keys("J\r");  // Ctrl+A on the first character counts as a move
  EXPECT_EQ(Edit(1, 10, "HELLO"), "JELLO");
}

TEST_F(FieldEntryTest, EditingShowsMarkersAndFiller) {
  keys.Keys("\r");
  Edit(1, 8, "ABC");
  // The front snapshot is the first key wait, before Enter is handled. Its ten characters are
  // eight field cells and two markers.
  const auto& shown = m.console.snapshots.front().Row(10);
  EXPECT_EQ(shown.substr(18, 10), std::string("[ABC") + std::string(5, '\xFA') + "]");
  EXPECT_EQ(m.console.Text(10, 19, 10), " ABC      ");
}

TEST_F(FieldEntryTest, EscapeKeysGiveTheDefaultBack) {
  // Scan 0 stands for the Escape character itself, the other value for an extended key. Both must
  // discard the typed ZZ and put the default back on the screen too.
  for (int scan : {0, testing::kUp}) {
    if (scan == 0)
      keys.Keys("ZZ\x1b");
    else
      keys.Keys("ZZ").Ext(scan);
    EXPECT_EQ(Edit(1, 10, "HELLO"), "HELLO");
    EXPECT_TRUE(r.Escaped());
    EXPECT_EQ(m.console.Text(10, 20, 5), "HELLO");
  }
}

TEST_F(FieldEntryTest, DownAcceptsAndStartAgainRestoresTheDefault) {
  // Down accepts what was typed, unlike Up, which counts as an escape key.
  keys.Keys("XY").Ext(testing::kDown);
  EXPECT_EQ(Edit(1, 10, "HELLO"), "XY");
  EXPECT_EQ(r.last_key, "P");
  keys.Keys("XY\x15\r");  // Ctrl+U
  EXPECT_EQ(Edit(1, 10, "HELLO"), "HELLO");
}

TEST_F(FieldEntryTest, InsertAndOverwrite) {
  // Right puts the cursor on the C, so in insert mode B goes in before it and ACD becomes ABCD.
  keys.Ext(testing::kRight).Ext(testing::kIns).Keys("B\r");
  EXPECT_EQ(Edit(1, 10, "ACD"), "ABCD");
  // Insert into a full buffer drops the last character with a beep.
  int beeps = m.console.beeps();
  // X pushes BCD one place to the right; only four characters fit, so the D is lost.
  keys.Ext(testing::kRight).Ext(testing::kIns).Keys("X\r");
  EXPECT_EQ(Edit(1, 4, "ABCD"), "AXBC");
  EXPECT_EQ(m.console.beeps(), beeps + 1);
}

TEST_F(FieldEntryTest, InsertModeShowsTheLargeCursor) {
  keys.Ext(testing::kRight).Ext(testing::kIns).Keys("\r");
  Edit(1, 10, "ABC");
  EXPECT_EQ(m.ctx.video.cursor_shape, (platform::CursorShape{1, 7}));
  m.console.SetColour(false);
  keys.Keys("\r");
  Edit(1, 10, "ABC");
  EXPECT_EQ(m.ctx.video.cursor_shape, (platform::CursorShape{11, 12}));
}

TEST_F(FieldEntryTest, FullFieldOverwritesTheLastCharacter) {
  // With max_length 0 the limit is the width of 3. The cursor stays on the last cell once the
  // field is full, so D replaces C.
  keys.Keys("ABCD\r");
  EXPECT_EQ(Edit(1, 3, ""), "ABD");
}

TEST_F(FieldEntryTest, WindowScrollsOverALongerValue) {
  // The value may hold six characters while the window shows three. G and H each replace the sixth
  // character, which gives ABCDEH, and the window has scrolled to the last three.
  keys.Keys("ABCDEFGH\r");
  EXPECT_EQ(Edit(1, 3, "", 6), "ABCDEH");
  EXPECT_EQ(LastShown(5), "[DEH]");
  keys.Ext(testing::kEnd).Ext(testing::kHome).Ext(testing::kRight).Keys("x\r");
  EXPECT_EQ(Edit(1, 3, "ABCDEF", 6), "AxCDEF");
  // In a full value End stands on the F, so four steps left reach the B. The window follows only
  // as far as needed, which makes B its first character.
  keys.Ext(testing::kEnd)
      .Ext(testing::kLeft)
      .Ext(testing::kLeft)
      .Ext(testing::kLeft)
      .Ext(testing::kLeft);
  keys.Keys("\r");
  Edit(1, 3, "ABCDEF", 6);
  EXPECT_EQ(LastShown(5), "[BCD]");
}

TEST_F(FieldEntryTest, BeyondTheMaximumLength) {
  int beeps = m.console.beeps();
  // Here the maximum of 3 is below the width of 8, so the cursor can stand behind the last
  // character. D and E are refused with a beep each and do not overwrite the C as they would in a
  // full window.
  keys.Keys("ABCDE\r");
  EXPECT_EQ(Edit(1, 8, "", 3), "ABC");
  EXPECT_EQ(m.console.beeps(), beeps + 2);
  keys.Keys("ABCDE\bX\r");  // Backspace takes the last character back
  EXPECT_EQ(Edit(1, 8, "", 3), "ABX");
  keys.Keys("ABC").Ext(testing::kRight).Keys("\r");  // Right is not allowed there
  EXPECT_EQ(Edit(1, 8, "", 3), "ABC");
}

TEST_F(FieldEntryTest, DeleteKeys) {
  // The steps share one value and one cursor, so their order matters. After Del the cursor stands
  // on the C, which is why Backspace then removes the A; Ctrl+Y erases from the cursor to the end.
  keys.Ext(testing::kRight).Ext(testing::kDel);               // ABCDE -> ACDE
  keys.Keys("\b");                                            // -> CDE
  keys.Ext(testing::kEnd).Ext(testing::kDel);                 // at the end: the last one -> CD
  keys.Keys("Z");                                             // typed after the text -> CDZ
  keys.Ext(testing::kHome).Ext(testing::kRight).Key("\x19");  // Ctrl+Y -> C
  keys.Keys("\r");
  EXPECT_EQ(Edit(1, 10, "ABCDE"), "C");
}

TEST_F(FieldEntryTest, TabMovesTenAndWraps) {
  // Tab goes from character 1 to 11, where x replaces K. The next Tab starts at 12, passes the end
  // and returns to the first character, where y replaces A.
  keys.Keys("\tx\ty\r");
  EXPECT_EQ(Edit(1, 12, "ABCDEFGHIJKL"), "yBCDEFGHIJxL");
}

TEST_F(FieldEntryTest, CharacterSetsAndCapitals) {
  int beeps = m.console.beeps();
  keys.Keys("ab-1\r");
  EXPECT_EQ(Edit(6, 10, ""), "AB1");
  keys.Keys("ab-1\r");
  EXPECT_EQ(Edit(7, 10, ""), "AB-1");
  keys.Keys("a1 b\r");
  EXPECT_EQ(Edit(3, 10, ""), "a b");
  // One beep is for the hyphen that type 6 refuses, the other for the digit that type 3 refuses.
  // Type 7 takes the hyphen silently.
  EXPECT_EQ(m.console.beeps(), beeps + 2);
}

TEST_F(FieldEntryTest, PrintableKeysAreNeverCommandKeys) {
  // "P" is the scan character of Down, "H" of Up, "K" of Left.
  keys.Keys("1P2H3K\r");
  EXPECT_EQ(Edit(2, 10, ""), "123");
  EXPECT_FALSE(r.Escaped());
  // The same must hold when the field is already full: P is refused and Enter still accepts 12.
  keys.Keys("12P\r");
  EXPECT_EQ(Edit(2, 10, "", 2), "12");
}

TEST_F(FieldEntryTest, PadFormat) {
  f.pad_format = "1*";
  keys.Keys("AB\r");
  Request(1, 1, 6, "");
  f.pad_format = "1*";
  // The answer is filled up to the width of 6 with the character after the 1. The same format on a
  // type 7 field, below, leaves the answer unpadded.
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.answer, "AB****");
  keys.Keys("AB\r");
  Request(1, 7, 6, "");
  f.pad_format = "1*";
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.answer, "AB");
}

TEST_F(FieldEntryTest, ListKeys) {
  // The two kinds of list key differ in what they return: Ctrl+L with list_keys gives the typed
  // AB, PgDn with list_allowed gives the default OLD.
  keys.Keys("AB\x0c");  // Ctrl+L
  Request(1, 1, 10, "OLD");
  f.list_keys = true;
  r = FieldEntry(m.ctx, f);
  EXPECT_TRUE(r.ListKey());
  EXPECT_EQ(r.answer, "AB");

  keys.Keys("AB").Ext(testing::kPgDn);
  Request(1, 1, 10, "OLD");
  f.list_allowed = true;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.ended, FieldEnd::kListRequest);
  EXPECT_EQ(r.answer, "OLD");

  int beeps = m.console.beeps();
  // With neither flag set both keys only beep, and the entry goes on until Enter.
  keys.Keys("AB").Ext(testing::kPgDn).Key("\x0c").Keys("\r");
  EXPECT_EQ(Edit(1, 10, "OLD"), "AB");
  EXPECT_NE(r.ended, FieldEnd::kListRequest);
  EXPECT_EQ(m.console.beeps(), beeps + 2);
}

TEST_F(FieldEntryTest, HelpLinesWhileEditing) {
  ShowMessageLines(m.ctx, "EARLIER", "");
  m.console.Sleep(1000);
  m.ctx.message.help1 = "TYPE A NAME";
  m.ctx.message.help2 = "ESC TO LEAVE";
  keys.Keys("\r");
  // The message had been up for 1000 of its 4000 milliseconds, so the help lines wait for the
  // other 3000.
  long long waited = m.Elapsed([&] { Edit(1, 10, "X"); });
  EXPECT_EQ(waited, 3000);  // the earlier message kept its four seconds
  EXPECT_NE(m.console.snapshots.back().Row(24).find("TYPE A NAME"), std::string::npos);
  EXPECT_NE(m.console.snapshots.back().Row(25).find("ESC TO LEAVE"), std::string::npos);
  EXPECT_EQ(m.console.Row(24), std::string(80, ' '));
  EXPECT_EQ(m.console.Row(25), std::string(80, ' '));
  // The help texts serve one entry only; a caller has to set them again before the next.
  EXPECT_TRUE(m.ctx.message.help1.empty());
  EXPECT_TRUE(m.ctx.message.help2.empty());
}

TEST_F(FieldEntryTest, ClockShownWhileEditing) {
  keys.Pause(2.5).Keys("\r");
  Edit(1, 10, "X");
  EXPECT_EQ(m.console.Text(2, 72, 8), "10:00:02");
  // Row 0 turns the clock off. The time is moved to 11:00 so that any redraw would show, yet the
  // old 10:00:02 must remain.
  m.ctx.keyboard.clock_row = 0;
  m.console.SetTime(11 * 3600);
  keys.Pause(2.5).Keys("\r");
  Edit(1, 10, "X");
  EXPECT_EQ(m.console.Text(2, 72, 8), "10:00:02");
}

TEST_F(FieldEntryTest, NumericAccepted) {
  keys.Keys("-1234\r");
  Edit(4, 5, "");
  EXPECT_EQ(r.numeric_value, -1234);
  EXPECT_EQ(m.console.Text(10, 19, 7), " -1234 ");
  // A trailing minus is accepted as a sign as well, giving -12.5.
  keys.Keys("12.5-\r");
  Request(1, 4, 8, "");
  f.decimals = 2;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.numeric_value, -12.5);
  // End keeps the default, whose leading space is dropped from the answer; the screen gets the
  // display form with two decimals, right-aligned in eight cells.
  keys.Ext(testing::kEnd).Keys("\r");
  Request(1, 4, 8, " 12");
  f.decimals = 2;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.answer, "12");
  EXPECT_EQ(r.numeric_value, 12);
  EXPECT_EQ(m.console.Text(10, 20, 8), "   12.00");
  // With the sign trailing, the last of the five cells is kept for it, so -7 shows as three
  // spaces, the 7 and the minus.
  m.ctx.numeric_sign_before = 0;
  keys.Keys("-7\r");
  Edit(4, 5, "");
  EXPECT_EQ(m.console.Text(10, 20, 5), "   7-");
}

TEST_F(FieldEntryTest, NumericErrorShowsTheMessagesAndStartsAgain) {
  keys.Keys("-1234\r");
  EXPECT_EQ(Edit(4, 5, "7"), "-1234");
  // Five digits fail although the width is 5, because one place is reserved for the sign; -1234
  // passes since its sign is not counted. After the message the default is back, and Escape
  // returns it.
  keys.Keys("12345\r").Keys("\x1b");
  EXPECT_EQ(Edit(4, 5, "7"), "7");
  EXPECT_TRUE(m.console.Showed(24, "12345 : Numeric input error- Too many significant digits"));
  EXPECT_TRUE(m.console.Showed(25, "Input should be (-)9999"));
  keys.Keys("1.2.3\r").Keys("\x1b");
  Request(1, 4, 8, "");
  f.decimals = 2;
  r = FieldEntry(m.ctx, f);
  EXPECT_TRUE(m.console.Showed(24, "1.2.3 : Numeric input error- Extra decimal point"));
  EXPECT_TRUE(m.console.Showed(25, "Input should be (-)9999.99"));
}

TEST_F(FieldEntryTest, DatesAreKeptAsDayNumbers) {
  Request(1, 5, 8, "");
  f.date_value = DayNumber(29, 2, 2000);
  keys.Ext(testing::kEnd).Keys("\r");
  r = FieldEntry(m.ctx, f);
  // Editing uses the eight bare digits. The accepted date has slashes and so takes ten cells, two
  // more than the width of the field.
  EXPECT_EQ(LastShown(12), "[29022000]  ");
  EXPECT_EQ(r.answer, "29/02/2000");
  EXPECT_EQ(r.date_value, DayNumber(29, 2, 2000));
  EXPECT_EQ(m.console.Text(10, 19, 12), " 29/02/2000 ");

  keys.Keys("010170\r");
  Edit(5, 8, "");
  EXPECT_EQ(r.answer, "01/01/1970");
  EXPECT_EQ(r.date_value, DayNumber(1, 1, 1970));

  int beeps = m.console.beeps();
  // A date after the last one kept is replaced by that last date with a beep, and the entry is
  // accepted.
  keys.Keys("01012800\r");
  Edit(5, 8, "");
  EXPECT_EQ(r.date_value, 999999);
  EXPECT_EQ(r.answer, "25/09/2737");
  EXPECT_EQ(m.console.beeps(), beeps + 1);

  // Zeros are the way to clear a date: the day number becomes 0 and the answer empty.
  keys.Keys("00000000\r");
  Request(1, 5, 8, "");
  f.date_value = 999999;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.date_value, 0);
  EXPECT_EQ(r.answer, "");
}

TEST_F(FieldEntryTest, BadDatesAreReportedAndEditedAgain) {
  // Each rejected date leads back into the same entry, so one call consumes both bad dates and the
  // final Escape.
  keys.Keys("31042000\r").Keys("12345\r").Keys("\x1b");
  Edit(5, 8, "");
  EXPECT_TRUE(r.Escaped());
  EXPECT_TRUE(m.console.Showed(25, "31/04/2000 : Invalid date"));
  EXPECT_TRUE(m.console.Showed(25, "Date must be 6 or 8 characters ie. ddmmyy or ddmmyyyy"));
  m.ctx.key_names.date_order = "A";
  keys.Keys("02292000\r");
  Edit(5, 8, "");
  EXPECT_EQ(r.answer, "02/29/2000");
  EXPECT_EQ(r.date_value, DayNumber(29, 2, 2000));
}

TEST_F(FieldEntryTest, DisplayAndBlank) {
  Request(2, 5, 8, "");
  f.date_value = 0;
  m.console.Keys("");
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 12), std::string(12, ' '));
  // The hashes make leftovers visible: the display has to overwrite the ten date cells and the
  // cell on either side.
  PrintAtPos(m.ctx, 10, 19, "############");
  Request(2, 5, 8, "");
  f.date_value = 999999;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 12), " 25/09/2737 ");
  m.ctx.key_names.date_order = "A";
  // The request is unchanged; only the date order in the context decides that the month now comes
  // first.
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 12), " 09/25/2737 ");
  m.ctx.key_names.date_order = "E";
  Request(2, 4, 8, "-12.5");
  f.decimals = 2;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 10), "   -12.50 ");
  Request(2, 1, 4, "ABCDEFG");
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 6), " ABCD ");
  Request(3, 1, 4, "ABCDEFG");
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(m.console.Text(10, 19, 6), "      ");
}

// Every command key of the editor, through either entry of its pair. Each
// entry gets a key of its own, so that a key looked up in the wrong entry
// shows. Steps: "*" is the key of the entry under test, a number the key of
// that entry, anything else typed text.
TEST_F(FieldEntryTest, EveryCommandKeyWorksThroughBothEntriesOfItsPair) {
  auto key_of = [](int entry) { return Ext(150 + entry); };
  // Codes run from 154 to 197, so each fits in one byte and no two entries share a key.
  for (int entry = 4; entry <= 47; ++entry)
    m.ctx.keys.Set(static_cast<KeyRole>(entry), std::string(1, static_cast<char>(150 + entry)));
  // In the steps, 15 accepts and 13 moves right, so they finish a case or place the cursor before
  // the key under test. For entry 5, "13 13 * Z 15" goes to the C, jumps back to the start and
  // overwrites the A, giving ZBC.
  struct Case {
    int first, second;
    const char* value;
    const char* steps;
    const char* answer;
    int escape = 0, list_flag = 0, list_request = 0;
  } cases[] = {
      {15, 19, "ABC", "Z *", "Z"},
      {12, 18, "ABC", "Z *", "ABC", 1},
      {17, 36, "ABC", "Z *", "Z", 0, 2},
      {40, 41, "ABC", "Z *", "ABC", 0, 0, 1},
      {4, 22, "ABC", "Z * 15", "ABC"},
      {5, 23, "ABC", "13 13 * Z 15", "ZBC"},
      {6, 24, "ABC", "* Z 15", "ABCZ"},
      {13, 31, "ABC", "* Z 15", "AZC"},
      {14, 32, "ABC", "13 13 * Z 15", "AZC"},
      {46, 47, "ABCDEFGHIJKL", "* Z 15", "ABCDEFGHIJZL"},
      {10, 28, "ABC", "* 15", "BC"},
      {11, 29, "ABC", "13 * 15", "BC"},
      {9, 27, "ABC", "13 * 15", "A"},
      {7, 25, "ABC", "13 * Z 15", "AZBC"},
      {44, 45, "ABC", "* Z 15", "ZBC"},
  };
  for (const Case& c : cases) {
    for (int entry : {c.first, c.second}) {
      std::istringstream steps(c.steps);
      for (std::string step; steps >> step;) {
        if (step == "*")
          keys.Key(key_of(entry));
        else if (std::isdigit(static_cast<unsigned char>(step[0])))
          keys.Key(key_of(std::stoi(step)));
        else
          keys.Keys(step);
      }
      Request(1, 1, 12, c.value);
      f.list_keys = c.list_flag != 0;
      f.list_allowed = c.list_request != 0;
      r = FieldEntry(m.ctx, f);
      EXPECT_EQ(r.answer, c.answer) << "entry " << entry;
      EXPECT_EQ(r.Escaped() ? 1 : 0, c.escape) << "entry " << entry;
      EXPECT_EQ(r.ended == FieldEnd::kListRequest ? 1 : 0, c.list_request) << "entry " << entry;
      if (c.list_flag != 0) {
        EXPECT_EQ(r.ListKey() ? 2 : 0, c.list_flag) << "entry " << entry;
      }
      // An empty queue shows that the entry did not end early on a key before the last one.
      EXPECT_EQ(keys.KeysLeft(), 0u) << "entry " << entry;
    }
  }
  // A key of an entry the editor does not use only beeps.
  int beeps = m.console.beeps();
  keys.Key(key_of(20)).Key(key_of(15));
  EXPECT_EQ(Edit(1, 12, "ABC"), "ABC");
  EXPECT_EQ(m.console.beeps(), beeps + 1);
}

// A validation message, like every message, withdraws the alternative list
// keys: after it they only beep.
TEST_F(FieldEntryTest, AValidationMessageEndsTheListRequestKeys) {
  int beeps = m.console.beeps();
  keys.Keys("12345\r").Ext(testing::kPgUp).Keys("1\r");
  Request(1, 4, 5, "");
  f.list_allowed = true;
  r = FieldEntry(m.ctx, f);
  EXPECT_EQ(r.ended, FieldEnd::kAccepted);
  EXPECT_EQ(r.answer, "1");
  EXPECT_EQ(m.console.beeps(), beeps + 2);  // the message, then the list key
}

TEST_F(FieldEntryTest, InvalidModeGoesToTheEndProgramPrompt) {
  struct Prompted {};
  // Throwing from the prompt hook lets the test get out of the call. Without a hook the same kind
  // of request, here mode 0, ends in a RunTimeError.
  m.ctx.end_program_prompt = [](Context&) { throw Prompted{}; };
  Request(4, 1, 4, "");
  EXPECT_THROW(FieldEntry(m.ctx, f), Prompted);
  EXPECT_NE(m.console.Row(24).find("INVALID INPUT/OUTPUT REQUEST"), std::string::npos);
  EXPECT_NE(m.console.Row(25).find("SERIOUS ERROR"), std::string::npos);
  m.ctx.end_program_prompt = nullptr;
  Request(0, 1, 4, "");
  EXPECT_THROW(FieldEntry(m.ctx, f), platform::RunTimeError);
}

}  // namespace
}  // namespace morvan
