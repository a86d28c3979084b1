/*
 * Builds and recognises statement keys; storing, searching and matching share one three-byte
 * prefix, so they agree on identifier and kind.
 */
#include "designs/processing_file.h"

#include "designs/byte_fields.h"

namespace morvan {
namespace {

constexpr Position kIdentifier{1};
constexpr Position kKind{3};
constexpr Position kLinePosition{4};
constexpr Position kText{5};

}  // namespace

std::string FieldStatementPrefix(int identifier) {
  std::string prefix;
  PutInt16(prefix, kIdentifier, identifier);
  PutByte(prefix, kKind, kStatementKind);
  return prefix;
}

std::string StatementKey(int identifier, int position, const std::string& text) {
  std::string key = FieldStatementPrefix(identifier);
  PutByte(key, kLinePosition, position);
  // Text starts at offset 4, leaving 106 bytes; longer text is cut.
  key += text.substr(0, kKeyLength - Offset(kText).value);
  key.resize(kKeyLength, '\0');
  return key;
}

std::string StatementKeyText(std::string_view key) {
  return TextAt(key, kText, key.size());
}

std::string FieldStatementSearchKey(int field_number) {
  // The NUL position byte sorts below the first line's position, 1.
  return FieldStatementPrefix(field_number) + std::string(57, '\0');
}

bool IsFieldStatementKey(std::string_view key, int field_number) {
  return key.size() >= 3 && key.substr(0, 3) == FieldStatementPrefix(field_number);
}

}  // namespace morvan
