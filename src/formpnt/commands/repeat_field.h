#pragma once
// Repeat a field across or down: copies of the field at the cursor are
// placed at a fixed spacing, each with its own field record, sequence
// number and (for an array element) element number.

#include <string>

#include "designs/screen_definition.h"
#include "formpnt/files/field_file.h"
#include "formpnt/formpnt_state.h"
#include "toolkit/configuration.h"

namespace morvan::formpnt {

struct RepeatPlan {
  bool down = false;           // false: across
  int spacing = 0;             // rows or spaces left between two fields
  int count = 1;               // copies
  int sequence_increment = 0;  // 0: each copy takes the lowest free slot
  int array_increment = 0;     // added to the element number from copy to copy
};

// Where copy k (1..count) of the field in slot goes.
void CopyPosition(const FieldSlot& field, const RepeatPlan& plan, int k, int& row, int& column);
// The message that refuses the copies ("Repeat function will exceed 23
// lines", "... 80 columns", "... overwrite existing information"), or ""
// when every copy fits.
std::string CheckCopies(const ScreenDefinition& def, const ScreenKeys& keys, int slot,
                        const RepeatPlan& plan);
// Places the copies in order (after CheckCopies); returns how many were
// placed. Placement stops when the field count or the next sequence number
// would pass 100; with a sequence increment a copy whose slot is in use is
// skipped. Each copy gets the record of the repeated field with its element
// number advanced, a new field number and a new record in file.
int PlaceCopies(ScreenDefinition& def, FieldFile& file, const ScreenKeys& keys, int slot,
                const FieldRecord& record, const RepeatPlan& plan);

// The command: the questions on lines 22-24, the checks and the copies.
void RepeatFieldCommand(FormpntState& state);

}  // namespace morvan::formpnt
