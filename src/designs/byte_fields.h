#pragma once
// Fixed-width fields inside keys and random records: NUL-padded texts cut at
// their first NUL, one-byte numbers and 16-bit integers stored low byte first.
// Reads past the end of the buffer see NUL bytes.

#include <string>
#include <string_view>

namespace morvan::rptmake {

inline unsigned char ByteAt(std::string_view rec, size_t offset) {
  return offset < rec.size() ? static_cast<unsigned char>(rec[offset]) : 0;
}
inline char CharAt(std::string_view rec, size_t offset) {
  return static_cast<char>(ByteAt(rec, offset));
}
// Two's complement, low byte first.
inline int Int16At(std::string_view rec, size_t offset) {
  int v = ByteAt(rec, offset) | (ByteAt(rec, offset + 1) << 8);
  return v >= 0x8000 ? v - 0x10000 : v;
}
// The text of a field of width bytes, cut at its first NUL.
inline std::string TextAt(std::string_view rec, size_t offset, size_t width) {
  std::string s;
  for (size_t i = 0; i < width; ++i) {
    char c = CharAt(rec, offset + i);
    if (c == '\0') break;
    s.push_back(c);
  }
  return s;
}

// Writers for the same fields (the buffer grows as needed).
inline void PutByte(std::string& rec, size_t offset, int value) {
  if (rec.size() <= offset) rec.resize(offset + 1, '\0');
  rec[offset] = static_cast<char>(value & 0xFF);
}
inline void PutInt16(std::string& rec, size_t offset, int value) {
  PutByte(rec, offset, value & 0xFF);
  PutByte(rec, offset + 1, (value >> 8) & 0xFF);
}
// The text cut to width and padded with NUL bytes.
inline void PutText(std::string& rec, size_t offset, size_t width, std::string_view text) {
  for (size_t i = 0; i < width; ++i) PutByte(rec, offset + i, i < text.size() ? text[i] : 0);
}
// text cut to width and padded with NUL bytes to it.
inline std::string PadWithNul(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, '\0');
  return s;
}

}  // namespace morvan::rptmake
