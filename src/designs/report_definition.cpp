/*
 * Converts report headers, field definitions and the field position table between structs and
 * 72-byte records. Headers and field definitions use one layout table for both directions, so a
 * changed offset moves reading and writing together. The position table is spread over twelve
 * records by RecordIndex and ByteOffset, which its decoder and encoder share. The cut-short check
 * decodes that table to learn how far the file must reach.
 */
#include "designs/report_definition.h"

#include "designs/byte_fields.h"

namespace morvan {
namespace {

using H = ReportHeader;
constexpr std::array kHeaderLayout{
    TextField(&H::description, Offset{1}, 25),
    TextField(&H::system_name, Offset{26}, 10),
    TextField(&H::system_description, Offset{36}, 25),
    WordField(&H::line_count, Offset{61}),
    WordField(&H::line_width, Offset{63}),
    WordField(&H::value65, Offset{65}),
    WordField(&H::value67, Offset{67}),
};

using F = FieldDefinitionRecord;
// Bytes 0, 44, 55 and 71 belong to no entry here, so decoding a record and encoding it again does
// not carry them over.
constexpr std::array kFieldLayout{
    TextField(&F::name, Offset{1}, 10),
    TextField(&F::description, Offset{11}, 25),
    TextField(&F::type, Offset{36}, 2),
    ByteNumberField(&F::width, Offset{38}),
    ByteNumberField(&F::decimals, Offset{39}),
    CharField(&F::array_flag, Offset{40}),
    ByteNumberField(&F::element, Offset{41}),
    CharField(&F::right_justify, Offset{42}),
    CharField(&F::fill, Offset{43}),
    TextField(&F::file, Offset{45}, 10),
    TextField(&F::subscript_name, Offset{56}, 10),
    WordField(&F::statement_field, Offset{66}),
    CharField(&F::total_flag, Offset{68}),
    WordField(&F::total_element, Offset{69}),
};

}  // namespace

ReportHeader DecodeReportHeader(std::string_view r) {
  ReportHeader h;
  DecodeFields(kHeaderLayout, r, h);
  return h;
}

std::string EncodeReportHeader(const ReportHeader& h) {
  std::string r(kReportRecordLength, '\0');
  EncodeFields(kHeaderLayout, h, r);
  return r;
}

int FieldPositionTable::Find(int layout_line, int layout_column) const {
  if (layout_line == 0) return 0;
  // The array index is 0-based and the result 1-based: a match at index 25 returns 26.
  for (int k = 0; k < kMaxReportFields; ++k)
    if (line[k] == layout_line && column[k] == layout_column) return k + 1;
  return 0;
}

namespace {
// Field k's entry is integer ((k - 1) mod 25) + 1 of record group start +
// ((k - 1) div 25); the integers sit at bytes 1-50.
size_t RecordIndex(int group, int k) {
  // k is the 0-based array index here: index 25 in group 1 gives 1 * 4 + 1 = 5, the sixth of the
  // twelve records.
  return static_cast<size_t>(group * 4 + k / 25);
}
size_t ByteOffset(int k) {
  // Index 99 gives 1 + 24 * 2 = 49, the last integer of a record.
  return static_cast<size_t>(1 + (k % 25) * 2);
}
}  // namespace

FieldPositionTable DecodeFieldPositionTable(const std::vector<std::string>& records) {
  FieldPositionTable t;
  auto value = [&](int group, int k) {
    size_t i = RecordIndex(group, k);
    return i < records.size() ? Int16At(records[i], Offset{ByteOffset(k)}) : 0;
  };
  for (int k = 0; k < kMaxReportFields; ++k) {
    t.line[k] = value(0, k);
    t.column[k] = value(1, k);
    t.record[k] = value(2, k);
  }
  return t;
}

std::vector<std::string> EncodeFieldPositionTable(const FieldPositionTable& t) {
  std::vector<std::string> records(kFieldTableRecords, std::string(kReportRecordLength, '\0'));
  for (int k = 0; k < kMaxReportFields; ++k) {
    PutInt16(records[RecordIndex(0, k)], Offset{ByteOffset(k)}, t.line[k]);
    PutInt16(records[RecordIndex(1, k)], Offset{ByteOffset(k)}, t.column[k]);
    PutInt16(records[RecordIndex(2, k)], Offset{ByteOffset(k)}, t.record[k]);
  }
  return records;
}

FieldDefinitionRecord DecodeReportFieldDefinition(std::string_view r) {
  FieldDefinitionRecord f;
  DecodeFields(kFieldLayout, r, f);
  return f;
}

std::string EncodeReportFieldDefinition(const FieldDefinitionRecord& f) {
  std::string r(kReportRecordLength, '\0');
  EncodeFields(kFieldLayout, f, r);
  return r;
}

bool ReportDefinitionCutShort(std::string_view bytes) {
  const size_t record = kReportRecordLength;
  // (3 - 1 + 12) * 72 = 1008 bytes, the end of record 14.
  const size_t table_end = (kFieldTableFirstRecord - 1 + kFieldTableRecords) * record;
  // Must return before the substr calls below, which need the whole table to be present.
  if (bytes.size() < table_end || bytes.size() % record != 0) return true;
  std::vector<std::string> records;
  for (int r = 0; r < kFieldTableRecords; ++r)
    records.emplace_back(bytes.substr((kFieldTableFirstRecord - 1 + r) * record, record));
  const FieldPositionTable table = DecodeFieldPositionTable(records);
  // Entries without a line or a record number are passed over. A field defined in record 41 needs
  // 41 * 72 = 2952 bytes.
  for (int k = 0; k < kMaxReportFields; ++k)
    if (table.line[k] > 0 && table.record[k] > 0 &&
        static_cast<size_t>(table.record[k]) * record > bytes.size())
      return true;
  return false;
}

}  // namespace morvan
