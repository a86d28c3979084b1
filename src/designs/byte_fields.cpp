#include "designs/byte_fields.h"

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
  for (size_t i = 0; i < width; ++i) out[i] = CharAt(bytes, Offset{at.value + i});
  return out;
}

std::string TextAt(std::string_view bytes, Offset at, size_t width) {
  std::string out = BytesAt(bytes, at, width);
  const size_t nul = out.find('\0');
  if (nul != std::string::npos) out.resize(nul);
  return out;
}

void PutByte(std::string& bytes, Offset at, int value) {
  if (bytes.size() <= at.value) bytes.resize(at.value + 1, '\0');
  bytes[at.value] = static_cast<char>(value & 0xFF);
}

void PutInt16(std::string& bytes, Offset at, int value) {
  PutByte(bytes, at, value & 0xFF);
  PutByte(bytes, Offset{at.value + 1}, (value >> 8) & 0xFF);
}

void PutText(std::string& bytes, Offset at, size_t width, std::string_view text) {
  for (size_t i = 0; i < width; ++i)
    PutByte(bytes, Offset{at.value + i}, i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
}

std::string NulPadded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, '\0');
  return out;
}

}  // namespace morvan
