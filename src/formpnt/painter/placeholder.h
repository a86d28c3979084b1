#pragma once
// Field placeholders in the screen lines: the field start character
// (SCREEN.KYS item 3), fill characters (item 4) and, for a numeric field
// with decimals, the decimal point character (item 5).

#include <string>

#include "designs/screen_definition.h"
#include "toolkit/configuration.h"

namespace morvan::formpnt {

// The single character of a SCREEN.KYS item (its first), or a space when
// the item is empty.
char ScreenChar(const ScreenKeys& keys, ScreenKey item);
// True when c is one of the characters of the item (an empty item holds none).
bool InItem(const ScreenKeys& keys, ScreenKey item, char c);
bool IsProtected(const ScreenKeys& keys, char c);
bool IsFieldBody(const ScreenKeys& keys, char c);

// The start character followed by width - 1 fill characters; for NU with
// decimals: start, width - decimals - 2 fill, the point and decimals fill.
// Counts below 0 count as 0, and the text is never longer than the line.
std::string FieldPlaceholder(const ScreenKeys& keys, const std::string& type, int display_width,
                             int decimals);

// Writes text into the line from column on, cut at column 80.
void WriteIntoLine(ScreenDefinition& def, int row, int column, const std::string& text);
// Replaces count characters from column on with spaces (cut at column 80).
void BlankInLine(ScreenDefinition& def, int row, int column, int count);
// True when any of count characters from column on is protected.
bool SpanHasProtected(const ScreenDefinition& def, const ScreenKeys& keys, int row, int column,
                      int count);

}  // namespace morvan::formpnt
