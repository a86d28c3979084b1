#include "codebank/statement_file.h"

#include "codebank/file_names.h"
#include "toolkit/show_message.h"

namespace morvan::codebank {

namespace {

constexpr int kStatementChannel = 21;

StatementLines ReadStatementFile(Context& ctx, const std::string& file) {
  StatementLines lines = EmptyStatementLines();
  ctx.channels.Open(kStatementChannel, file, platform::FileMode::kInput);
  for (size_t i = 0; i < lines.size() && !ctx.channels.AtEnd(kStatementChannel); ++i) {
    std::string line = ctx.channels.LineInput(kStatementChannel);
    lines[i] = line.substr(0, line.find('\0'));
  }
  ctx.channels.Close(kStatementChannel);
  return lines;
}

}  // namespace

StatementLines LoadStatements(Context& ctx, const std::string& name, const std::string& old_name) {
  const std::string file = StatementFileName(ctx, name);
  if (!file.empty() && ctx.files.Exists(file)) return ReadStatementFile(ctx, file);
  if (!old_name.empty()) {
    const std::string old_file = StatementFileName(ctx, old_name);
    if (!old_file.empty() && ctx.files.Exists(old_file)) return ReadStatementFile(ctx, old_file);
  }
  return EmptyStatementLines();
}

bool SaveStatements(Context& ctx, const std::string& name, const StatementLines& lines) {
  const std::string file = StatementFileName(ctx, name);
  if (file.empty()) {
    ShowMessageLines(ctx, "", "Invalid statement file name - lines not saved");
    return false;
  }
  std::string bytes;
  for (const std::string& line : lines)
    if (!line.empty()) bytes += line + "\r\n";
  ctx.files.WriteWholeFile(file, bytes);
  return true;
}

}  // namespace morvan::codebank
