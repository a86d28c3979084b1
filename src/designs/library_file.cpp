/*
 * Builds and reads the 110-byte routine keys of the statement library, using one layout table for
 * both directions.
 */
#include "designs/library_file.h"

#include <algorithm>
#include <array>

#include "designs/byte_fields.h"

namespace morvan {
namespace {

constexpr std::array kRoutineLayout{
    TextField(&Routine::name, Position{3}, kRoutineNameWidth),
    TextField(&Routine::description, Position{11}, kRoutineDescriptionWidth),
};
constexpr Position kPositionByte{2};

}  // namespace

std::string RoutineKey(int position, const Routine& routine) {
  std::string key(kLibraryKeyLength, '\0');
  key[0] = kRoutineKeyKind;
  // Positions outside the byte's range are held to its ends: 0 is stored as 1 and 300 as 255.
  PutByte(key, kPositionByte, std::clamp(position, 1, kLastKeyPosition));
  EncodeFields(kRoutineLayout, routine, key);
  return key;
}

bool IsRoutineKey(std::string_view key) {
  return CharAt(key, Position{1}) == kRoutineKeyKind;
}

Routine DecodeRoutineKey(std::string_view key) {
  Routine r;
  DecodeFields(kRoutineLayout, key, r);
  return r;
}

std::string FirstRoutineSearchKey() {
  // The NUL in the position byte sorts before position 1.
  return kRoutineKeyKind + std::string(80, '\0');
}

}  // namespace morvan
