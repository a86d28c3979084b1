/*
 * Reads and writes NUL-padded texts and low-byte-first numbers at given places in a byte buffer.
 * The numeric reads all go through ByteAt, whose bounds check makes missing bytes read as NUL, and
 * the 16-bit writes go through PutByte, which grows the buffer.
 */
#include "designs/byte_fields.h"

#include <algorithm>

namespace morvan {

unsigned char ByteAt(std::string_view bytes, Offset at) {
  return at.value < bytes.size() ? static_cast<unsigned char>(bytes[at.value]) : 0;
}

char CharAt(std::string_view bytes, Offset at) {
  return static_cast<char>(ByteAt(bytes, at));
}

int Uint16At(std::string_view bytes, Offset at) {
  return ByteAt(bytes, at) | (ByteAt(bytes, Offset{at.value + 1}) << 8);
}

int Int16At(std::string_view bytes, Offset at) {
  const int v = Uint16At(bytes, at);
  return v >= 0x8000 ? v - 0x10000 : v;
}

std::string BytesAt(std::string_view bytes, Offset at, size_t width) {
  std::string out(width, '\0');
  // string_view::copy throws when the start lies past the end, so such a read keeps the NULs
  // already in out.
  if (at.value < bytes.size())
    bytes.copy(out.data(), std::min(width, bytes.size() - at.value), at.value);
  return out;
}

std::string TextAt(std::string_view bytes, Offset at, size_t width) {
  std::string out;
  AssignTextAt(out, bytes, at, width);
  return out;
}

void AssignTextAt(std::string& out, std::string_view bytes, Offset at, size_t width) {
  if (at.value >= bytes.size()) {
    out.clear();
    return;
  }
  // substr shortens the width to the bytes that remain, but throws for a start past the end, hence
  // the check above.
  std::string_view text = bytes.substr(at.value, width);
  out.assign(text.substr(0, text.find('\0')));
}

void PutByte(std::string& bytes, Offset at, int value) {
  if (bytes.size() <= at.value) bytes.resize(at.value + 1, '\0');
  bytes[at.value] = static_cast<char>(value & 0xFF);
}

void PutInt16(std::string& bytes, Offset at, int value) {
  // -2 is stored as 0xFE 0xFF.
  PutByte(bytes, at, value & 0xFF);
  PutByte(bytes, Offset{at.value + 1}, (value >> 8) & 0xFF);
}

void PutText(std::string& bytes, Offset at, size_t width, std::string_view text) {
  if (width == 0) return;
  if (bytes.size() < at.value + width) bytes.resize(at.value + width, '\0');
  const size_t n = std::min(width, text.size());
  text.copy(bytes.data() + at.value, n);
  // Clears what a longer earlier text left in the field.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at.value + n), width - n, '\0');
}

std::string NulPadded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, '\0');
  return out;
}

}  // namespace morvan
