#pragma once
// Delete rows and insert rows: from the cursor row down, the part of each
// line from the cursor column on moves up (delete) or down (insert) by a
// number of rows, and the fields in that part move with it. Fields pushed
// above the cursor row or below row 23 are removed and their records
// released; memo fields are cut to the rows left below them.

#include <vector>

#include "designs/screen_definition.h"
#include "formpnt/files/field_file.h"
#include "formpnt/formpnt_state.h"
#include "toolkit/configuration.h"

namespace morvan::formpnt {

// True when moving the parts of rows row..23 from column on would cut
// through a field: a field-body character at the column, or a field that
// starts left of the column and reaches it.
bool RowMoveWouldCutField(const ScreenDefinition& def, const ScreenKeys& keys, int row, int column);

// The model part of the two commands (callers check RowMoveWouldCutField
// first). Removed fields have their records released in file; cut memo
// fields have their records rewritten with the new depth.
void DeleteScreenRows(ScreenDefinition& def, FieldFile& file, int row, int column, int n);
void InsertScreenRows(ScreenDefinition& def, FieldFile& file, int row, int column, int n);

// The commands: the number of rows asked on line 23, the refusal when a
// field would be corrupted, the move and a redisplay.
void DeleteRowsCommand(FormpntState& state);
void InsertRowsCommand(FormpntState& state);

}  // namespace morvan::formpnt
