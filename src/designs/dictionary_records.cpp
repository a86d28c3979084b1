#include "designs/dictionary_records.h"

#include <algorithm>

namespace morvan {
namespace {

char ByteOf(int value) {
  return static_cast<char>(std::clamp(value, 0, 255));
}

std::string WordOf(int value) {
  const int v = std::clamp(value, 0, 65535);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// The bytes at 1-based positions pos.. of key, NUL where the key ends.
std::string RawBytes(const std::string& key, size_t pos, size_t width) {
  std::string out(width, '\0');
  for (size_t i = 0; i < width; ++i) {
    const size_t at = pos - 1 + i;
    if (at < key.size()) out[i] = key[at];
  }
  return out;
}

}  // namespace

std::string KeyText(const std::string& key, size_t pos, size_t width) {
  std::string raw = RawBytes(key, pos, width);
  const size_t nul = raw.find('\0');
  if (nul != std::string::npos) raw.resize(nul);
  return raw;
}

unsigned char KeyByte(const std::string& key, size_t pos) {
  return pos >= 1 && pos <= key.size() ? static_cast<unsigned char>(key[pos - 1]) : 0;
}

int KeyWord(const std::string& key, size_t pos) {
  return KeyByte(key, pos) | (KeyByte(key, pos + 1) << 8);
}

std::string NulPadded(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

std::string EncodeSystemHeader(const SystemHeader& header) {
  return std::string(1, kHeaderRecord) + NulPadded(header.description, kDescriptionWidth);
}

bool DecodeSystemHeader(const std::string& key, SystemHeader& header) {
  if (key.empty() || key[0] != kHeaderRecord) return false;
  header.description = KeyText(key, 2, kDescriptionWidth);
  return true;
}

std::string EncodeFieldDefinition(const FieldDefinition& f) {
  std::string key(1, kFieldRecord);
  key += NulPadded(f.name, kNameWidth);
  key += NulPadded(f.file, kNameWidth);
  key += NulPadded(f.description, kDescriptionWidth);
  key += NulPadded(f.type, 2);
  key += ByteOf(f.width);
  key += ByteOf(f.decimals);
  key += f.right_justify;
  key += f.fill;
  key += f.array;
  key += WordOf(f.max_elements);
  key += ByteOf(f.display_width);
  key += f.type_suffix;
  return key;
}

bool DecodeFieldDefinition(const std::string& key, FieldDefinition& f) {
  if (key.empty() || key[0] != kFieldRecord) return false;
  f.name = KeyText(key, 2, kNameWidth);
  f.file = KeyText(key, 12, kNameWidth);
  f.description = KeyText(key, 22, kDescriptionWidth);
  f.type = KeyText(key, 47, 2);
  f.width = KeyByte(key, 49);
  f.decimals = KeyByte(key, 50);
  f.right_justify = static_cast<char>(KeyByte(key, 51));
  f.fill = static_cast<char>(KeyByte(key, 52));
  f.array = static_cast<char>(KeyByte(key, 53));
  f.max_elements = KeyWord(key, 54);
  f.display_width = KeyByte(key, 56);
  f.type_suffix = static_cast<char>(KeyByte(key, 57));
  if (f.right_justify == 'N') f.fill = '\0';
  if (f.array == 'N') f.max_elements = 0;
  return true;
}

std::string FieldSearchKey(const std::string& name, const std::string& file) {
  return std::string(1, kFieldRecord) + NulPadded(name, kNameWidth) + file;
}

std::string FieldKeyPrefix(const std::string& name, const std::string& file) {
  return std::string(1, kFieldRecord) + NulPadded(name, kNameWidth) + NulPadded(file, kNameWidth);
}

std::string EncodeCrossReference(const CrossReference& r) {
  return std::string(1, kCrossReferenceRecord) + NulPadded(r.file, kNameWidth) +
         NulPadded(r.name, kNameWidth);
}

bool DecodeCrossReference(const std::string& key, CrossReference& r) {
  if (key.empty() || key[0] != kCrossReferenceRecord) return false;
  r.file = KeyText(key, 2, kNameWidth);
  r.name = KeyText(key, 12, kNameWidth);
  return true;
}

std::string ReservedWordKey(const std::string& word) {
  return NulPadded(word, kNameWidth);
}

std::string EncodeProgramDefinitionHeader(const ProgramDefinitionHeader& h) {
  return std::string(1, kHeaderRecord) + NulPadded(h.reserved, 11) +
         NulPadded(h.description, kDescriptionWidth);
}

bool DecodeProgramDefinitionHeader(const std::string& key, ProgramDefinitionHeader& h) {
  if (key.empty() || key[0] != kHeaderRecord) return false;
  h.reserved = RawBytes(key, 2, 11);
  h.description = KeyText(key, 13, kDescriptionWidth);
  return true;
}

}  // namespace morvan
