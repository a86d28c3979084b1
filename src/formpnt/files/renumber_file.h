#pragma once
// Renumbering the field slots through the work file SCN.RN (its format is in
// designs/renumber_file.h): the file is written, read back into the slots
// and deleted.

#include <string>

#include "designs/renumber_file.h"
#include "designs/screen_definition.h"

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::formpnt {

// Moves the occupied slots, in their old order, to slots start,
// start + increment, ... through the work file (entries that would pass
// slot 100 are dropped; callers check the range first). Only row, column
// and record come back from the file; the other slot values follow their
// field. The file is written by a temporary file renamed into place, so an
// existing link of that name is replaced, never followed. When the write or
// the read-back fails the slots are left as they were and the RunTimeError
// is passed on; the work file is deleted in every case.
void RenumberThroughWorkFile(Context& ctx, ScreenDefinition& def, int start, int increment);

}  // namespace morvan::formpnt
