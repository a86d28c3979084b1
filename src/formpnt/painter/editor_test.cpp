/*
 * Runs whole editor sessions on a simulated machine and checks what they leave behind. A test
 * prepares the definition and queues its keys before the editor starts, then compares the cursor,
 * the definition, the video cells and the files, or asks the console whether a text was shown
 * along the way. Most sessions share one fixture, while tests that need several sessions build a
 * fresh machine for each. The last test lets a disk error escape from the editor and checks that
 * the earlier screen files are back.
 */
#include "formpnt/painter/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "designs/screen_file.h"
#include "formpnt/files/field_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/system_index.h"
#include "formpnt/testing/painter_test_fixture.h"
#include "platform/run_time_error.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class EditorTest : public ::testing::Test {
 protected:
  // The screen counts as new, so the editor starts without earlier files to work from. A test that
  // needs an existing screen sets this flag itself.
  EditorTest() : state(m.ctx()) {
    state.screen_name = "TEST";
    state.def.system_name = "DEMO";
    state.existed = false;
  }
  void Paint() {
    m.Run([&] { RunEditor(state); });
  }
  // The machine is declared before the state because the state is built from its context, and
  // members are initialised in the order of their declaration.
  PainterMachine m;
  FormpntState state;
};

TEST_F(EditorTest, StatusFrameAndTheBlockCursor) {
  Paint();
  // The status counts from 0 while the cursor counts from 1, so the starting position 1,1 reads as
  // 0 and 0.
  EXPECT_EQ(m.Row(24).substr(0, 22), "ROW:   0 of 22   AUTO ");
  EXPECT_EQ(m.Row(25).substr(0, 20), "COL:   0 of 79   ON ");
  // Offset 23 is column 24, where the frame begins; 53 is its full width: two border characters,
  // twice seven blanks and 37 characters of text.
  EXPECT_EQ(m.Row(24).substr(23, 53),
            "\xBA       Press  Alt & H for a list of commands       \xBA");
  EXPECT_EQ(m.console.Video().cursor_shape, (platform::CursorShape{0, 6}));
  EXPECT_TRUE(m.console.Video().cursor_visible);
  // A normal return from the editor sets this to 2, so the 0 from its start shows that the run
  // ended while the screen was still being painted.
  EXPECT_EQ(m.ctx().keyboard.clock_row, 0);
  EXPECT_TRUE(m.Exists("TEST.WFD"));  // painting changes only the working copy
  EXPECT_FALSE(m.Exists("TEST.FD"));
}

TEST_F(EditorTest, TypingAndCursorMovesWrapAroundTheScreen) {
  m.Ext(kLeft).Keys("ab");  // 1,1 left goes to 23,80; typing there continues at 1,1
  Paint();
  EXPECT_EQ(state.def.At(23, 80), 'a');
  EXPECT_EQ(state.def.At(1, 1), 'b');
  EXPECT_EQ(state.row, 1);
  EXPECT_EQ(state.col, 2);
  EXPECT_EQ(m.Row(1)[0], 'b');
  EXPECT_EQ(m.Row(25).substr(0, 11), "COL:   1 of");

  // Each case starts at 1,1 and gives the position after all wraps. Five rows up from row 1, for
  // instance, gives -4, and adding 23 makes it 19.
  struct Case {
    std::vector<std::string> keys;
    int row, col;
  } cases[] = {
      {{Ext(kUp)}, 23, 1},
      {{Ext(kDown), Ext(kDown)}, 3, 1},
      {{"\r", "\r"}, 3, 1},
      {{Ext(81)}, 6, 1},              // five rows down
      {{Ext(73)}, 19, 1},             // five rows up from row 1
      {{Ext(116), Ext(116)}, 1, 21},  // ten columns right
      {{Ext(115)}, 23, 71},           // ten columns left from 1,1
      {{Ext(kRight), Ext(71)}, 1, 1},
  };
  // A new machine and state for each case keep queued keys and edits of one case out of the next.
  for (const Case& c : cases) {
    PainterMachine fresh;
    FormpntState s(fresh.ctx());
    s.screen_name = "TEST";
    s.def.system_name = "DEMO";
    for (const auto& k : c.keys) fresh.console.Key(k);
    fresh.Run([&] { RunEditor(s); });
    EXPECT_EQ(s.row, c.row) << c.keys.size();
    EXPECT_EQ(s.col, c.col) << c.keys.size();
  }
}

TEST_F(EditorTest, ProtectedCharactersAreNeverOverwritten) {
  state.def.lines[1] = ScreenLine("\xB2\xB0\xB0 x");
  // Both letters are refused on the field start at 1,1, which makes two beeps. After the move to
  // column 2 the first backspace steps onto the start again and makes the third; the second wraps
  // to 23,80 and blanks an unprotected cell without a beep.
  m.Keys("zz").Ext(kRight).Keys("\x08").Keys("\x08");
  Paint();
  EXPECT_EQ(state.def.lines[1].substr(0, 5), "\xB2\xB0\xB0 x");
  EXPECT_EQ(m.console.beeps(), 3);
  EXPECT_EQ(state.col, 80);  // backspace moved on regardless
  EXPECT_EQ(state.row, 23);
}

TEST_F(EditorTest, BackspaceBlanksAndMarkersAndDatePicture) {
  // The backspace blanks the y and leaves the cursor on column 2, so the two markers land in
  // columns 2 and 3 and the date picture in 4 to 11.
  m.Keys("xy\x08");
  m.Ext(59);   // F1: clear to end of screen
  m.Ext(63);   // F5: inverse on
  m.Ext(kF3);  // date picture
  m.Ext(71);
  for (int i = 0; i < 6; ++i) m.Ext(kLeft);  // row 23, column 75
  m.Ext(kF3);                                // does not fit: beeps
  Paint();
  // The literal is split after \xAE because the D that follows is a hexadecimal digit and would be
  // read as part of the escape.
  EXPECT_EQ(state.def.lines[1].substr(0, 12),
            "x\xF0\xAE"
            "DD/MM/YY ");
  EXPECT_EQ(state.def.At(23, 75), ' ');
  // The refused picture would have ended in column 82; the cursor stays where it was.
  EXPECT_EQ(state.col, 75);
  EXPECT_EQ(m.console.beeps(), 1);
}

TEST_F(EditorTest, InsertAndDeleteCharacterKeepFieldsInStep) {
  state.def.lines[2] = ScreenLine("ab \xB2\xB0\xB0");
  // The slot repeats the position of the start character in the line above: row 2, column 4. The
  // two must agree before the shift for the test to mean anything.
  state.def.slots[1] = FieldSlot{2, 4, 3, "AN", 'N', 'N', 0, 2};
  m.Ext(kDown).Ext(kIns);                                       // at 2,1: everything moves right
  m.Ext(kRight).Ext(kRight).Ext(kRight).Ext(kRight).Ext(kDel);  // on the field start: refused
  Paint();
  EXPECT_EQ(state.def.lines[2].substr(0, 7), " ab \xB2\xB0\xB0");
  // The slot has moved from 4 to 5 together with its characters, and the refused delete has not
  // moved it back.
  EXPECT_EQ(state.def.slots[1].column, 5);
  // No key follows the refused delete, so its message still covers the status on both rows.
  EXPECT_NE(m.Row(24).find("ROWS: 2"), std::string::npos);
  EXPECT_NE(
      m.Row(25).find("These rows were not moved as a field definition would have been corrupted"),
      std::string::npos);
}

TEST(EditorMessageTest, AMessageStaysReadableUntilAKeyAfterItsMinimumTime) {
  // The expected texts are centred to 80 columns as the messages are, so that leading blanks count
  // in the comparison.
  const std::string not_moved =
      CentreText("These rows were not moved as a field definition would have been corrupted", 80);
  const std::string overwrite = CentreText("Definition will overwrite existing information", 80);
  const std::string rows = CentreText("ROWS: 1", 80);
  struct Case {
    const char* what;
    std::function<void(PainterMachine&)> keys;
    std::string row24, row25;  // the start of each row at the end
  } cases[] = {
      {"keys at once keep the whole message",
       [](PainterMachine& m) { m.Ext(kIns).Ext(kDown).Ext(kDown); }, rows, not_moved},
      {"a key after the minimum brings the status back",
       [](PainterMachine& m) {
         // The first Down comes at once and leaves the message alone. The pause carries the clock
         // past the minimum time, so the second Down clears it, and row 3 is shown as 2.
         m.Ext(kIns).Ext(kDown);
         m.console.Pause(4);
         m.Ext(kDown);
       },
       "ROW:   2 of 22   AUTO  \xBA", "COL:   0 of 79   ON "},
      {"a message on row 25 leaves row 24 to the status",
       [](PainterMachine& m) { m.Ext(kRight).Keys(kCtrlF).Ext(kDown); },
       "ROW:   1 of 22   AUTO  \xBA", overwrite},
  };
  for (const Case& c : cases) {
    PainterMachine m;
    FormpntState state(m.ctx());
    state.screen_name = "TEST";
    state.def.system_name = "DEMO";
    state.def.lines[1] = ScreenLine(" x" + std::string(74, ' ') + "\xB2\xB0\xB0\xB0\xB0");
    // The field covers columns 77 to 80, so inserting a character at the start of the line would
    // push it over the edge. That is what makes Ins produce the message these cases need.
    state.def.slots[1] = FieldSlot{1, 77, 4, "AN", 'N', 'N', 0, 2};
    c.keys(m);
    m.Run([&] { RunEditor(state); });
    EXPECT_EQ(m.Row(24).substr(0, c.row24.size()), c.row24) << c.what;
    EXPECT_EQ(m.Row(25).substr(0, c.row25.size()), c.row25) << c.what;
  }
}

TEST_F(EditorTest, TabToNextFieldStopsAtTheLastOne) {
  state.def.lines[1] = ScreenLine("   \xB2\xB0");
  state.def.lines[5] = ScreenLine("\xB2\xB0");
  // The search begins at column 2 and stops at the field start in column 4.
  m.Keys(kCtrlT);
  Paint();
  EXPECT_EQ(state.row, 1);
  EXPECT_EQ(state.col, 4);
  PainterMachine again;
  FormpntState s(again.ctx());
  s.screen_name = "TEST";
  s.def = state.def;
  // The first two tabs reach 1,4 and 5,1. The third finds nothing further, and the cursor stays
  // instead of going round to the first field.
  again.Keys(kCtrlT).Keys(kCtrlT).Keys(kCtrlT);
  again.Run([&] { RunEditor(s); });
  EXPECT_EQ(s.row, 5);
  EXPECT_EQ(s.col, 1);
}

TEST_F(EditorTest, RedisplayUsesTheMarkerColoursAndClipsDamagedFields) {
  // The markers stand in columns 2, 5, 7 and 9. Inverse therefore covers columns 3 and 4, and
  // underline covers column 8, while the markers themselves keep the screen colour.
  state.def.lines[3] = ScreenLine(
      "a\xAE"
      "bc\xAF"
      "d\xA9"
      "e\xAA");
  state.def.lines[4] = ScreenLine(std::string(70, ' ') + "\xB2");
  // The damaged sizes test the clipping: a width of 32767 from column 71 may fill only ten cells,
  // and the memo at 22,79 with 200 rows may reach only row 23. The negative width must still show
  // a start character.
  state.def.slots[1] = FieldSlot{4, 71, 32767, "NU", 'Y', 'N', -3, 2};
  state.def.slots[2] = FieldSlot{22, 79, 300, "MO", 'N', 'Y', 200, 3};
  state.def.slots[3] = FieldSlot{6, 1, -40, "AN", 'N', 'N', 0, 4};
  state.def.boxes[1] = BoxEntry{1, 80, 1, 23, 1};
  state.def.areas[1] = ColourArea{1, 2, 10, 10, 0x4E};
  Paint();
  const auto& v = m.console.Video();
  // In these attribute bytes the high digit is the paper and the low digit the text, so inverse is
  // the screen colour with the two exchanged.
  const int screen = 0x17, inverse = 0x71, underline = 0x1E;
  EXPECT_EQ(v.AttrAt(3, 1), screen);
  EXPECT_EQ(v.AttrAt(3, 2), screen);  // the marker in the screen colour
  EXPECT_EQ(v.AttrAt(3, 3), inverse);
  EXPECT_EQ(v.AttrAt(3, 5), screen);
  EXPECT_EQ(v.AttrAt(3, 8), underline);
  EXPECT_EQ(v.AttrAt(10, 1), 0x4E);
  EXPECT_EQ(v.AttrAt(4, 71), inverse);  // colour 1
  EXPECT_EQ(v.CharAt(4, 80), static_cast<uint8_t>(kFill));
  EXPECT_EQ(v.CharAt(23, 80), static_cast<uint8_t>(kFill));  // memo rows clipped at 23
  EXPECT_EQ(v.AttrAt(23, 80), underline);
  EXPECT_EQ(v.CharAt(6, 1), static_cast<uint8_t>(kStart));
}

TEST_F(EditorTest, ListOfCommandsRunsTheChosenCommand) {
  state.def.lines[1] = ScreenLine("  \xB2\xB0");
  m.Ext(kAltH).Keys("t");  // T. Tab to next field
  // Esc leaves the list without a command, so the cursor keeps the column that the tab chosen
  // before it reached.
  m.Ext(kAltH).Keys(kEsc);
  Paint();
  EXPECT_TRUE(m.console.Showed(2, "A. Auto sequence ON/OFF        [CTRL + A]"));
  EXPECT_TRUE(m.console.Showed(22, "5. Screen Inverse Color ON     [F5]"));
  EXPECT_EQ(state.col, 3);
  EXPECT_EQ(m.Row(1).substr(0, 4), "  \xB2\xB0");
}

TEST_F(EditorTest, SaveThenExitWritesTheScreenAndSortsAutoSequence) {
  OpenReservedWords(state);
  state.def.lines[1] = ScreenLine("x");
  // The letter goes into column 2 beside the x and leaves the cursor in column 3, where the first
  // field is then defined.
  m.Ext(kRight).Keys("Q");
  for (int i = 0; i < 4; ++i) m.Ext(kDown);        // row 5, column 3
  m.Keys(kCtrlF).Keys("NAME\r").Keys("\r\r\r\r");  // slot 1
  m.Ext(71).Ext(kDown);                            // row 2, column 1
  m.Keys(kCtrlF).Keys("WIDE\r").Keys("\r\r\r\r");  // slot 2
  m.Keys(kCtrlE).Keys("\r");
  Paint();
  EXPECT_FALSE(state.painting);
  EXPECT_TRUE(state.leave_editor);
  ScreenDefinition saved;
  LoadScreenFile(m.ctx(), "DATA\\TEST.SD", saved);
  EXPECT_EQ(saved.lines[1].substr(0, 2), "xQ");
  // In position order: WIDE (row 2) first, NAME (row 5) second.
  EXPECT_EQ(saved.slots[1].row, 2);
  // Sorting exchanges the slots but leaves each field's record where it is in the field file: WIDE
  // was defined second and keeps record 3 although it is now slot 1.
  EXPECT_EQ(saved.slots[1].record, 3);
  EXPECT_EQ(saved.slots[2].row, 5);
  FieldFile file(m.ctx(), 9);
  file.Open("DATA\\TEST.FD", false);
  // The sequence numbers follow the new order, so record 3 has number 1 and record 2 has number 2.
  EXPECT_EQ(file.Read(3).sequence, 1);
  EXPECT_EQ(file.Read(2).sequence, 2);
  EXPECT_EQ(m.ctx().keyboard.clock_row, 2);
}

TEST_F(EditorTest, QuitOfANewScreenDeletesItsFieldFile) {
  // The answer n goes back to painting, which is why a second request, answered with y, is needed
  // to end the session.
  m.Keys("abc").Keys(kCtrlQ).Keys("n\r");
  m.Keys(kCtrlQ).Keys("y\r");
  Paint();
  EXPECT_TRUE(m.console.Showed(24, "Please confirm 'Quit' request (N/Y)"));
  EXPECT_TRUE(state.leave_editor);
  EXPECT_FALSE(m.Exists("TEST.FD"));
  EXPECT_FALSE(m.Exists("TEST.SD"));
}

}  // namespace
}  // namespace morvan::formpnt

namespace morvan::formpnt {
namespace {

TEST(EditorAbnormalExitTest, ARunTimeErrorUndoesThePaintingBeforeTheErrorTrap) {
  testing::PainterMachine m;
  FormpntState state(m.ctx());
  state.screen_name = "TEST";
  state.def.system_name = "DEMO";
  // An existing screen has backups, and the check below depends on them: undoing the painting has
  // to bring back the old pair of files.
  state.existed = true;
  m.Write("TEST.FD", EncodeFieldFileHeader(FieldFileHeader{}));
  m.Write("TEST.SD", "old screen");
  MakeBackups(m.ctx(), "TEST");
  // The fault strikes only once, so the file work that undoes the painting can succeed after it.
  bool full = false;  // the disk is full once, while the save writes the new screen file
  m.files.SetFaultHook([&](const std::string& step) {
    if (step.find("TEST.NSD") != std::string::npos && !full) {
      full = true;
      platform::Raise(platform::kDiskFull, step);
    }
  });
  OpenReservedWords(state);
  m.Keys(testing::kCtrlF).Keys("NAME\r").Keys("\r\r\r\r");
  m.Keys(testing::kCtrlE).Keys("\r");
  // The editor passes the error on after it has undone the painting, so the file checks below see
  // the finished clean-up.
  EXPECT_THROW(RunEditor(state), platform::RunTimeError);
  EXPECT_FALSE(state.painting);
  EXPECT_EQ(m.Read("TEST.FD"), EncodeFieldFileHeader(FieldFileHeader{}));
  EXPECT_EQ(m.Read("TEST.SD"), "old screen");
  EXPECT_FALSE(m.Exists("TEST.bfd"));
  EXPECT_FALSE(m.Exists("TEST.WFD"));
  EXPECT_EQ(m.ctx().keyboard.clock_row, 2);
}

}  // namespace
}  // namespace morvan::formpnt
