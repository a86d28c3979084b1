#pragma once
// The screen file (.SD), bytes only: a text file of CR LF lines. The
// description, the 23 screen lines (each followed by an empty line), the
// system name and description, then item lines with quoted strings: the
// header, one line per field slot, one per box, the area count and one line
// per coloured area.
//
// Reading absorbs damage: a field line whose fourth item is not empty, or an
// end of file inside the field lines, means the file holds only the field
// lines before it (it is read again with that many); an end of file inside
// the boxes or areas keeps the complete entries (no areas at all when the
// area count is missing). Lines, entries and slots whose values lie outside
// the tables or the screen are skipped, at most 100 of each are taken, and
// screen lines are cut or padded to 80 characters. An end of file in the
// description, the screen lines, the system lines or the header raises
// run-time error 62.

#include <string>
#include <string_view>

#include "designs/file_numbers.h"
#include "designs/screen_definition.h"

namespace morvan {

// The bytes of the file for the definition.
std::string FormatScreenFile(const ScreenDefinition& def);
// The definition the bytes hold, read by the damage rules above, with its
// counts set and not modified. Throws RunTimeError 62 on an early end.
ScreenDefinition ParseScreenFile(std::string_view bytes);

}  // namespace morvan
