/*
 * Turns dictionary records into index keys and back. Each record type has one layout table, and
 * Encode and Decode run that table behind a kind byte at position 1, so both directions agree on
 * every position. The search key builders put the kind byte and name together by hand and must
 * follow the same positions as the field definition table. Rules that depend on a flag are applied
 * after decoding, not in the tables.
 */
#include "designs/dictionary_records.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace morvan {
namespace {

using F = FieldDefinition;
// The fields lie end to end from position 2 to 57, and the last one sets the key length. Moving or
// widening a field changes the keys and makes existing index files unreadable.
constexpr std::array kFieldDefinitionLayout{
    TextField(&F::name, Position{2}, kNameWidth),
    TextField(&F::file, Position{12}, kNameWidth),
    TextField(&F::description, Position{22}, kDescriptionWidth),
    TextField(&F::type, Position{47}, 2),
    ByteNumberField(&F::width, Position{49}, ByteCoding::kClampedByte),
    ByteNumberField(&F::decimals, Position{50}, ByteCoding::kClampedByte),
    CharField(&F::right_justify, Position{51}),
    CharField(&F::fill, Position{52}),
    CharField(&F::array, Position{53}),
    WordField(&F::max_elements, Position{54}, ByteCoding::kClampedUint16),
    ByteNumberField(&F::display_width, Position{56}, ByteCoding::kClampedByte),
    CharField(&F::type_suffix, Position{57}),
};

constexpr std::array kSystemHeaderLayout{
    TextField(&SystemHeader::description, Position{2}, kDescriptionWidth),
};

constexpr std::array kCrossReferenceLayout{
    TextField(&CrossReference::file, Position{2}, kNameWidth),
    TextField(&CrossReference::name, Position{12}, kNameWidth),
};

// The first field is raw because its NULs must survive a decode and encode; a text field would be
// cut at the first one.
constexpr std::array kProgramDefinitionHeaderLayout{
    RawField(&ProgramDefinitionHeader::reserved, Position{2}, 11),
    TextField(&ProgramDefinitionHeader::description, Position{13}, kDescriptionWidth),
};

template <class R, size_t N>
std::string Encode(char kind, const std::array<ByteField<R>, N>& layout, const R& record) {
  // Starts at 1 for the kind byte. Offsets count from 0, so offset plus width is the length
  // needed: the type suffix at offset 56 gives 57.
  size_t length = 1;
  for (const auto& f : layout) length = std::max(length, f.at.value + f.width);
  // Every byte of the layout, NUL where no field writes: the fields then
  // never grow the key.
  std::string key(length, '\0');
  key[0] = kind;
  EncodeFields(layout, record, key);
  return key;
}

template <class R, size_t N>
bool Decode(char kind, const std::array<ByteField<R>, N>& layout, const std::string& key,
            R& record) {
  // A key of another kind leaves the record untouched.
  if (key.empty() || key[0] != kind) return false;
  DecodeFields(layout, key, record);
  return true;
}

}  // namespace

std::string EncodeSystemHeader(const SystemHeader& header) {
  return Encode(kHeaderRecord, kSystemHeaderLayout, header);
}

bool DecodeSystemHeader(const std::string& key, SystemHeader& header) {
  return Decode(kHeaderRecord, kSystemHeaderLayout, key, header);
}

std::string EncodeFieldDefinition(const FieldDefinition& f) {
  return Encode(kFieldRecord, kFieldDefinitionLayout, f);
}

bool DecodeFieldDefinition(const std::string& key, FieldDefinition& f) {
  if (!Decode(kFieldRecord, kFieldDefinitionLayout, key, f)) return false;
  // The flags win over the stored bytes, which may still hold a fill character or a count.
  // Encoding does not clear them.
  if (f.right_justify == 'N') f.fill = '\0';
  if (f.array == 'N') f.max_elements = 0;
  return true;
}

std::string FieldSearchKey(const std::string& name, const std::string& file) {
  std::string record(1, kFieldRecord);
  record += NulPadded(name, kNameWidth);
  // The file stays unpadded, so its beginning alone can serve as a search key: PAY and AAA give 14
  // bytes, where FieldKeyPrefix gives 21.
  record += file;
  return record;
}

std::string FieldKeyPrefix(const std::string& name, const std::string& file) {
  std::string record(1, kFieldRecord);
  record += NulPadded(name, kNameWidth);
  record += NulPadded(file, kNameWidth);
  return record;
}

std::string DictionarySearchKey(const std::string& field_name) {
  // NUL is the lowest byte, so in byte order this key comes no later than any full definition of
  // the name, and before longer names that begin with it.
  return std::string(1, kFieldRecord) + field_name + std::string(45, '\0');
}

std::optional<DictionaryField> DecodeDictionaryKey(std::string_view key,
                                                   const std::string& field_name) {
  FieldDefinition f;
  // A search for PAY can land on PAYE when PAY has no definition, so the name must match exactly.
  if (!Decode(kFieldRecord, kFieldDefinitionLayout, std::string(key), f) || f.name != field_name)
    return std::nullopt;
  DictionaryField d;
  d.type = f.type;
  d.array_flag = f.array;
  // The layout decodes the count as 0-65535; the cast makes it signed, so 65535 becomes -1.
  d.elements = f.array == 'N' ? 0 : static_cast<int16_t>(f.max_elements);
  return d;
}

std::string EncodeCrossReference(const CrossReference& r) {
  return Encode(kCrossReferenceRecord, kCrossReferenceLayout, r);
}

bool DecodeCrossReference(const std::string& key, CrossReference& r) {
  return Decode(kCrossReferenceRecord, kCrossReferenceLayout, key, r);
}

std::string ReservedWordKey(const std::string& word) {
  // These keys carry no kind byte; the word starts at position 1.
  return NulPadded(word, kNameWidth);
}

std::string EncodeProgramDefinitionHeader(const ProgramDefinitionHeader& h) {
  return Encode(kHeaderRecord, kProgramDefinitionHeaderLayout, h);
}

bool DecodeProgramDefinitionHeader(const std::string& key, ProgramDefinitionHeader& h) {
  return Decode(kHeaderRecord, kProgramDefinitionHeaderLayout, key, h);
}

}  // namespace morvan
