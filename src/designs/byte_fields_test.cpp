/*
 * Checks the byte coding against literal buffers: reads inside and past the end, padded writes,
 * and one layout table used in both directions. A second group checks the fixed-width records of
 * random_records.h, which are numbered from 1. The s suffix on the literals keeps their embedded
 * NULs, which a plain C string would lose.
 */
#include "designs/byte_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "designs/random_records.h"

namespace morvan {
namespace {

using namespace std::string_literals;

TEST(ByteFieldsTest, PositionsCountFromOneAndOffsetsFromZero) {
  const std::string b = "\x05\xff\x7f\x80"s;
  EXPECT_EQ(ByteAt(b, Position{1}), 5);
  EXPECT_EQ(ByteAt(b, Offset{0}), 5);
  EXPECT_EQ(Uint16At(b, Offset{1}), 0x7fff);
  // The bytes are 0x7f, 0x80 with the low one first: 32895, less 65536.
  EXPECT_EQ(Int16At(b, Position{3}), -32641);  // 0x807f
  EXPECT_EQ(Uint16At(b, Position{3}), 0x807f);
  // Past the end reads as NUL.
  EXPECT_EQ(ByteAt(b, Offset{4}), 0);
  // Only the low byte lies inside the buffer; the high one reads as 0.
  EXPECT_EQ(Uint16At(b, Offset{3}), 0x80);
}

TEST(ByteFieldsTest, TextsAreCutAtTheirFirstNulAndPaddedWithNul) {
  EXPECT_EQ(TextAt("AB\0CD"s, Offset{0}, 5), "AB");
  EXPECT_EQ(TextAt("ABCDE"s, Position{2}, 3), "BCD");
  EXPECT_EQ(BytesAt("A\0C"s, Offset{0}, 5), "A\0C\0\0"s);
  std::string b;
  PutText(b, Offset{2}, 4, "ABCDEF");
  EXPECT_EQ(b, "\0\0ABCD"s);  // grown to fit, text cut to its width
  // A shorter text must wipe the rest of the field, or BCD would remain behind the X.
  PutText(b, Offset{2}, 4, "X");
  EXPECT_EQ(b, "\0\0X\0\0\0"s);
  EXPECT_EQ(NulPadded("AB", 4), "AB\0\0"s);
}

struct Sample {
  std::string name;
  std::string raw;
  char flag = 0;
  int small = 0;
  int clamped = 0;
  int word = 0;
  int count = 0;
};

// One field of each coding, lying end to end over positions 1 to 12, so a wrong width or position
// shifts or overwrites a neighbour.
constexpr std::array kSampleLayout{
    TextField(&Sample::name, Position{1}, 3),
    RawField(&Sample::raw, Position{4}, 2),
    CharField(&Sample::flag, Position{6}),
    ByteNumberField(&Sample::small, Position{7}),
    ByteNumberField(&Sample::clamped, Position{8}, ByteCoding::kClampedByte),
    WordField(&Sample::word, Position{9}),
    WordField(&Sample::count, Position{11}, ByteCoding::kClampedUint16),
};

TEST(ByteFieldsTest, OneLayoutEncodesAndDecodes) {
  // Values chosen to overflow: the name is one character too long, 300 is 0x12c and keeps 0x2c as
  // a plain byte but becomes 255 when clamped, and 70000 is held to 65535.
  Sample s{"ABCD", "\0Z"s, 'Y', 300, 300, -2, 70000};
  std::string b;
  EncodeFields(kSampleLayout, s, b);
  EXPECT_EQ(b, "ABC\0ZY\x2c\xff\xfe\xff\xff\xff"s);
  Sample back;
  DecodeFields(kSampleLayout, b, back);
  EXPECT_EQ(back.name, "ABC");
  EXPECT_EQ(back.raw, "\0Z"s);
  EXPECT_EQ(back.flag, 'Y');
  EXPECT_EQ(back.small, 300 & 255);  // stored as the low 8 bits
  EXPECT_EQ(back.clamped, 255);
  EXPECT_EQ(back.word, -2);
  EXPECT_EQ(back.count, 65535);
}

}  // namespace
}  // namespace morvan

namespace morvan {
namespace {

TEST(RandomRecordsTest, RecordsPastTheEndReadAsNulAndPutsGrowTheFile) {
  std::string file;
  // Record 2 of width 3 starts at offset 3, so record 1 comes into being as NULs.
  PutRecordAt(file, 2, 3, "ABCD");
  EXPECT_EQ(file, std::string("\0\0\0ABC", 6));
  PutRecordAt(file, 1, 3, "X");
  EXPECT_EQ(RecordAt(file, 1, 3), std::string("X\0\0", 3));
  EXPECT_EQ(RecordAt(file, 2, 3), "ABC");
  EXPECT_EQ(RecordAt(file + "Z", 3, 3), std::string("Z\0\0", 3));  // a short last record
  EXPECT_EQ(RecordAt(file, 9, 3), std::string(3, '\0'));
}

}  // namespace
}  // namespace morvan
