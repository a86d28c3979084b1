/*
 * Pins the byte positions of report records and definition keys, so that a layout change shows up
 * as a failing test. The report tests build a record or table by hand, convert it and check single
 * bytes as well as the values read back. The key tests build keys with the encoders or byte by
 * byte, then check that near misses in name or number are refused.
 */
#include "designs/report_definition.h"
#include "designs/processing_file.h"

#include <gtest/gtest.h>

#include "designs/dictionary_records.h"
#include "designs/mbf_single.h"
#include "designs/program_definition.h"

namespace morvan {
namespace {

TEST(ReportDefinitionTest, HeaderBytes) {
  std::string r(72, '\0');
  r.replace(1, 5, "Sales");
  r.replace(26, 3, "PAY");
  // Integers are stored low byte first: 0x2C + 0x01 * 256 = 300.
  r[61] = '\x2C';  // 300 lines
  r[62] = '\x01';
  // 0x84 is 132 and has its top bit set, so this also catches a low byte that is read as a signed
  // char.
  r[63] = '\x84';
  r[64] = '\x00';
  ReportHeader h = DecodeReportHeader(r);
  EXPECT_EQ(h.description, "Sales");
  EXPECT_EQ(h.system_name, "PAY");
  EXPECT_EQ(h.line_count, 300);
  EXPECT_EQ(h.line_width, 132);
  EXPECT_EQ(EncodeReportHeader(h), r);
  // The bytes now form 0xFF2C, which is -212 as a signed 16-bit integer.
  r[62] = '\xFF';  // a negative count stays negative for the caller to check
  EXPECT_LT(DecodeReportHeader(r).line_count, 0);
  // A short record reads as NUL bytes.
  EXPECT_EQ(DecodeReportHeader("").line_width, 0);
}

TEST(ReportDefinitionTest, FieldPositionTableGroupsOfFourRecords) {
  FieldPositionTable t;
  // 25 / 25 = 1 picks the second record of the group, and 25 % 25 = 0 picks its first integer, at
  // byte 1.
  t.line[25] = 7;  // field 26: second record of each group, first integer
  t.column[25] = 12;
  t.record[25] = 40;
  t.line[99] = 1;  // field 100: fourth record, integer 25
  t.column[99] = 3;
  t.record[99] = 41;
  auto recs = EncodeFieldPositionTable(t);
  ASSERT_EQ(recs.size(), 12u);
  // The values are below 128, so the low byte alone shows them. Groups start at indexes 0, 4 and
  // 8, which puts the three integers of field 26 at indexes 1, 5 and 9.
  EXPECT_EQ(recs[1][1], 7);     // record 4
  EXPECT_EQ(recs[5][1], 12);    // record 8
  EXPECT_EQ(recs[9][1], 40);    // record 12
  EXPECT_EQ(recs[3][49], 1);    // record 6, bytes 49-50
  EXPECT_EQ(recs[11][49], 41);  // record 14
  FieldPositionTable back = DecodeFieldPositionTable(recs);
  EXPECT_EQ(back.Find(7, 12), 26);
  EXPECT_EQ(back.Find(1, 3), 100);
  EXPECT_EQ(back.Find(7, 13), 0);
  // Unused slots (line 0) never match, not even column 0.
  EXPECT_EQ(back.Find(0, 0), 0);
  // Fewer records than the table has: the rest reads as zero.
  EXPECT_EQ(DecodeFieldPositionTable({recs[0]}).Find(7, 12), 0);
}

TEST(ReportDefinitionTest, LowestEntryWinsForOnePosition) {
  FieldPositionTable t;
  // Indexes 2 and 4 are fields 3 and 5, so the lower field number, 3, must come back.
  t.line[4] = t.line[2] = 3;
  t.column[4] = t.column[2] = 9;
  EXPECT_EQ(t.Find(3, 9), 3);
}

TEST(ReportDefinitionTest, FieldDefinitionRoundTrip) {
  FieldDefinitionRecord f;
  f.name = "AMOUNT";
  f.description = "Invoice amount";
  f.type = "NU";
  f.width = 10;
  f.decimals = 2;
  f.array_flag = 'Y';
  f.element = 3;
  f.right_justify = 'N';
  f.fill = '*';
  f.file = "INVOICE";
  f.subscript_name = "IDX";
  f.statement_field = 513;  // 0x0201: begins with byte 1, then 2
  f.total_flag = 'Y';
  f.total_element = 4;
  std::string r = EncodeReportFieldDefinition(f);
  ASSERT_EQ(r.size(), 72u);
  EXPECT_EQ(r.substr(1, 6), "AMOUNT");
  EXPECT_EQ(r[38], 10);
  EXPECT_EQ(r[66], 1);
  EXPECT_EQ(r[67], 2);
  FieldDefinitionRecord b = DecodeReportFieldDefinition(r);
  EXPECT_EQ(b.name, "AMOUNT");
  EXPECT_EQ(b.file, "INVOICE");
  EXPECT_EQ(b.subscript_name, "IDX");
  EXPECT_EQ(b.statement_field, 513);
  EXPECT_EQ(b.total_element, 4);
  EXPECT_EQ(b.fill, '*');
  EXPECT_FALSE(b.IsTemporary());
  // Ten-character texts carry no NUL and are read whole.
  f.name = "ABCDEFGHIJ";
  // Ten characters fill bytes 1-10 completely, so the reader has to stop at the field width and
  // not run on into the description at byte 11.
  EXPECT_EQ(DecodeReportFieldDefinition(EncodeReportFieldDefinition(f)).name, "ABCDEFGHIJ");
  // An all-NUL record (past the end of the file) reads as empty values.
  FieldDefinitionRecord z = DecodeReportFieldDefinition(std::string(72, '\0'));
  // The file name reads as empty, which counts as temporary.
  EXPECT_TRUE(z.IsTemporary());
  EXPECT_EQ(z.width, 0);
}

TEST(DefinitionKeysTest, ProgramInformationKey) {
  ProgramInfo info{"SALES", "EPSON", 66, 60, 8.5f};
  std::string k = EncodeProgramInfoKey(info);
  EXPECT_EQ(k.size(), 27u);
  // The paper width takes the last four of the 27 bytes, as an MBF single.
  EXPECT_EQ(k.substr(23, 4), FloatToMbfSingle(8.5f));
  // Decoding must accept a key with NUL bytes after its 27 bytes, here 110 bytes in all.
  auto back = DecodeProgramInfoKey(k + std::string(83, '\0'));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->report_name, "SALES");
  EXPECT_EQ(back->printer_name, "EPSON");
  EXPECT_EQ(back->form_length, 66);
  EXPECT_EQ(back->printable_lines, 60);
  EXPECT_EQ(back->paper_width, 8.5f);
  EXPECT_FALSE(DecodeProgramInfoKey("J"));
  EXPECT_FALSE(DecodeProgramInfoKey(""));
}

TEST(DefinitionKeysTest, LoopKeysMatchReportAndNumber) {
  std::string k = EncodeReportLoopKey("SALES", 2, {"CUSTOMER", 3});
  auto loop = DecodeReportLoopKey(k, "SALES", 2);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->file, "CUSTOMER");
  EXPECT_EQ(loop->order, 3);
  // A wrong number, a shorter name and a longer stored name must each fail, so a match on the
  // beginning of the name is not enough.
  EXPECT_FALSE(DecodeReportLoopKey(k, "SALES", 3));
  EXPECT_FALSE(DecodeReportLoopKey(k, "SALE", 2));
  EXPECT_FALSE(DecodeReportLoopKey(EncodeReportLoopKey("SALESX", 2, {}), "SALES", 2));
  // Text after the search key does not hinder the match.
  EXPECT_TRUE(IsLoopStatementKey(LoopStatementSearchKey(4, 2) + "text", 4, 2));
  EXPECT_FALSE(IsLoopStatementKey(LoopStatementSearchKey(4, 1), 4, 2));
}

TEST(DefinitionKeysTest, FieldStatementKeysKeepNulBytes) {
  // Field 256 begins with a NUL byte: the key is a byte buffer, not a C string.
  std::string k = FieldStatementSearchKey(256);
  ASSERT_EQ(k.size(), 60u);
  // 256 is 0x0100, stored low byte first as 00 01.
  EXPECT_EQ(k[0], '\0');
  EXPECT_EQ(k[1], '\x01');
  EXPECT_EQ(k[2], '\x01');
  // The length is passed because the literal starts with NUL and would otherwise give an empty
  // string.
  EXPECT_TRUE(IsFieldStatementKey(std::string("\x00\x01\x01\x01text", 8), 256));
  // The first key differs in its third byte, the second in its field number: 01 01 is 257.
  EXPECT_FALSE(IsFieldStatementKey(std::string("\x00\x01\x02\x01", 4), 256));
  EXPECT_FALSE(IsFieldStatementKey(std::string("\x01\x01\x01\x01", 4), 256));
}

TEST(DefinitionKeysTest, DictionaryEntryOfATemporaryField) {
  // The parts add up to these offsets: name at 1, file at 11, 25 spaces at 21, type at 46, four
  // bytes at 48, array flag at 52 and element count at 53.
  std::string key = "C";
  key += std::string("TOTAL\0\0\0\0\0", 10);
  key += std::string("TMPFLD\0\0\0\0", 10);
  key += std::string(25, ' ');
  key += "NU";
  key += std::string("\x0A\x02NN", 4);
  key += "Y";
  key += std::string("\x0C\x00", 2);
  auto d = DecodeDictionaryKey(key, "TOTAL");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->type, "NU");
  EXPECT_EQ(d->array_flag, 'Y');
  EXPECT_EQ(d->elements, 12);
  key[52] = 'N';
  // The count bytes still hold 12, but without the array flag the result is 0.
  EXPECT_EQ(DecodeDictionaryKey(key, "TOTAL")->elements, 0);
  EXPECT_FALSE(DecodeDictionaryKey(key, "TOTALS"));
  EXPECT_FALSE(DecodeDictionaryKey(key, "TOT"));
}

}  // namespace
}  // namespace morvan
