#pragma once
// The statements of one report field in the report processing file (.RV,
// open on keyed channel 1; the keys are described in
// designs/processing_file.h). A field whose only line is the marker line
// (the directive prefix + "BEFORE") has no keys.

#include <string>
#include <vector>

#include "designs/processing_file.h"
#include "rptproc/report_files.h"
#include "statements/statement_lines.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::rptproc {

struct FieldStatements {
  StatementLines lines;  // positions 1-300
  // The whole key each loaded line came from, in load order: the keys a
  // save replaces.
  std::vector<std::string> keys;
};

// The keys that hold the lines: none for the marker line alone, otherwise
// one per non-empty line at its position. When a non-empty line lies beyond
// position 255 the lines are numbered 1, 2, ... in their order instead.
// False (and no keys) when more than 255 lines are not empty.
bool BuildStatementKeys(int identifier, const StatementLines& lines,
                        const std::string& directive_prefix, std::vector<std::string>& keys);

// Loads the field's lines in key order into lines 1, 2, ... (at most 300),
// each cut at its first NUL, remembering every key read. A keyed-file fault
// goes to ShowTrumError.
void LoadFieldStatements(Context& ctx, int identifier, FieldStatements& statements);

// Replaces the keys loaded by LoadFieldStatements with the keys of lines, as
// one batch: keys not yet stored are added first, and only when every add
// succeeded are the loaded keys that are no longer wanted deleted. A failing
// add undoes the adds of this save, so the stored statements stay as they
// were, and goes to ShowTrumError. False, with a message on line 25 for the
// message time and nothing changed, when the lines are too many to store.
bool SaveFieldStatements(Context& ctx, int identifier, const FieldStatements& loaded,
                         const StatementLines& lines);

}  // namespace morvan::rptproc
