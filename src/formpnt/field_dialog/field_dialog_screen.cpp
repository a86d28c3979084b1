// The rows 18-23 of the define-field dialog and the entry of its items.
#include <algorithm>
#include <cmath>

#include "formpnt/commands/command_prompts.h"
#include "formpnt/field_dialog/field_dialog_state.h"
#include "formpnt/field_dialog/field_rules.h"
#include "toolkit/colours.h"
#include "toolkit/field_entry.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt::field_dialog {
namespace {

// A null character stands for no value and becomes an empty string, as a null byte must not reach
// the screen.
std::string Char(char c) {
  return c == '\0' ? std::string() : std::string(1, c);
}

}  // namespace

// The labels must agree with the fixed positions used by ShowValues and the entry items: "Field:"
// fills columns 4-9 of row 19 and its value starts at column 11.
void DrawDialog(Dialog& d) {
  Context& ctx = d.ctx;
  NormalColour(ctx);
  ScrollWindow(ctx, 18, 1, 23, 80, 0, 1);
  PrintAtPos(ctx, 19, 4, "Field:             File:             Description:");
  PrintAtPos(ctx, 20, 4,
             "Type:      Width:      Decimals:      Right Justify:    ,fill character:");
  PrintAtPos(ctx, 21, 4, "Array:    ,element no:        or field name:");
  PrintAtPos(ctx, 22, 4, "Seq.No:        Edit:          Color1 :        Color2 :");
  DrawBox(ctx, 18, 1, 23, 80);
}

// Padding to the full width wipes what remains of a longer earlier value.
void ShowValue(Dialog& d, int row, int col, int width, const std::string& text) {
  PrintAtPos(d.ctx, row, col, PadRight(text, width, ' '));
}

namespace {

// The window is digits + 1 wide, the same as in EnterNumber, so a displayed number and an entered
// one cover the same columns.
void ShowNumberField(Dialog& d, FieldMode mode, int row, int col, int digits, int value) {
  FieldEntry(d.ctx, MakeFieldRequest(mode, row, col, FieldType::kNumber, digits + 1,
                                     std::to_string(value)));
}

}  // namespace

void ShowNumber(Dialog& d, int row, int col, int digits, int value) {
  ShowNumberField(d, FieldMode::kDisplay, row, col, digits, value);
}

void BlankNumber(Dialog& d, int row, int col, int digits) {
  ShowNumberField(d, FieldMode::kBlank, row, col, digits, 0);
}

// Redraws the items from the working record and blanks those without a value, so nothing of a
// field shown before remains.
void ShowValues(Dialog& d) {
  const FieldRecord& r = d.record;
  const bool numeric = r.type == "NU", memo = r.type == "MO";
  // A memo's width on screen is its display width; the other types show their data width.
  const int width = memo ? r.display_width : r.width;
  ShowValue(d, 19, 11, 10, r.name);
  ShowValue(d, 19, 29, 10, r.source_file);
  ShowValue(d, 19, 54, 25, r.description);
  ShowValue(d, 20, 10, 2, r.type);
  if (!r.type.empty() && width > 0)
    ShowNumber(d, 20, 22, 3, width);
  else
    BlankNumber(d, 20, 22, 3);
  if (numeric || memo)
    ShowNumber(d, 20, 37, 3, r.decimals_or_rows);
  else
    BlankNumber(d, 20, 37, 3);
  ShowValue(d, 20, 57, 1, numeric ? "Y" : Char(r.right_justify));
  ShowValue(d, 20, 77, 1, r.right_justify == 'Y' ? Char(r.fill) : "");
  ShowValue(d, 21, 11, 1, Char(r.array));
  // An element number of 0 is left blank, as the element then comes from the field named further
  // right.
  if (r.array == 'Y' && r.element > 0)
    ShowNumber(d, 21, 27, std::max(ElementDigits(r.name), 1), r.element);
  else
    BlankNumber(d, 21, 27, 3);
  ShowValue(d, 21, 51, 10, r.element_field);
  if (d.state.def.auto_sequence == 1)
    ShowValue(d, 22, 12, 3, "N/A");
  else if (d.slot > 0)
    ShowNumber(d, 22, 12, 3, d.slot);
  else
    BlankNumber(d, 22, 12, 3);
  ShowValue(d, 22, 25, 1, Char(r.edit));
  ShowValue(d, 22, 44, 1, Char(r.colour1));
  ShowValue(d, 22, 62, 1, Char(r.colour2));
}

// The field number is kept as well as the name, because Store writes a changed field back without
// assigning a new number. The null flags show as blanks until they are answered or given defaults.
void ClearValues(Dialog& d) {
  FieldRecord cleared;
  cleared.name = d.record.name;
  cleared.field_number = d.record.field_number;
  cleared.array = '\0';
  cleared.right_justify = '\0';
  cleared.edit = '\0';
  cleared.colour1 = '\0';
  cleared.colour2 = '\0';
  cleared.fill = '\0';
  d.record = cleared;
  ShowValues(d);
}

void Message(Dialog& d, const std::string& text, bool no_beep) {
  d.ctx.message.line2 = text;
  // Set on each call, so a silent message does not silence the next one.
  d.ctx.message.no_beep = no_beep ? 1 : 0;
  ShowMessage(d.ctx);
}

bool EnterText(Dialog& d, int row, int col, int width, FieldType type, const std::string& help,
               std::string& value) {
  return EditValue(d.ctx, row, col, width, type, value, help, value).has_value();
}

bool EnterNumber(Dialog& d, int row, int col, int digits, const std::string& help, int& value,
                 bool zero_is_none) {
  std::string answer;
  // Decided before the entry, as it determines both the blank offered and the blanking after
  // Escape.
  const bool none = zero_is_none && value == 0;
  const std::optional<FieldResult> entered =
      EditValue(d.ctx, row, col, digits + 1, FieldType::kNumber, none ? "" : std::to_string(value),
                help, answer);
  if (!entered) {
    // Without this an escaped entry could leave something other than the blank that stands for no
    // value.
    if (none) BlankNumber(d, row, col, digits);
    return false;
  }
  // The entry returns a floating-point value; rounding avoids the loss of a unit that plain
  // truncation gives, where 2.9999 would become 2.
  value = static_cast<int>(std::lround(entered->numeric_value));
  return true;
}

// Repeats until the answer is Y or N; the caller's value changes on such an answer and stays as it
// was on Escape.
bool EnterYesNo(Dialog& d, int row, int col, const std::string& help, char& value) {
  for (;;) {
    std::string a;
    if (!EditValue(d.ctx, row, col, 1, FieldType::kName, Char(value), help, a)) return false;
    if (a == "Y" || a == "N") {
      value = a[0];
      return true;
    }
    Message(d, "Reply must be Yes or No");
  }
}

}  // namespace morvan::formpnt::field_dialog
