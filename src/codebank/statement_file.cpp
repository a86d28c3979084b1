/*
 * Finds the statement file for a routine name and converts between its bytes and a fixed-size list
 * of lines. Both loads choose the file through SourceFile; the one for the editor also refuses
 * bytes that StatementTextLoss objects to. Saving uses the current name alone, so the file of an
 * old name is only ever read.
 */
#include "codebank/statement_file.h"

#include <algorithm>

#include "designs/statement_file.h"
#include "statements/file_names.h"
#include "toolkit/context.h"
#include "toolkit/show_message.h"

namespace morvan::codebank {

namespace {

StatementLines LinesOf(const std::string& bytes) {
  StatementLines lines = EmptyStatementLines();
  // The parse is limited to the size of the list, so the copy cannot run past its end; a shorter
  // file leaves the remaining lines empty.
  const std::vector<std::string> read = ParseStatementFile(bytes, lines.size());
  std::copy(read.begin(), read.end(), lines.begin());
  return lines;
}

// The file a routine's lines come from: its own, else the old name's;
// empty when neither exists.
std::string SourceFile(Context& ctx, const std::string& name, const std::string& old_name) {
  const std::string file = StatementFileName(ctx, name);
  // Existence alone decides: a routine's own file hides the old name's lines even when it holds no
  // text.
  if (!file.empty() && ctx.files.Exists(file)) return file;
  if (!old_name.empty()) {
    const std::string old_file = StatementFileName(ctx, old_name);
    if (!old_file.empty() && ctx.files.Exists(old_file)) return old_file;
  }
  return "";
}

}  // namespace

StatementLines LoadStatements(Context& ctx, const std::string& name, const std::string& old_name) {
  const std::string file = SourceFile(ctx, name, old_name);
  return file.empty() ? EmptyStatementLines() : LinesOf(ctx.files.ReadWholeFile(file));
}

std::optional<StatementLines> LoadStatementsToEdit(Context& ctx, const std::string& name,
                                                   const std::string& old_name) {
  const std::string file = SourceFile(ctx, name, old_name);
  if (file.empty()) return EmptyStatementLines();
  const std::string bytes = ctx.files.ReadWholeFile(file);
  const std::string loss = StatementTextLoss(bytes, kStatementLineCount);
  if (!loss.empty()) {
    // The name as the file names are built: after the data directory prefix.
    const std::string shown = file.substr(std::min(file.size(), ctx.config.data_prefix.size()));
    ShowMessageLines(ctx, "Statement file " + shown + " " + loss,
                     "Routine not opened - the file is left as it is");
    return std::nullopt;
  }
  return LinesOf(bytes);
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
