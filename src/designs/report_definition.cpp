#include "designs/report_definition.h"

#include "designs/byte_fields.h"

namespace morvan::rptmake {

ReportHeader DecodeReportHeader(std::string_view r) {
  ReportHeader h;
  h.description = TextAt(r, 1, 25);
  h.system_name = TextAt(r, 26, 10);
  h.system_description = TextAt(r, 36, 25);
  h.line_count = Int16At(r, 61);
  h.line_width = Int16At(r, 63);
  h.value65 = Int16At(r, 65);
  h.value67 = Int16At(r, 67);
  return h;
}

std::string EncodeReportHeader(const ReportHeader& h) {
  std::string r(kReportRecordLength, '\0');
  PutText(r, 1, 25, h.description);
  PutText(r, 26, 10, h.system_name);
  PutText(r, 36, 25, h.system_description);
  PutInt16(r, 61, h.line_count);
  PutInt16(r, 63, h.line_width);
  PutInt16(r, 65, h.value65);
  PutInt16(r, 67, h.value67);
  return r;
}

int FieldPositionTable::Find(int layout_line, int layout_column) const {
  if (layout_line == 0) return 0;
  for (int k = 0; k < kMaxReportFields; ++k)
    if (line[k] == layout_line && column[k] == layout_column) return k + 1;
  return 0;
}

namespace {
// Field k's entry is integer ((k - 1) mod 25) + 1 of record group start +
// ((k - 1) div 25); the integers sit at bytes 1-50.
size_t RecordIndex(int group, int k) {
  return static_cast<size_t>(group * 4 + k / 25);
}
size_t ByteOffset(int k) {
  return static_cast<size_t>(1 + (k % 25) * 2);
}
}  // namespace

FieldPositionTable DecodeFieldPositionTable(const std::vector<std::string>& records) {
  FieldPositionTable t;
  auto value = [&](int group, int k) {
    size_t i = RecordIndex(group, k);
    return i < records.size() ? Int16At(records[i], ByteOffset(k)) : 0;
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
    PutInt16(records[RecordIndex(0, k)], ByteOffset(k), t.line[k]);
    PutInt16(records[RecordIndex(1, k)], ByteOffset(k), t.column[k]);
    PutInt16(records[RecordIndex(2, k)], ByteOffset(k), t.record[k]);
  }
  return records;
}

FieldDefinitionRecord DecodeFieldDefinition(std::string_view r) {
  FieldDefinitionRecord f;
  f.name = TextAt(r, 1, 10);
  f.description = TextAt(r, 11, 25);
  f.type = TextAt(r, 36, 2);
  f.width = ByteAt(r, 38);
  f.decimals = ByteAt(r, 39);
  f.array_flag = CharAt(r, 40);
  f.element = ByteAt(r, 41);
  f.right_justify = CharAt(r, 42);
  f.fill = CharAt(r, 43);
  f.file = TextAt(r, 45, 10);
  f.subscript_name = TextAt(r, 56, 10);
  f.statement_field = Int16At(r, 66);
  f.total_flag = CharAt(r, 68);
  f.total_element = Int16At(r, 69);
  return f;
}

std::string EncodeFieldDefinition(const FieldDefinitionRecord& f) {
  std::string r(kReportRecordLength, '\0');
  PutText(r, 1, 10, f.name);
  PutText(r, 11, 25, f.description);
  PutText(r, 36, 2, f.type);
  PutByte(r, 38, f.width);
  PutByte(r, 39, f.decimals);
  PutByte(r, 40, f.array_flag);
  PutByte(r, 41, f.element);
  PutByte(r, 42, f.right_justify);
  PutByte(r, 43, f.fill);
  PutText(r, 45, 10, f.file);
  PutText(r, 56, 10, f.subscript_name);
  PutInt16(r, 66, f.statement_field);
  PutByte(r, 68, f.total_flag);
  PutInt16(r, 69, f.total_element);
  return r;
}

}  // namespace morvan::rptmake
