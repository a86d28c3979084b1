#pragma once
// The statement library file (.SLB), bytes only: a keyed file (key length
// 110, unique keys) holding one key per routine:
//   1      "H"
//   2      the routine's position in the list, one byte (1 to 255)
//   3-10   routine name, NUL-padded
//   11-40  description, NUL-padded
//   41-110 NUL bytes
// Keys sort by position, so reading the "H" keys in order gives the list in
// its saved order.

#include <cstddef>
#include <string>
#include <string_view>

namespace morvan {

inline constexpr size_t kLibraryKeyLength = 110;
inline constexpr char kRoutineKeyKind = 'H';
inline constexpr int kLastKeyPosition = 255;  // the most a position byte holds
inline constexpr size_t kRoutineNameWidth = 8;
inline constexpr size_t kRoutineDescriptionWidth = 30;

struct Routine {
  std::string name;  // empty: an empty position
  std::string description;
  bool operator==(const Routine&) const = default;
};

// The key of a routine at a position, held to 1-255.
std::string RoutineKey(int position, const Routine& routine);
// Whether the key is a routine key (begins with "H").
bool IsRoutineKey(std::string_view key);
// The routine of a routine key.
Routine DecodeRoutineKey(std::string_view key);
// The search key that finds the first routine key.
std::string FirstRoutineSearchKey();

}  // namespace morvan
