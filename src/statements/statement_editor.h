#pragma once
// The statement editor: a full-screen editor of numbered statement lines on
// rows 6 to 22, shared by the statement library (a routine's lines) and
// report processing (the statements of a report field). The caller draws
// rows 1 to 5 and decides what saving and discarding mean.
//
// Keys (key table entries): Return saves, Escape discards; cursor up, down
// and right (edit the line), Home, End, Page up, Page down, Insert and
// Delete a line; the block-mark key marks a block and, pressed again, copies
// it to a block file; the block-read key inserts a block file. Every
// accepted line is checked with CheckStatement, joined with the directly
// preceding lines that end with ";" (continuation lines); a line that ends
// with ";" is accepted unchecked, a blank line is deleted.
//
// The report processing variant (StatementContext::report) uses the
// underline cursor instead of the block cursor, lets the list key browse the
// system's fields while a line is edited, checks the current-field form and
// presets an empty line 1 to the directive prefix + "BEFORE".

#include "statements/statement_check.h"
#include "statements/statement_lines.h"

namespace morvan {

struct Context;

enum class EditResult { kSave, kDiscard };

// Edits lines (resized to 300 positions) with lines of up to max_length
// characters (kLibraryLineLength, kReportLineLength) until Return (kSave)
// or Escape (kDiscard). The lines are changed in place either way; the
// caller keeps a copy when discarding must restore them.
EditResult EditStatements(Context& ctx, StatementLines& lines, int max_length,
                          const StatementContext& context);

}  // namespace morvan
