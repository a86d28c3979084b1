#pragma once
// The colour scheme of a system: eleven colour entries A..K, each a
// foreground (0-7, or 14 for underline on a monochrome display), an intense
// flag and a background. The painter shows text in entry A, inverse text in
// B, underlined text in C and field placeholders in G, H or I.

#include <array>

#include "toolkit/configuration.h"

namespace morvan::formpnt {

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

// The scheme of a system without a colour file: the configured colours
// ("normal"), the same two exchanged ("swapped") and foreground 14 on the
// configured background ("underline").
ColourScheme DefaultColours(const SessionConfig& config);

// The attribute byte an entry is shown with (foreground + 8 x intense).
int EntryAttribute(const ColourEntry& entry);

}  // namespace morvan::formpnt
