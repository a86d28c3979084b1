/*
 * Encodes and decodes the keys of the program definition index. Layout tables cover the text and
 * byte fields, while the paper width goes through the MBF conversion. For loops, the search-key
 * builders also supply the prefix that decoding and matching compare against, so a change to a
 * builder changes what is accepted.
 */
#include "designs/program_definition.h"

#include <array>

#include "designs/byte_fields.h"
#include "designs/mbf_single.h"

namespace morvan {

namespace {

constexpr std::array kProgramInfoLayout{
    TextField(&ProgramInfo::report_name, Position{2}, 10),
    TextField(&ProgramInfo::printer_name, Position{12}, 10),
    ByteNumberField(&ProgramInfo::form_length, Position{22}),
    ByteNumberField(&ProgramInfo::printable_lines, Position{23}),
};
constexpr Position kPaperWidth{24};  // 4 bytes, an MBF single

constexpr std::array kReportLoopLayout{
    TextField(&ReportLoop::file, Position{13}, 10),
    ByteNumberField(&ReportLoop::order, Position{23}),
};

}  // namespace

std::optional<ProgramInfo> DecodeProgramInfoKey(std::string_view key) {
  if (key.empty() || key[0] != 'I') return std::nullopt;
  ProgramInfo info;
  DecodeFields(kProgramInfoLayout, key, info);
  info.paper_width = MbfSingleToFloat(BytesAt(key, kPaperWidth, 4));
  return info;
}

std::string EncodeProgramInfoKey(const ProgramInfo& info) {
  std::string k = "I";
  EncodeFields(kProgramInfoLayout, info, k);
  // Appended rather than placed, so it relies on the layout ending at byte 23 for the width to
  // land at 24-27.
  k += FloatToMbfSingle(info.paper_width);
  return k;
}

std::string ReportLoopSearchKey(const std::string& report_name, int loop) {
  std::string key(1, 'J');
  // Padding the name to 10 bytes puts the loop number at byte 12, whatever the name's length.
  key += NulPadded(report_name, 10);
  key.push_back(static_cast<char>(loop & 0xFF));
  return key;
}

std::optional<ReportLoop> DecodeReportLoopKey(std::string_view key, const std::string& report_name,
                                              int loop) {
  const std::string want = ReportLoopSearchKey(report_name, loop);
  // The size test comes first because a key shorter than the prefix cannot match.
  if (key.size() < want.size() || key.substr(0, want.size()) != want) return std::nullopt;
  ReportLoop l;
  DecodeFields(kReportLoopLayout, key, l);
  return l;
}

std::string EncodeReportLoopKey(const std::string& report_name, int loop, const ReportLoop& l) {
  std::string k = ReportLoopSearchKey(report_name, loop);
  EncodeFields(kReportLoopLayout, l, k);
  return k;
}

std::string LoopStatementSearchKey(int loop, int kind) {
  std::string k = "J1";
  // Loop 3, kind 2 gives the four bytes 'J', '1', 3, 2.
  PutByte(k, Position{3}, loop);
  PutByte(k, Position{4}, kind);
  return k;
}

bool IsLoopStatementKey(std::string_view key, int loop, int kind) {
  const std::string want = LoopStatementSearchKey(loop, kind);
  return key.size() >= want.size() && key.substr(0, want.size()) == want;
}

}  // namespace morvan
