#pragma once
// The text lines of the screen definition print: the ruler, the painted
// lines with their markers made visible, the legend, the auto-sequence
// line, the box and coloured-area lines and the field table.

#include <string>
#include <vector>

#include "designs/field_records.h"
#include "designs/screen_definition.h"
#include "toolkit/configuration.h"

namespace morvan::formpnt {

// The page heading for page number page at print width width (the time as
// "HH:MM"). "Page" and the page number end in column width - 1.
std::vector<std::string> PrintHeading(const std::string& date, const std::string& time, int page,
                                      int width, const ScreenDefinition& def,
                                      const std::string& screen_name);

// Three lines: width dashes, the digits 1234567890 over the width, dashes.
std::vector<std::string> Ruler(int width);

// A screen line as printed: inverse markers as < >, underline markers as
// [ ], the field start character F, fill +, the further placeholder -, the
// decimal point ., the clear markers @ and *, line-drawing characters as
// the graphics character; trailing blanks dropped, a blank line a space.
std::string TranslatedLine(const std::string& line, const ScreenKeys& keys);

// The legend after the screen lines (the page-display line when a line
// holds the page-display marker).
std::vector<std::string> Legend(const ScreenDefinition& def, const ScreenKeys& keys);

std::string AutoSequenceLine(const ScreenDefinition& def);
std::string BoxLine(const BoxEntry& box);
// The area's colours from its attribute; a background of 8-15 counts as
// background & 7, and any value outside the colour table as the default
// colour (foreground White, background Black).
std::string AreaLine(const ColourArea& area);

// "FIELD DEFINITIONS" centred for the width, dashes, the column heading, dashes.
std::vector<std::string> FieldTableHeading(int width);
// One field of the table (119 characters), from its record and its slot.
std::string FieldLine(const FieldRecord& record, const FieldSlot& slot, int slot_number,
                      bool auto_sequence);

}  // namespace morvan::formpnt
