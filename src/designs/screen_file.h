#pragma once
// The screen file (.SD): a text file of CR LF lines. The description, the 23
// screen lines (each followed by an empty line), the system name and
// description, then item lines with quoted strings: the header, one line per
// field slot, one per box, the area count and one line per coloured area.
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

#include "designs/screen_definition.h"
#include "toolkit/context.h"

namespace morvan::formpnt {

// A number item of the painter's text files (the leading number, 0 when
// there is none), kept within 16 bits.
int FileNumber(const std::string& item);

// The bytes of the file for the definition.
std::string FormatScreenFile(const ScreenDefinition& def);
// Writes the whole file through a temporary file renamed over the target;
// throws RunTimeError when the write fails (the old file is then kept).
void WriteScreenFile(Context& ctx, const std::string& dos_name, const ScreenDefinition& def);
// Reads the file on the text channel (closed again afterwards) into def,
// which starts as a new screen. Throws RunTimeError (53 when the file is
// missing, 62 on an early end).
void LoadScreenFile(Context& ctx, const std::string& dos_name, int channel, ScreenDefinition& def);

}  // namespace morvan::formpnt
