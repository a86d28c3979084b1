#pragma once
// Loading and saving a routine's statement file (its format is in
// designs/statement_file.h). The file belongs to the routine name and the
// dialect, not to the system.

#include <optional>
#include <string>

#include "statements/statement_lines.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::codebank {

// The lines of the routine's statement file; when it has none, those of
// the old name's file (a renamed routine keeps its lines); otherwise no
// lines. Each text line is cut at its first NUL; at most 300 lines are read,
// however long they are.
StatementLines LoadStatements(Context& ctx, const std::string& name, const std::string& old_name);

// LoadStatements for the editor, whose lines are saved back whole: nothing,
// after a message on rows 24-25 that names the file and the reason, when the
// file holds what the lines cannot keep (StatementTextLoss); the file stays as
// it is.
std::optional<StatementLines> LoadStatementsToEdit(Context& ctx, const std::string& name,
                                                   const std::string& old_name);

// Writes every non-empty line, in order, to the routine's statement file,
// replacing it whole (a failed write leaves the old file and raises the
// run-time error). The file of an old name is left alone. False, with a
// message, when the routine has no valid file name.
bool SaveStatements(Context& ctx, const std::string& name, const StatementLines& lines);

}  // namespace morvan::codebank
