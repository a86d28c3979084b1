#pragma once
// The colour file of a system (.CLR), bytes only: 33 lines, one integer
// each, the foreground, intense flag and background of the eleven colour
// entries A..K in order. A foreground is 0-7, or 14 for underline on a
// monochrome display; a background 0-7.

#include <array>
#include <string>

namespace morvan {

inline constexpr int kColourEntries = 11;
inline constexpr int kUnderlineForeground = 14;

enum ColourEntryName : int {
  kScreenColour = 0,     // A
  kInverseColour = 1,    // B
  kUnderlineColour = 2,  // C
  kDefaultGetColour = 3,
  kGetColour1 = 4,
  kGetColour2 = 5,
  kDefaultSayColour = 6,  // G: field placeholders
  kSayColour1 = 7,        // H: fields with colour 1
  kSayColour2 = 8,        // I: fields with colour 2
  kQuestionText = 9,
  kQuestionHighlight = 10,
};

struct ColourEntry {
  int foreground = 7;
  int intense = 0;
  int background = 0;
  bool operator==(const ColourEntry&) const = default;
};

using ColourScheme = std::array<ColourEntry, kColourEntries>;

std::string FormatColourFile(const ColourScheme& scheme);
// A value that is missing, not a number or out of range (foreground 0-7 or
// 14, intense 0 or 1, background 0-7) takes its value from defaults.
ColourScheme ParseColourFile(const std::string& bytes, const ColourScheme& defaults);

}  // namespace morvan
