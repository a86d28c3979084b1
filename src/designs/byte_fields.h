#pragma once
// Byte coding of the fixed-width records and keys of the design files, and
// the one place that knows it: texts padded with NUL bytes to their width
// and read up to their first NUL, one-byte numbers, 16-bit numbers stored
// low byte first. Reads past the end of a buffer see NUL bytes; writes grow
// the buffer with NUL bytes as needed.
//
// Layouts are documented in two ways: keys and dictionary records by 1-based
// positions, random records such as the .FD file's by 0-based offsets. Both
// are spelt out (Position{2} and Offset{1} are the same byte), so a layout
// table reads exactly like the documentation it copies.
//
// A record layout is written once, as a table of ByteField entries, and the
// same table encodes and decodes it (EncodeFields, DecodeFields).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace morvan {

// A byte counted from 0.
struct Offset {
  size_t value = 0;
};
// A byte counted from 1.
struct Position {
  size_t value = 1;
  constexpr operator Offset() const { return Offset{value - 1}; }
};

unsigned char ByteAt(std::string_view bytes, Offset at);
char CharAt(std::string_view bytes, Offset at);
// 0-65535.
int Uint16At(std::string_view bytes, Offset at);
// Two's complement, -32768 to 32767.
int Int16At(std::string_view bytes, Offset at);
// The text of a field of width bytes, cut at its first NUL.
std::string TextAt(std::string_view bytes, Offset at, size_t width);
// TextAt into out, which keeps its buffer (a record decoded again and again
// allocates nothing once its texts have room).
void AssignTextAt(std::string& out, std::string_view bytes, Offset at, size_t width);
// The width bytes as stored, NULs included.
std::string BytesAt(std::string_view bytes, Offset at, size_t width);

// The low 8 bits of value.
void PutByte(std::string& bytes, Offset at, int value);
// The low 16 bits of value, low byte first.
void PutInt16(std::string& bytes, Offset at, int value);
// text cut to width and padded with NUL bytes.
void PutText(std::string& bytes, Offset at, size_t width, std::string_view text);
// text cut to width and padded with NUL bytes to width.
std::string NulPadded(std::string_view text, size_t width);

enum class ByteCoding {
  kText,           // NUL-padded text, cut at its first NUL
  kBytes,          // raw bytes, NULs kept
  kChar,           // one byte as a character
  kByte,           // a number, stored as its low 8 bits
  kClampedByte,    // a number, held to 0-255
  kInt16,          // a signed number, stored as its low 16 bits
  kClampedUint16,  // an unsigned number, held to 0-65535
};

// One field of a record layout: where it lies, how it is coded and which
// member of the record holds it.
template <class Record>
struct ByteField {
  ByteCoding coding;
  Offset at;
  size_t width = 0;  // texts and raw bytes only
  std::string Record::*text = nullptr;
  int Record::*number = nullptr;
  char Record::*character = nullptr;
};

template <class R>
constexpr ByteField<R> TextField(std::string R::*member, Offset at, size_t width) {
  return {ByteCoding::kText, at, width, member, nullptr, nullptr};
}
template <class R>
constexpr ByteField<R> RawField(std::string R::*member, Offset at, size_t width) {
  return {ByteCoding::kBytes, at, width, member, nullptr, nullptr};
}
template <class R>
constexpr ByteField<R> CharField(char R::*member, Offset at) {
  return {ByteCoding::kChar, at, 1, nullptr, nullptr, member};
}
template <class R>
constexpr ByteField<R> ByteNumberField(int R::*member, Offset at,
                                       ByteCoding coding = ByteCoding::kByte) {
  return {coding, at, 1, nullptr, member, nullptr};
}
template <class R>
constexpr ByteField<R> WordField(int R::*member, Offset at,
                                 ByteCoding coding = ByteCoding::kInt16) {
  return {coding, at, 2, nullptr, member, nullptr};
}

template <class R>
void EncodeField(const ByteField<R>& f, const R& record, std::string& bytes) {
  switch (f.coding) {
    case ByteCoding::kText:
    case ByteCoding::kBytes:
      PutText(bytes, f.at, f.width, record.*f.text);
      break;
    case ByteCoding::kChar:
      PutByte(bytes, f.at, static_cast<unsigned char>(record.*f.character));
      break;
    case ByteCoding::kByte:
      PutByte(bytes, f.at, record.*f.number);
      break;
    case ByteCoding::kClampedByte: {
      const int v = record.*f.number;
      PutByte(bytes, f.at, v < 0 ? 0 : v > 255 ? 255 : v);
      break;
    }
    case ByteCoding::kInt16:
      PutInt16(bytes, f.at, record.*f.number);
      break;
    case ByteCoding::kClampedUint16: {
      const int v = record.*f.number;
      PutInt16(bytes, f.at, v < 0 ? 0 : v > 65535 ? 65535 : v);
      break;
    }
  }
}

template <class R>
void DecodeField(const ByteField<R>& f, std::string_view bytes, R& record) {
  switch (f.coding) {
    case ByteCoding::kText:
      AssignTextAt(record.*f.text, bytes, f.at, f.width);
      break;
    case ByteCoding::kBytes:
      record.*f.text = BytesAt(bytes, f.at, f.width);
      break;
    case ByteCoding::kChar:
      record.*f.character = CharAt(bytes, f.at);
      break;
    case ByteCoding::kByte:
    case ByteCoding::kClampedByte:
      record.*f.number = ByteAt(bytes, f.at);
      break;
    case ByteCoding::kInt16:
      record.*f.number = Int16At(bytes, f.at);
      break;
    case ByteCoding::kClampedUint16:
      record.*f.number = Uint16At(bytes, f.at);
      break;
  }
}

template <class R, size_t N>
void EncodeFields(const std::array<ByteField<R>, N>& layout, const R& record, std::string& bytes) {
  for (const auto& f : layout) EncodeField(f, record, bytes);
}

template <class R, size_t N>
void DecodeFields(const std::array<ByteField<R>, N>& layout, std::string_view bytes, R& record) {
  for (const auto& f : layout) DecodeField(f, bytes, record);
}

}  // namespace morvan
