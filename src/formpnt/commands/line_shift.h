#pragma once
// Shifting the part of screen lines right of a column left or right without
// breaking fields: a row whose shift would push a protected character off
// the line or delete one, or that would cut through a field (a field-body
// character at the column), is left alone and reported. Fields on the rows
// that moved go with their text; boxes and coloured areas stay.

#include <vector>

#include "designs/screen_definition.h"
#include "toolkit/configuration.h"

namespace morvan::formpnt {

// For rows row .. row + rows - 1 (up to row 23), n columns. Returns the
// rows left unchanged. Marks the definition modified.
std::vector<int> MoveLinesRight(ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                                int n, int rows);
std::vector<int> MoveLinesLeft(ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                               int n, int rows);

// "ROWS:" followed by the row numbers, each with its leading space.
std::string NotMovedRowsText(const std::vector<int>& rows);

}  // namespace morvan::formpnt
