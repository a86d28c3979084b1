#pragma once
// Keys of the program definition index (.PD), bytes only: the program
// information key, report loop keys and loop statement keys.
// Positions in the comments are 1-based as the key layouts are documented;
// every key is a byte buffer.

#include <optional>
#include <string>
#include <string_view>

namespace morvan {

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

}  // namespace morvan
