#pragma once
// The statements of one report field in the report processing file (.RV,
// open on keyed channel 1). Each stored line is one key: the field
// identifier (two bytes, low byte first), the kind (1: carried out before
// the field is printed), the line's position (1 to 255) and the text, padded
// with NUL bytes to 110. A field whose only line is the marker line (the
// directive prefix + "BEFORE") has no keys.

#include <string>
#include <vector>

#include "codebank/statement_lines.h"
#include "rptproc/report_files.h"
#include "toolkit/context.h"

namespace morvan::rptproc {

inline constexpr int kStatementKind = 1;
inline constexpr int kMostStoredLines = 255;  // positions a key can hold
inline constexpr int kKeyLength = 110;

struct FieldStatements {
  codebank::StatementLines lines;  // positions 1-300
  // The whole key each loaded line came from, in load order: the keys a
  // save replaces.
  std::vector<std::string> keys;
};

// The key of a line: identifier, kind 1, position and text (cut so that
// the key never exceeds 110 bytes), padded with NUL bytes to 110.
std::string StatementKey(int identifier, int position, const std::string& text);

// The keys that hold the lines: none for the marker line alone, otherwise
// one per non-empty line at its position. When a non-empty line lies beyond
// position 255 the lines are numbered 1, 2, ... in their order instead.
// False (and no keys) when more than 255 lines are not empty.
bool BuildStatementKeys(int identifier, const codebank::StatementLines& lines,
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
                         const codebank::StatementLines& lines);

}  // namespace morvan::rptproc
