#pragma once
// Keys the generator reads from the keyed files: the program definition
// index (information key, report loop keys, loop statement keys), the report
// processing file and the system dictionary. Positions in the comments are
// 1-based as the key layouts are documented. Every key is a byte buffer.

#include <optional>
#include <string>
#include <string_view>

namespace morvan::rptmake {

// Program information key: "I", report name (2-11), printer name (12-21),
// form length (22), lines per page (23), paper width as a 4-byte MBF single
// (24-27).
struct ProgramInfo {
  std::string report_name;
  std::string printer_name;
  int form_length = 0;
  int printable_lines = 0;
  float paper_width = 0.0f;
};
inline const std::string kProgramInfoSearch = "I";
// No value when the key does not begin with "I".
std::optional<ProgramInfo> DecodeProgramInfoKey(std::string_view key);
std::string EncodeProgramInfoKey(const ProgramInfo& info);

// Report loop key: "J", report name (2-11), loop number (12), file (13-22),
// index order (23).
struct ReportLoop {
  std::string file;
  int order = 0;
};
std::string ReportLoopSearchKey(const std::string& report_name, int loop);
// Accepted when it begins with the search key's 12 bytes.
std::optional<ReportLoop> DecodeReportLoopKey(std::string_view key, const std::string& report_name,
                                              int loop);
std::string EncodeReportLoopKey(const std::string& report_name, int loop, const ReportLoop& l);

// Loop statement key: "J1", loop number, kind (1 before the loop, 2 per record).
std::string LoopStatementSearchKey(int loop, int kind);
bool IsLoopStatementKey(std::string_view key, int loop, int kind);

// Processing file (.RV): field number (two bytes), kind, position, text.
std::string FieldStatementSearchKey(int field_number);
bool IsFieldStatementKey(std::string_view key, int field_number);

// System dictionary field definition of a temporary field.
struct DictionaryField {
  std::string type;     // 47-48
  char array_flag = 0;  // 53; 0 when the field is not in the dictionary
  int elements = 0;     // 54-55; 0 when the array flag is "N"
};
std::string DictionarySearchKey(const std::string& field_name);
std::optional<DictionaryField> DecodeDictionaryKey(std::string_view key,
                                                   const std::string& field_name);

}  // namespace morvan::rptmake
