#pragma once
// The report processing file (.RV), bytes only: a keyed file of 110-byte
// statement keys. Each stored statement line of a report field is one key:
//   1-2    the field identifier, low byte first
//   3      the kind (1: carried out before the field is printed)
//   4      the line's position (1 to 255)
//   5-110  the text, NUL-padded

#include <cstddef>
#include <string>
#include <string_view>

namespace morvan {

inline constexpr int kStatementKind = 1;
inline constexpr int kMostStoredLines = 255;  // positions a key can hold
inline constexpr int kKeyLength = 110;

// Identifier and kind 1: the first three bytes of each of a field's keys.
std::string FieldStatementPrefix(int identifier);
// The key of a line: identifier, kind 1, position and text (cut so that
// the key never exceeds 110 bytes), padded with NUL bytes to 110.
std::string StatementKey(int identifier, int position, const std::string& text);
// The text of a statement key, cut at its first NUL.
std::string StatementKeyText(std::string_view key);

// The search key that finds a field's first statement: the prefix and 57 NULs.
std::string FieldStatementSearchKey(int field_number);
// Whether the key holds a statement (kind 1) of the field.
bool IsFieldStatementKey(std::string_view key, int field_number);

}  // namespace morvan
