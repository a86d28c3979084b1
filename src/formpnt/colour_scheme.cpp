/*
 * Builds the eleven default colour entries from the two configured colours and turns an entry into
 * a display attribute.
 */
#include "formpnt/colour_scheme.h"

#include "toolkit/colours.h"

namespace morvan::formpnt {

ColourScheme DefaultColours(const SessionConfig& config) {
  const ColourEntry normal{config.foreground, 0, config.background};
  const ColourEntry swapped{config.background, 0, config.foreground};
  const ColourEntry underline{kUnderlineForeground, 0, config.background};
  // Position decides the entry: the seventh value, normal, becomes G.
  return {normal, swapped, underline, swapped, swapped, underline,
          normal, swapped, underline, normal,  swapped};
}

int EntryAttribute(const ColourEntry& entry) {
  return AttributeOf(entry.foreground + 8 * entry.intense, entry.background);
}

}  // namespace morvan::formpnt
