/*
 * Pins the exact bytes of the dictionary keys, since index files on disk depend on them, and
 * checks how decoding treats short, foreign and flagged keys. Most tests start from the Salary
 * record, encode it, sometimes alter the key or the record, and compare what comes back. Key order
 * is tested as well, because searches rely on it.
 */
#include "designs/dictionary_records.h"

#include <gtest/gtest.h>

namespace morvan {
namespace {

using std::string_literals::operator""s;

// Every member differs from its default, so a field lost in coding shows up in the comparison. 300
// elements need both bytes of the 16-bit number.
FieldDefinition Salary() {
  FieldDefinition f;
  f.name = "SALARY";
  f.file = "EMPLOYEE";
  f.description = "MONTHLY SALARY";
  f.type = "NU";
  f.width = 9;
  f.decimals = 2;
  f.right_justify = 'Y';
  f.fill = '*';
  f.array = 'Y';
  f.max_elements = 300;
  f.display_width = 9;
  f.type_suffix = '#';
  return f;
}

TEST(DictionaryRecordsTest, FieldDefinitionBytes) {
  const std::string key = EncodeFieldDefinition(Salary());
  // SALARY takes 4 NULs to reach 10 and the description 11 to reach 25. The element count 300 is
  // 0x012c, stored as 2c 01.
  const std::string expected =
      "CSALARY\0\0\0\0EMPLOYEE\0\0MONTHLY SALARY\0\0\0\0\0\0\0\0\0\0\0NU"s +
      "\x09\x02Y*Y\x2c\x01\x09#"s;
  ASSERT_EQ(key.size(), kFieldRecordLength);
  EXPECT_EQ(key, expected);
  FieldDefinition back;
  ASSERT_TRUE(DecodeFieldDefinition(key, back));
  EXPECT_EQ(back, Salary());
}

TEST(DictionaryRecordsTest, TenCharacterNamesCarryNoNul) {
  FieldDefinition f = Salary();
  f.name = "ABCDEFGHIJ";
  f.file = "KLMNOPQRST";
  const std::string key = EncodeFieldDefinition(f);
  // With both names at full width nothing separates them; only the fixed positions tell where the
  // file begins.
  EXPECT_EQ(key.substr(0, 21), "CABCDEFGHIJKLMNOPQRST");
  FieldDefinition back;
  ASSERT_TRUE(DecodeFieldDefinition(key, back));
  EXPECT_EQ(back.name, "ABCDEFGHIJ");
  EXPECT_EQ(back.file, "KLMNOPQRST");
}

TEST(DictionaryRecordsTest, NoFlagsClearFillAndElements) {
  std::string key = EncodeFieldDefinition(Salary());
  // String indexes are one less than the documented positions. The fill character and the count
  // stay in the key, so it is the decoding that must drop them.
  key[50] = 'N';  // right-justify flag, position 51
  key[52] = 'N';  // array flag, position 53
  FieldDefinition back;
  ASSERT_TRUE(DecodeFieldDefinition(key, back));
  EXPECT_EQ(back.fill, '\0');
  EXPECT_EQ(back.max_elements, 0);
  EXPECT_EQ(back.width, 9);
}

TEST(DictionaryRecordsTest, ShortKeyReadsMissingPositionsAsNul) {
  // An index made with a key length of 30 cuts the record inside the description.
  const std::string key = EncodeFieldDefinition(Salary()).substr(0, 30);
  FieldDefinition back;
  ASSERT_TRUE(DecodeFieldDefinition(key, back));
  EXPECT_EQ(back.name, "SALARY");
  EXPECT_EQ(back.file, "EMPLOYEE");
  // Positions 22 to 30 hold the first 9 characters.
  EXPECT_EQ(back.description, "MONTHLY S");
  EXPECT_EQ(back.type, "");
  EXPECT_EQ(back.width, 0);
  // NUL and not the default N: decoding overwrites every member, even from missing positions.
  EXPECT_EQ(back.right_justify, '\0');
  EXPECT_EQ(back.max_elements, 0);
  EXPECT_EQ(back.type_suffix, '\0');
  // The kind byte alone is a valid key. The record is reused on purpose: the earlier name must be
  // replaced by an empty one.
  ASSERT_TRUE(DecodeFieldDefinition("C", back));
  EXPECT_EQ(back.name, "");
}

TEST(DictionaryRecordsTest, WrongKindIsRefused) {
  FieldDefinition f;
  SystemHeader h;
  CrossReference r;
  ProgramDefinitionHeader p;
  EXPECT_FALSE(DecodeFieldDefinition(EncodeSystemHeader({"X"}), f));
  EXPECT_FALSE(DecodeFieldDefinition("", f));
  EXPECT_FALSE(DecodeSystemHeader(EncodeFieldDefinition(Salary()), h));
  EXPECT_FALSE(DecodeSystemHeader("", h));
  EXPECT_FALSE(DecodeCrossReference("C", r));
  EXPECT_FALSE(DecodeProgramDefinitionHeader("I", p));
}

TEST(DictionaryRecordsTest, HeaderCrossReferenceAndReservedWord) {
  // 7 characters and 18 NULs fill the 25 of the description.
  EXPECT_EQ(EncodeSystemHeader({"PAYROLL"}), "APAYROLL"s + std::string(18, '\0'));
  SystemHeader h;
  // The text ends at its first NUL, so the bytes behind it are ignored.
  ASSERT_TRUE(DecodeSystemHeader("APAYROLL\0JUNK"s, h));
  EXPECT_EQ(h.description, "PAYROLL");

  const std::string d = EncodeCrossReference({"EMPLOYEE", "SALARY"});
  EXPECT_EQ(d, "DEMPLOYEE\0\0SALARY\0\0\0\0"s);
  CrossReference r;
  ASSERT_TRUE(DecodeCrossReference(d, r));
  EXPECT_EQ(r.file, "EMPLOYEE");
  EXPECT_EQ(r.name, "SALARY");

  EXPECT_EQ(ReservedWordKey("USE"), "USE"s + std::string(7, '\0'));
}

TEST(DictionaryRecordsTest, ProgramDefinitionHeaderPositions) {
  // MAINPROG and 3 NULs fill the 11 reserved bytes, which puts the description at position 13.
  const std::string key = "AMAINPROG\0\0\0WAGES RUN\0"s;
  ProgramDefinitionHeader p;
  ASSERT_TRUE(DecodeProgramDefinitionHeader(key, p));
  EXPECT_EQ(p.description, "WAGES RUN");
  EXPECT_EQ(p.reserved, "MAINPROG\0\0\0"s);
  // Only 21 bytes are compared because the encoded key is padded on to its full 37.
  EXPECT_EQ(EncodeProgramDefinitionHeader(p).substr(0, 21), key.substr(0, 21));
  EXPECT_EQ(EncodeProgramDefinitionHeader(p).size(), 37u);
}

// The order comes from the NUL padding: after PAY a NUL meets the E of PAYE and sorts first,
// whatever the files are. The file decides only between equal names.
TEST(DictionaryRecordsTest, KeysSortByFieldNameThenFile) {
  FieldDefinition a = Salary(), b = Salary(), c = Salary();
  a.name = "PAY";
  a.file = "ZZZ";
  b.name = "PAYE";
  b.file = "AAA";
  c.name = "PAY";
  c.file = "AAA";
  const std::string ka = EncodeFieldDefinition(a), kb = EncodeFieldDefinition(b),
                    kc = EncodeFieldDefinition(c);
  EXPECT_LT(kc, ka);
  EXPECT_LT(ka, kb);  // a name sorts before every longer name that begins with it
  // The kind byte decides before any text does, so headers come first and cross-references last,
  // even with the highest byte in a description.
  EXPECT_LT(EncodeSystemHeader({"\xff"}), kc);
  EXPECT_LT(kb, EncodeCrossReference({"AAA", "A"}));
  EXPECT_EQ(FieldKeyPrefix("PAY", "AAA"), kc.substr(0, 21));
  // One kind byte, 10 for the padded name and 3 for the bare file.
  EXPECT_EQ(FieldSearchKey("PAY", "AAA"), kc.substr(0, 14));
}

TEST(DictionaryRecordsTest, OutOfRangeNumbersAreClamped) {
  FieldDefinition f = Salary();
  f.width = 300;
  f.decimals = -1;
  f.max_elements = 70000;
  FieldDefinition back;
  ASSERT_TRUE(DecodeFieldDefinition(EncodeFieldDefinition(f), back));
  EXPECT_EQ(back.width, 255);
  EXPECT_EQ(back.decimals, 0);
  EXPECT_EQ(back.max_elements, 65535);
  // The high byte must be taken as unsigned, or 0xff would turn the result negative.
  EXPECT_EQ(Uint16At("\x01\xff"s, Position{1}), 0xff01);
}

}  // namespace
}  // namespace morvan
