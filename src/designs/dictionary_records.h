#pragma once
// The records of the data dictionary, bytes only. A system index (.SY) keeps
// each record inside its key: the record kind is the first byte and the
// fields follow at fixed 1-based positions. Texts are padded with NUL bytes
// to their width and read up to the first NUL; "byte" fields hold a number
// 0-255 as one character; 16-bit numbers are two bytes, low byte first. The
// program definition index (.PD) shares the header record's place.
//
// Keys are byte buffers: every routine here keeps NUL bytes. A key shorter
// than a layout (an index made with a smaller key length) reads as if the
// missing positions held NUL bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "designs/byte_fields.h"

namespace morvan {

inline constexpr char kHeaderRecord = 'A';
inline constexpr char kFieldRecord = 'C';
inline constexpr char kCrossReferenceRecord = 'D';
// Source file of fields that belong to no database file.
inline constexpr const char* kTemporaryFieldFile = "TMPFLD";

inline constexpr size_t kNameWidth = 10;  // field and database file names
inline constexpr size_t kDescriptionWidth = 25;
inline constexpr size_t kFieldRecordLength = 57;  // the longest dictionary record

// System header: "A" + description (positions 2-26).
struct SystemHeader {
  std::string description;
};
std::string EncodeSystemHeader(const SystemHeader& header);
// False when the key is not a header record (does not begin with "A").
bool DecodeSystemHeader(const std::string& key, SystemHeader& header);

// Field definition: one per field name and source database file.
struct FieldDefinition {
  std::string name;          // 2-11
  std::string file;          // 12-21: source database file, kTemporaryFieldFile for none
  std::string description;   // 22-46
  std::string type;          // 47-48: AN NA AO NU DA CA MO LG
  int width = 0;             // 49, byte
  int decimals = 0;          // 50, byte
  char right_justify = 'N';  // 51, Y or N
  char fill = '\0';          // 52, fill character of right-justified values, NUL for none
  char array = 'N';          // 53, Y or N
  int max_elements = 0;      // 54-55, 16-bit
  int display_width = 0;     // 56, byte
  char type_suffix = '\0';   // 57

  bool operator==(const FieldDefinition&) const = default;
};
// The 57-byte key. Texts longer than their width and numbers outside their
// range are cut to fit (callers limit them when the values are entered).
std::string EncodeFieldDefinition(const FieldDefinition& field);
// False when the key is not a field definition (does not begin with "C").
// A right-justify flag "N" clears the fill character, an array flag "N" the
// number of elements.
bool DecodeFieldDefinition(const std::string& key, FieldDefinition& field);

// The search key of a field: "C" + name NUL-padded to 10 + file.
std::string FieldSearchKey(const std::string& name, const std::string& file);
// "C" + name and file, both NUL-padded to 10: the first 21 bytes of the key.
std::string FieldKeyPrefix(const std::string& name, const std::string& file);

// The program generator's view of a temporary field's definition record.
struct DictionaryField {
  std::string type;     // 47-48
  char array_flag = 0;  // 53; 0 when the field is not in the dictionary
  int elements = 0;     // 54-55 read as a signed number; 0 when the array flag is "N"
};
// "C" + the field name + 45 NUL bytes: finds the name's first definition.
std::string DictionarySearchKey(const std::string& field_name);
// No value unless the key is a definition of exactly that field name.
std::optional<DictionaryField> DecodeDictionaryKey(std::string_view key,
                                                   const std::string& field_name);

// Cross-reference: "D" + source file + field name, both NUL-padded to 10.
struct CrossReference {
  std::string file;
  std::string name;
};
std::string EncodeCrossReference(const CrossReference& reference);
bool DecodeCrossReference(const std::string& key, CrossReference& reference);

// Reserved-word index: the word NUL-padded to 10.
std::string ReservedWordKey(const std::string& word);

// Program definition index header: "A" at position 1, the program
// description at 13-37. Positions 2-12 belong to the program definition
// program and are kept as they are.
struct ProgramDefinitionHeader {
  std::string reserved;  // positions 2-12, 11 bytes as stored
  std::string description;
};
std::string EncodeProgramDefinitionHeader(const ProgramDefinitionHeader& header);
bool DecodeProgramDefinitionHeader(const std::string& key, ProgramDefinitionHeader& header);

}  // namespace morvan
