#pragma once
// Shorthands for the field requests of the statement library's screens.

#include <string>

#include "toolkit/field_request.h"

namespace morvan {

struct Context;

// FieldEntry display of text in a field of the type and width.
void ShowField(Context& ctx, int row, int col, FieldType type, int width, const std::string& text);
// FieldEntry blank.
void BlankField(Context& ctx, int row, int col, int width);
// FieldEntry edit of value with help line 1; with list_key the list key may
// end the entry.
FieldResult EditField(Context& ctx, int row, int col, FieldType type, int width,
                      const std::string& value, const std::string& help, bool list_key = false);
// Message line 25 (line 2 of the message state), with a beep.
void ShowLine25(Context& ctx, const std::string& text);
// The same for the message time, then rows 24-25 are cleared.
void ShowTimedLine25(Context& ctx, const std::string& text);

}  // namespace morvan
