#include "codebank/statement_file.h"

#include <algorithm>

#include "statements/file_names.h"
#include "designs/statement_file.h"
#include "toolkit/show_message.h"

namespace morvan::codebank {

namespace {

StatementLines ReadStatementFile(Context& ctx, const std::string& file) {
  StatementLines lines = EmptyStatementLines();
  const std::vector<std::string> read =
      ParseStatementFile(ctx.files.ReadWholeFile(file), lines.size());
  std::copy(read.begin(), read.end(), lines.begin());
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
  ctx.files.WriteWholeFile(file, FormatStatementFile(lines));
  return true;
}

}  // namespace morvan::codebank
