#include "designs/field_records.h"

#include <cstdint>

#include "designs/dictionary_records.h"

namespace morvan::formpnt {
namespace {

// The record layout counts offsets from 0, the key routines of the
// dictionary records count positions from 1.
unsigned char ByteAt(const std::string& bytes, size_t offset) {
  return KeyByte(bytes, offset + 1);
}

std::string TextAt(const std::string& bytes, size_t offset, size_t width) {
  return KeyText(bytes, offset + 1, width);
}

void PutText(std::string& bytes, size_t offset, size_t width, const std::string& text) {
  bytes.replace(offset, width, NulPadded(text, width));
}

void PutByte(std::string& bytes, size_t offset, int value) {
  bytes[offset] = static_cast<char>(value & 255);
}

}  // namespace

int ReadWord(const std::string& bytes, size_t offset) {
  return static_cast<int16_t>(KeyWord(bytes, offset + 1));
}

void WriteWord(std::string& bytes, size_t offset, int value) {
  uint16_t w = static_cast<uint16_t>(value);
  bytes[offset] = static_cast<char>(w & 255);
  bytes[offset + 1] = static_cast<char>(w >> 8);
}

std::string EncodeHeader(const FieldFileHeader& header) {
  std::string bytes(kFieldRecordBytes, '\0');
  WriteWord(bytes, 0, header.free_head);
  WriteWord(bytes, 2, header.highest);
  WriteWord(bytes, 4, header.in_use);
  WriteWord(bytes, 6, header.maximum);
  return bytes;
}

FieldFileHeader DecodeHeader(const std::string& record) {
  FieldFileHeader h;
  h.free_head = ReadWord(record, 0);
  h.highest = ReadWord(record, 2);
  h.in_use = ReadWord(record, 4);
  h.maximum = ReadWord(record, 6);
  return h;
}

std::string EncodeFieldRecord(const FieldRecord& r) {
  std::string bytes(kFieldRecordBytes, '\0');
  bytes[0] = 1;
  PutText(bytes, 1, 10, r.name);
  PutText(bytes, 11, 25, r.description);
  PutText(bytes, 36, 2, r.type);
  PutByte(bytes, 38, r.width);
  PutByte(bytes, 39, r.decimals_or_rows);
  bytes[40] = r.array;
  PutByte(bytes, 41, r.element);
  bytes[42] = r.right_justify;
  bytes[43] = r.fill;
  PutByte(bytes, 44, r.sequence);
  bytes[45] = r.edit;
  bytes[46] = 'Y';
  bytes[47] = r.colour1;
  bytes[48] = r.colour2;
  bytes[49] = r.type_suffix;
  PutText(bytes, 50, 10, r.source_file);
  PutByte(bytes, 60, r.display_width);
  PutText(bytes, 61, 10, r.element_field);
  WriteWord(bytes, 71, r.field_number);
  return bytes;
}

std::string EncodeFreeRecord(int next_free) {
  std::string bytes(kFieldRecordBytes, '\0');
  WriteWord(bytes, 2, next_free);
  return bytes;
}

FieldRecord DecodeFieldRecord(const std::string& b) {
  FieldRecord r;
  r.status = ByteAt(b, 0);
  r.next_free = ReadWord(b, 2);
  r.name = TextAt(b, 1, 10);
  r.description = TextAt(b, 11, 25);
  r.type = TextAt(b, 36, 2);
  r.width = ByteAt(b, 38);
  r.decimals_or_rows = ByteAt(b, 39);
  r.array = static_cast<char>(ByteAt(b, 40));
  r.element = ByteAt(b, 41);
  r.right_justify = static_cast<char>(ByteAt(b, 42));
  r.fill = static_cast<char>(ByteAt(b, 43));
  r.sequence = ByteAt(b, 44);
  r.edit = static_cast<char>(ByteAt(b, 45));
  r.always_y = static_cast<char>(ByteAt(b, 46));
  r.colour1 = static_cast<char>(ByteAt(b, 47));
  r.colour2 = static_cast<char>(ByteAt(b, 48));
  r.type_suffix = static_cast<char>(ByteAt(b, 49));
  r.source_file = TextAt(b, 50, 10);
  r.display_width = ByteAt(b, 60);
  r.element_field = TextAt(b, 61, 10);
  r.field_number = ReadWord(b, 71);
  return r;
}

}  // namespace morvan::formpnt
