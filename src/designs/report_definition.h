#pragma once
// The report definition file (.RD), bytes only: random access, 72-byte
// records numbered from 1; byte numbers in the comments are 0-based offsets
// within a record. Record 2 is the header, records 3-14 the field position table, and
// field definition records lie at the record numbers the table gives.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace morvan {

inline constexpr int kReportRecordLength = 72;
inline constexpr int kReportHeaderRecord = 2;
inline constexpr int kFieldTableFirstRecord = 3;
inline constexpr int kFieldTableRecords = 12;
inline constexpr int kMaxReportFields = 100;

struct ReportHeader {
  std::string description;         // bytes 1-25
  std::string system_name;         // bytes 26-35
  std::string system_description;  // bytes 36-60
  int line_count = 0;              // bytes 61-62
  int line_width = 0;              // bytes 63-64
  int value65 = 0;                 // bytes 65-66, kept for the writer
  int value67 = 0;                 // bytes 67-68
};
ReportHeader DecodeReportHeader(std::string_view record);
std::string EncodeReportHeader(const ReportHeader& header);

// Fields 1 to 100: their layout line (0 = slot unused), column and the record
// number of their definition.
struct FieldPositionTable {
  std::array<int, kMaxReportFields> line{};
  std::array<int, kMaxReportFields> column{};
  std::array<int, kMaxReportFields> record{};

  // The lowest k (1-based) whose entry has this line and column, or 0. An
  // entry with line 0 never matches.
  int Find(int layout_line, int layout_column) const;
};
// From records 3 to 14 in order (missing records count as all NUL).
FieldPositionTable DecodeFieldPositionTable(const std::vector<std::string>& records);
// The twelve records 3 to 14.
std::vector<std::string> EncodeFieldPositionTable(const FieldPositionTable& table);

// Whether a whole report definition file was cut short: fewer bytes than its
// first record, header and field position table, a last record that is not
// whole, or a field of the table defined in a record past the end.
bool ReportDefinitionCutShort(std::string_view bytes);

struct FieldDefinitionRecord {
  std::string name;            // 1-10; REPTOT stands for a report total
  std::string description;     // 11-35
  std::string type;            // 36-37: "DA", "NU", "LG", "MO"; others print as characters
  int width = 0;               // 38: print width (memo: width of each line)
  int decimals = 0;            // 39 (memo: number of lines to print)
  char array_flag = 'N';       // 40: "N" not an array element
  int element = 0;             // 41: fixed element (0: by subscript name); REPTOT: total element
  char right_justify = 'N';    // 42: "Y" right-justified
  char fill = ' ';             // 43: fill in front of a right-justified value
  std::string file;            // 45-54: declared data file; "TMPFLD" or empty = temporary
  std::string subscript_name;  // 56-65
  int statement_field = 0;     // 66-67: field number in the processing file
  char total_flag = 'N';       // 68: "N" not added into a report total
  int total_element = 0;       // 69-70

  bool IsReportTotal() const { return name == "REPTOT"; }
  bool IsTemporary() const { return file.empty() || file == "TMPFLD"; }
};
FieldDefinitionRecord DecodeReportFieldDefinition(std::string_view record);
std::string EncodeReportFieldDefinition(const FieldDefinitionRecord& field);

}  // namespace morvan
