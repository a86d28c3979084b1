#include "designs/program_definition.h"

#include "designs/byte_fields.h"
#include "designs/mbf_single.h"

namespace morvan::rptmake {

std::optional<ProgramInfo> DecodeProgramInfoKey(std::string_view key) {
  if (key.empty() || key[0] != 'I') return std::nullopt;
  ProgramInfo info;
  info.report_name = TextAt(key, 1, 10);
  info.printer_name = TextAt(key, 11, 10);
  info.form_length = ByteAt(key, 21);
  info.printable_lines = ByteAt(key, 22);
  std::string width;
  for (size_t i = 23; i < 27; ++i) width.push_back(CharAt(key, i));
  info.paper_width = MbfSingleToFloat(width);
  return info;
}

std::string EncodeProgramInfoKey(const ProgramInfo& info) {
  std::string k = "I";
  PutText(k, 1, 10, info.report_name);
  PutText(k, 11, 10, info.printer_name);
  PutByte(k, 21, info.form_length);
  PutByte(k, 22, info.printable_lines);
  k += FloatToMbfSingle(info.paper_width);
  return k;
}

std::string ReportLoopSearchKey(const std::string& report_name, int loop) {
  std::string key(1, 'J');
  key += PadWithNul(report_name, 10);
  key.push_back(static_cast<char>(loop & 0xFF));
  return key;
}

std::optional<ReportLoop> DecodeReportLoopKey(std::string_view key, const std::string& report_name,
                                              int loop) {
  const std::string want = ReportLoopSearchKey(report_name, loop);
  if (key.size() < want.size() || key.substr(0, want.size()) != want) return std::nullopt;
  return ReportLoop{TextAt(key, 12, 10), ByteAt(key, 22)};
}

std::string EncodeReportLoopKey(const std::string& report_name, int loop, const ReportLoop& l) {
  std::string k = ReportLoopSearchKey(report_name, loop);
  PutText(k, 12, 10, l.file);
  PutByte(k, 22, l.order);
  return k;
}

std::string LoopStatementSearchKey(int loop, int kind) {
  std::string k = "J1";
  PutByte(k, 2, loop);
  PutByte(k, 3, kind);
  return k;
}

bool IsLoopStatementKey(std::string_view key, int loop, int kind) {
  const std::string want = LoopStatementSearchKey(loop, kind);
  return key.size() >= want.size() && key.substr(0, want.size()) == want;
}

std::string FieldStatementSearchKey(int field_number) {
  std::string k;
  PutInt16(k, 0, field_number);
  PutByte(k, 2, 1);
  k.append(57, '\0');
  return k;
}

bool IsFieldStatementKey(std::string_view key, int field_number) {
  if (key.size() < 3) return false;
  std::string want;
  PutInt16(want, 0, field_number);
  return key[0] == want[0] && key[1] == want[1] && key[2] == 1;
}

std::string DictionarySearchKey(const std::string& field_name) {
  return "C" + field_name + std::string(45, '\0');
}

std::optional<DictionaryField> DecodeDictionaryKey(std::string_view key,
                                                   const std::string& field_name) {
  if (key.empty() || key[0] != 'C' || TextAt(key, 1, 10) != field_name) return std::nullopt;
  DictionaryField d;
  d.type = TextAt(key, 46, 2);
  d.array_flag = CharAt(key, 52);
  d.elements = d.array_flag == 'N' ? 0 : Int16At(key, 53);
  return d;
}

}  // namespace morvan::rptmake
