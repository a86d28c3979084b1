#pragma once
// The check of a screen's field file (.FD) when the screen is opened for
// amend: an empty or truncated file, a header or free chain that does not
// add up, status bytes other than 0 and 1, and field slots of the screen
// file that name a record that is not in use (or that another slot names)
// make the file damaged. The repair keeps every record in use that a slot
// names, frees all the others on a new chain in ascending order, and drops
// the slots whose record was bad.

#include <string>
#include <vector>

#include "designs/screen_definition.h"

namespace morvan::formpnt {

struct FieldFileCheck {
  bool damaged = false;
  std::string repaired;            // the repaired file, when damaged
  std::vector<int> dropped_slots;  // slots whose record was bad
};

FieldFileCheck CheckFieldFile(const std::string& bytes, const ScreenDefinition& def);

}  // namespace morvan::formpnt
