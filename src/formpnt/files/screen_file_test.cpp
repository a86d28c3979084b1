/*
 * Tests the screen file's text format, written and read back, and how the reader treats damaged
 * input. Sample gives a full definition for exact comparisons, while FileWith builds a blank
 * screen around chosen header and item lines. The tests show two kinds of damage: an end inside
 * the fixed part, up to the header line, raises an error, while bad or missing item lines after it
 * are dropped and the good ones kept.
 */
#include "designs/screen_file.h"
#include "formpnt/files/screen_files.h"

#include <gtest/gtest.h>

#include "formpnt/formpnt_channels.h"
#include "formpnt/testing/formpnt_test_machine.h"
#include "platform/run_time_error.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

FieldSlot Slot(int row, int column, int width, int record, const std::string& type,
               int decimals = 0) {
  FieldSlot f;
  f.row = row;
  f.column = column;
  f.display_width = width;
  f.record = record;
  f.type = type;
  f.decimals_or_rows = decimals;
  return f;
}

ScreenDefinition Sample() {
  ScreenDefinition d;
  d.description = "Customer entry";
  d.lines[1] = ScreenLine("  Name:  \xB2\xB0\xB0\xB0\xB0");
  // Quotes and a comma belong here because screen lines are stored as raw text, not as quoted
  // values.
  d.lines[3] = ScreenLine("Amount \xB2\xB0\xB0\xF9\xB0\xB0 \"quoted\", text");
  d.system_name = "DEMO";
  d.system_description = "Demonstration system";
  d.auto_sequence = 0;
  d.order = 'L';
  d.last_field_number = 7;
  d.slots[4] = Slot(1, 10, 5, 2, "AN");
  d.slots[9] = Slot(3, 8, 6, 3, "NU", 2);
  d.slots[9].colour1 = 'Y';
  d.boxes[1] = BoxEntry{1, 80, 1, 23, 1};
  d.boxes[2] = BoxEntry{5, 20, 2, 6, 0};
  d.areas[1] = ColourArea{2, 30, 4, 5, 121};
  d.field_count = 2;
  d.box_count = 2;
  d.area_count = 1;
  return d;
}

std::string Blank() {
  return std::string(80, ' ');
}

// The bytes of a file with the given header, item lines and blank screen.
std::string FileWith(const std::string& header, const std::string& items) {
  // Each of the 23 screen rows is followed by an empty line. The header holds auto sequence,
  // order, field count, last field number and box count, in that order.
  std::string s = "Desc\r\n";
  for (int r = 1; r <= 23; ++r) s += Blank() + "\r\n\r\n";
  return s + "SYS\r\nSystem\r\n" + header + "\r\n" + items;
}

class ScreenFileTest : public ::testing::Test {
 protected:
  ScreenDefinition Load(const std::string& bytes) {
    f.Write("S.SD", bytes);
    ScreenDefinition d;
    LoadScreenFile(f.ctx(), "DATA\\S.SD", d);
    return d;
  }
  FormpntMachine f;
};

TEST_F(ScreenFileTest, WritesTheLayoutByteForByteAndReadsItBack) {
  const ScreenDefinition d = Sample();
  const std::string bytes = FormatScreenFile(d);
  std::string expected = "Customer entry\r\n";
  for (int r = 1; r <= 23; ++r) expected += d.lines[static_cast<size_t>(r)] + "\r\n\r\n";
  expected +=
      "DEMO\r\nDemonstration system\r\n"
      "0,\"L\",2,7,2\r\n"
      "4,1,10,\"\",5,2,\"AN\",\"N\",\"N\",0\r\n"
      "9,3,8,\"\",6,3,\"NU\",\"Y\",\"N\",2\r\n"
      "1,80,1,23,1\r\n"
      "5,20,2,6,0\r\n"
      "1\r\n"
      "2,30,4,5,121\r\n";
  EXPECT_EQ(bytes, expected);

  WriteScreenFile(f.ctx(), "DATA\\S.SD", d);
  EXPECT_EQ(f.Read("S.SD"), expected);
  ScreenDefinition back;
  // The name in lower case must find the file written as S.SD.
  LoadScreenFile(f.ctx(), "DATA\\s.sd", back);
  EXPECT_EQ(back, d);
  EXPECT_EQ(FormatScreenFile(back), expected);
}

TEST_F(ScreenFileTest, AutoSequenceTakesSlotsInFileOrder) {
  ScreenDefinition d = Sample();
  // With auto sequence on, the slot numbers 4 and 9 in the file are passed over and the fields
  // take slots 1 and 2.
  d.auto_sequence = 1;
  ScreenDefinition back = Load(FormatScreenFile(d));
  EXPECT_EQ(back.slots[1], d.slots[4]);
  EXPECT_EQ(back.slots[2], d.slots[9]);
  EXPECT_FALSE(back.slots[4].InUse());
  EXPECT_FALSE(back.slots[9].InUse());
  EXPECT_EQ(back.field_count, 2);
}

TEST_F(ScreenFileTest, CutInsideTheFieldLinesKeepsTheCompleteLines) {
  const std::string full = FormatScreenFile(Sample());
  // Nine characters keep the second field line up to its empty text and the comma after it, so
  // width, record and all that follows are lost.
  const std::string cut = full.substr(0, full.find("9,3,8,") + 9);
  ScreenDefinition back = Load(cut);
  EXPECT_TRUE(back.slots[4].InUse());
  EXPECT_FALSE(back.slots[9].InUse());
  EXPECT_EQ(back.field_count, 1);
  EXPECT_EQ(back.area_count, 0);
  EXPECT_EQ(back.lines[3], Sample().lines[3]);
}

// The header's count of 3 is not trusted: a box line has five numbers where a field line has ten
// values, so the reader can tell that only one field line is there.
TEST_F(ScreenFileTest, AFieldCountAboveTheFieldLinesStopsAtTheBoxLines) {
  // Three field lines announced, one present: the box lines are no field lines.
  ScreenDefinition back = Load(FileWith("0,\"T\",3,1,2",
                                        "1,2,3,\"\",4,2,\"AN\",\"N\",\"N\",0\r\n"
                                        "1,10,1,5,0\r\n2,20,6,9,1\r\n1\r\n1,5,1,2,30\r\n"));
  EXPECT_EQ(back.field_count, 1);
  EXPECT_EQ(back.slots[1].record, 2);
  // After the re-read with one field line, boxes and areas follow as written.
  EXPECT_EQ(back.box_count, 2);
  EXPECT_EQ(back.boxes[2], (BoxEntry{2, 20, 6, 9, 1}));
  EXPECT_EQ(back.area_count, 1);
}

TEST_F(ScreenFileTest, BoxLinesEndingEarlyKeepCompleteBoxesAndNoAreas) {
  // Three boxes are announced; the second line stops after three of its five values, so reading
  // ends there with one box.
  ScreenDefinition back = Load(FileWith("1,\"T\",0,0,3", "1,10,1,5,0\r\n2,20,6\r\n"));
  EXPECT_EQ(back.box_count, 1);
  EXPECT_EQ(back.boxes[1], (BoxEntry{1, 10, 1, 5, 0}));
  EXPECT_EQ(back.area_count, 0);
  // No area count at all: no areas.
  back = Load(FileWith("1,\"T\",0,0,1", "1,10,1,5,0\r\n"));
  EXPECT_EQ(back.box_count, 1);
  EXPECT_EQ(back.area_count, 0);
}

TEST_F(ScreenFileTest, DamagedValuesNeverReachPastTheTables) {
  std::string items;
  // Slots outside 1..100, rows and columns off the screen, record 1 (the header).
  items += "0,1,1,\"\",4,2,\"AN\",\"N\",\"N\",0\r\n";
  items += "101,1,1,\"\",4,3,\"AN\",\"N\",\"N\",0\r\n";
  items += "-5,1,1,\"\",4,4,\"AN\",\"N\",\"N\",0\r\n";
  items += "7,24,1,\"\",4,5,\"AN\",\"N\",\"N\",0\r\n";
  items += "8,1,81,\"\",4,6,\"AN\",\"N\",\"N\",0\r\n";
  items += "9,1,1,\"\",4,1,\"AN\",\"N\",\"N\",0\r\n";
  // This is the one field that survives. Its width is cut to 32767, its type to two characters,
  // and its empty colour becomes N, while the negative decimals stay as they are.
  items += "10,2,2,\"\",99999999,7,\"ANX\",\"\",\"Y\",-3\r\n";
  items += "10,3,3,\"\",4,8,\"AN\",\"N\",\"N\",0\r\n";  // slot taken twice
  // Boxes: start after end, off the screen, a bad style; one good.
  items += "20,10,1,5,0\r\n1,10,9,5,0\r\n0,10,1,5,0\r\n1,10,1,5,7\r\n1,81,1,5,0\r\n3,4,5,6,1\r\n";
  // The first area starts at column 5 and ends at 4; the second has a colour value of 300. Both
  // are refused.
  items += "2\r\n5,4,1,1,7\r\n1,2,3,4,300\r\n";
  // The header is damaged too: order X falls back to T and 40000 is cut to 32767.
  ScreenDefinition back = Load(FileWith("0,\"X\",8,40000,6", items));
  EXPECT_EQ(back.field_count, 1);
  // Row 2 shows that the first line for slot 10 wins over the later one with row 3.
  EXPECT_EQ(back.slots[10].row, 2);
  EXPECT_EQ(back.slots[10].display_width, 32767);
  EXPECT_EQ(back.slots[10].type, "AN");
  EXPECT_EQ(back.slots[10].colour1, 'N');
  EXPECT_EQ(back.slots[10].decimals_or_rows, -3);
  EXPECT_EQ(back.order, 'T');
  EXPECT_EQ(back.last_field_number, 32767);
  EXPECT_EQ(back.box_count, 1);
  // The only good box was the sixth in the file and moves up to entry 1, so the table has no gaps.
  EXPECT_EQ(back.boxes[1], (BoxEntry{3, 4, 5, 6, 1}));
  EXPECT_EQ(back.area_count, 0);
}

TEST_F(ScreenFileTest, CountsAboveOneHundredTakeOneHundredEntries) {
  std::string items;
  // The boxes are all alike and are still counted one by one: unlike a field slot, a box may be
  // repeated. The field count of -7 reads as none.
  for (int i = 0; i < 120; ++i) items += "1,2,1,2,0\r\n";
  items += "-4\r\n";
  ScreenDefinition back = Load(FileWith("1,\"T\",-7,0,120", items));
  EXPECT_EQ(back.field_count, 0);
  EXPECT_EQ(back.box_count, 100);
  EXPECT_EQ(back.area_count, 0);
}

TEST_F(ScreenFileTest, ScreenLinesAreCutOrPaddedAndLfLinesRead) {
  std::string s = "Desc\n";
  // Line ends are mixed on purpose: rows 1 and 3 to 23 end in LF alone, row 2 in CR LF. Row 2 is
  // cut from 100 to 80 characters and row 1 is padded to 80.
  s += "short\n\n";
  s += std::string(100, 'x') + "\r\n\r\n";
  for (int r = 3; r <= 23; ++r) s += "\n\n";
  s += "SYS\nSystem\n1,\"T\",0,0,0\n0\n";
  ScreenDefinition back = Load(s);
  EXPECT_EQ(back.lines[1], ScreenLine("short"));
  EXPECT_EQ(back.lines[2], std::string(80, 'x'));
  EXPECT_EQ(back.lines[23], Blank());
  EXPECT_EQ(back.system_name, "SYS");
}

TEST_F(ScreenFileTest, AnEndInsideTheFixedPartIsInputPastEnd) {
  const std::string full = FormatScreenFile(Sample());
  // The cuts leave an empty file, part of the description, all the screen rows without the system
  // name, and everything up to the header line.
  for (size_t cut : {size_t{0}, size_t{10}, full.find("DEMO"), full.find("0,\"L\"")}) {
    f.Write("S.SD", full.substr(0, cut));
    ScreenDefinition d;
    try {
      LoadScreenFile(f.ctx(), "DATA\\S.SD", d);
      ADD_FAILURE() << "no error for a cut at " << cut;
    } catch (const platform::RunTimeError& e) {
      EXPECT_EQ(e.number(), platform::kInputPastEnd) << cut;
    }
  }
}

}  // namespace
}  // namespace morvan::formpnt
