#pragma once
// The records of the field definition file (.FD), bytes only: 73-byte
// records, record 1 the header of the free-record chain, records 2 onwards
// one field each. Offsets are counted from 0. Integers are 16-bit
// little-endian two's complement; texts are padded with NUL bytes to their
// width and cut at the first NUL on reading; one-byte numbers are stored as
// value & 255 (callers range-check them first).

#include <string>

namespace morvan {

inline constexpr int kFieldRecordBytes = 73;
inline constexpr int kFieldFileMaximum = 105;  // the maximum written into a new header

struct FieldFileHeader {
  int free_head = -1;  // head of the free-record chain, -1 when empty
  int highest = 1;     // highest record number allocated so far
  int in_use = 0;      // records in use
  int maximum = kFieldFileMaximum;

  bool operator==(const FieldFileHeader&) const = default;
};

std::string EncodeFieldFileHeader(const FieldFileHeader& header);
// Short records read as if the missing bytes were NUL.
FieldFileHeader DecodeFieldFileHeader(const std::string& record);

struct FieldRecord {
  int status = 0;             // byte 0: 1 in use, 0 free
  std::string name;           // 1, 10
  std::string description;    // 11, 25
  std::string type;           // 36, 2
  int width = 0;              // 38
  int decimals_or_rows = 0;   // 39
  char array = 'N';           // 40
  int element = 0;            // 41: element number, or maximum elements of a new field
  char right_justify = 'N';   // 42
  char fill = ' ';            // 43
  int sequence = 0;           // 44: the slot
  char edit = 'Y';            // 45
  char always_y = 'Y';        // 46: written as Y whatever it holds
  char colour1 = 'N';         // 47
  char colour2 = 'N';         // 48
  char type_suffix = '$';     // 49
  std::string source_file;    // 50, 10
  int display_width = 0;      // 60
  std::string element_field;  // 61, 10
  int field_number = 0;       // 71, 16-bit
  int next_free = -1;         // bytes 2-3 of a free record

  bool operator==(const FieldRecord&) const = default;
};

// A record in use (status 1) with every field laid out.
std::string EncodeFieldRecord(const FieldRecord& record);
// A free record: status 0 and the next free record in bytes 2-3.
std::string EncodeFreeRecord(int next_free);
// Decodes every field and, for any record, next_free from bytes 2-3.
FieldRecord DecodeFieldRecord(const std::string& record);

}  // namespace morvan
