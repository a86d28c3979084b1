#pragma once
// Shorthands for the field requests of the statement library's screens.

#include <functional>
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
// The name step of a selection screen: the name of a design (a system, a
// report) typed in its field of 8 capitals and digits at row, column, with
// help line 1, or, after the list key or an empty answer, chosen with pick
// (which gives "" when the user leaves the list; the field then shows the
// name again and the name is asked again). False on Escape.
struct NameEntry {
  int row = 0, column = 0;
  std::string help;
  int max_length = 0;  // longest name kept as the default; 0 = 8
  std::function<std::string()> pick;
};
bool EnterDesignName(Context& ctx, const NameEntry& entry, std::string& name);
// Message line 25 (line 2 of the message state), with a beep.
void ShowLine25(Context& ctx, const std::string& text);
// The same for the message time, then rows 24-25 are cleared.
void ShowTimedLine25(Context& ctx, const std::string& text);

}  // namespace morvan
