#pragma once
// Automatic sequencing: with auto-sequence on, the fields take the slots
// 1, 2, 3, ... in screen position order (order T: row, then column; order L:
// column, then row), and every field that changed slot has its new sequence
// number written to its record in the field file.

#include "designs/screen_definition.h"
#include "formpnt/files/field_file.h"

namespace morvan::formpnt {

void SortSlotsByPosition(ScreenDefinition& def, FieldFile& file);

}  // namespace morvan::formpnt
