/*
 * Converts between the structs and the fixed 73-byte records of the field definition file. Two
 * layout tables tie struct members to byte offsets, and the encode and decode functions walk the
 * same table, so both directions agree. The status byte and the free-chain link sit outside the
 * tables and are handled separately.
 */
#include "designs/field_records.h"

#include <array>

#include "designs/byte_fields.h"

namespace morvan {
namespace {

using H = FieldFileHeader;
constexpr std::array kHeaderLayout{
    WordField(&H::free_head, Offset{0}),
    WordField(&H::highest, Offset{2}),
    WordField(&H::in_use, Offset{4}),
    WordField(&H::maximum, Offset{6}),
};

using R = FieldRecord;
// The entries run without gaps from byte 1 to bytes 71-72, which fills the 73-byte record;
// widening one entry means moving those after it.
constexpr std::array kFieldLayout{
    TextField(&R::name, Offset{1}, 10),
    TextField(&R::description, Offset{11}, 25),
    TextField(&R::type, Offset{36}, 2),
    ByteNumberField(&R::width, Offset{38}),
    ByteNumberField(&R::decimals_or_rows, Offset{39}),
    CharField(&R::array, Offset{40}),
    ByteNumberField(&R::element, Offset{41}),
    CharField(&R::right_justify, Offset{42}),
    CharField(&R::fill, Offset{43}),
    ByteNumberField(&R::sequence, Offset{44}),
    CharField(&R::edit, Offset{45}),
    CharField(&R::always_y, Offset{46}),
    CharField(&R::colour1, Offset{47}),
    CharField(&R::colour2, Offset{48}),
    CharField(&R::type_suffix, Offset{49}),
    TextField(&R::source_file, Offset{50}, 10),
    ByteNumberField(&R::display_width, Offset{60}),
    TextField(&R::element_field, Offset{61}, 10),
    WordField(&R::field_number, Offset{71}),
};

constexpr Offset kStatus{0};
// Overlaps the name, which starts at byte 1, so the link means something only when the status is
// 0.
constexpr Offset kNextFree{2};  // of a free record
constexpr char kInUse = 1;

}  // namespace

std::string EncodeFieldFileHeader(const FieldFileHeader& header) {
  std::string bytes(kFieldRecordBytes, '\0');
  EncodeFields(kHeaderLayout, header, bytes);
  return bytes;
}

// GCC 12 at -O3 follows the decoder's text branch into the header, which has
// no text field, and reports a string outside it; that branch is never taken
// for this layout.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
FieldFileHeader DecodeFieldFileHeader(const std::string& record) {
  FieldFileHeader h;
  DecodeFields(kHeaderLayout, record, h);
  return h;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string EncodeFieldRecord(const FieldRecord& r) {
  std::string bytes(kFieldRecordBytes, '\0');
  // Works on a copy so that forcing the constant 'Y' leaves the caller's record alone.
  FieldRecord stored = r;
  stored.always_y = 'Y';
  EncodeFields(kFieldLayout, stored, bytes);
  bytes[kStatus.value] = kInUse;
  return bytes;
}

std::string EncodeFreeRecord(int next_free) {
  std::string bytes(kFieldRecordBytes, '\0');
  PutInt16(bytes, kNextFree, next_free);
  return bytes;
}

FieldRecord DecodeFieldRecord(const std::string& b) {
  FieldRecord r;
  r.status = ByteAt(b, kStatus);
  // Read whatever the status: an in-use record named "ABC" yields 17218 from the bytes of "BC", so
  // check status first.
  r.next_free = Int16At(b, kNextFree);
  DecodeFields(kFieldLayout, b, r);
  return r;
}

}  // namespace morvan
