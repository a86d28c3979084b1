/*
 * Builds the text that stands for a field in a screen line, and writes, blanks and inspects
 * stretches of that line. The characters come from the SCREEN.KYS items through ScreenChar and
 * InItem. The line helpers stop at kLineWidth, so a caller may pass a stretch that runs over the
 * edge.
 */
#include "formpnt/painter/placeholder.h"

#include <algorithm>

namespace morvan::formpnt {

char ScreenChar(const ScreenKeys& keys, ScreenKey item) {
  const std::string& s = keys.Item(item);
  return s.empty() ? ' ' : s[0];
}

bool InItem(const ScreenKeys& keys, ScreenKey item, char c) {
  const std::string& s = keys.Item(item);
  return !s.empty() && s.find(c) != std::string::npos;
}

bool IsProtected(const ScreenKeys& keys, char c) {
  return InItem(keys, ScreenKey::kProtected, c);
}

bool IsFieldBody(const ScreenKeys& keys, char c) {
  return InItem(keys, ScreenKey::kFieldBody, c);
}

std::string FieldPlaceholder(const ScreenKeys& keys, const std::string& type, int display_width,
                             int decimals) {
  const char start = ScreenChar(keys, ScreenKey::kFieldStart),
             fill = ScreenChar(keys, ScreenKey::kFieldFill),
             point = ScreenChar(keys, ScreenKey::kDecimalPoint);
  std::string text(1, start);
  if (type == "NU" && decimals > 0) {
    const int d = std::min(decimals, kLineWidth);
    // Width 6 with 2 decimals gives the start, 6 - 2 - 2 = 2 fills, the point and 2 fills. With
    // width 3 the count is -1, taken as 0, and the text has 4 characters, one more than the width.
    text.append(static_cast<size_t>(std::clamp(display_width - d - 2, 0, kLineWidth)), fill);
    text.push_back(point);
    text.append(static_cast<size_t>(d), fill);
  } else {
    text.append(static_cast<size_t>(std::clamp(display_width - 1, 0, kLineWidth)), fill);
  }
  // The start and kLineWidth fills together would be one character too long.
  return text.substr(0, kLineWidth);
}

void WriteIntoLine(ScreenDefinition& def, int row, int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (c > kLineWidth) break;
    def.Put(row, c, text[i]);
  }
}

void BlankInLine(ScreenDefinition& def, int row, int column, int count) {
  // Limiting count first keeps column + count from overflowing when count is huge.
  for (int c = column; c < column + std::min(count, kLineWidth) && c <= kLineWidth; ++c)
    def.Put(row, c, ' ');
}

bool SpanHasProtected(const ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                      int count) {
  for (int c = column; c < column + count && c <= kLineWidth; ++c)
    if (IsProtected(keys, def.At(row, c))) return true;
  return false;
}

}  // namespace morvan::formpnt
