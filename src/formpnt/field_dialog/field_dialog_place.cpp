// Placing a dictionary field: memo width and depth, the array element, the
// sequence number, the flags, and storing the field in the screen, the slot
// table and the field file.
#include <algorithm>

#include "formpnt/field_dialog/field_dialog_state.h"
#include "formpnt/field_dialog/field_rules.h"
#include "formpnt/files/field_file.h"
#include "formpnt/painter/placeholder.h"

namespace morvan::formpnt::field_dialog {
namespace {

// Whether column c of the cursor row is part of the changed field's own old
// placeholder, which the field may cover again.
bool OwnOldSpan(const Dialog& d, int row, int c) {
  // The old placeholder lies on one row, for a memo too, so other rows are never its own. A width
  // of 5 at column 10 covers columns 10-14; a stored width below 1 counts as 1.
  if (d.changing_slot == 0 || row != d.old_slot.row) return false;
  const int width = std::max(d.old_slot.display_width, 1);
  return c >= d.old_slot.column && c < d.old_slot.column + width;
}

// Tests the columns from the cursor up to the line end at most. Whether the width goes past the
// line end is checked by FitsOnLine, not here.
bool RowSpanFree(const Dialog& d, int row, int width) {
  const int col = d.state.col;
  for (int c = col; c < col + width && c <= kLineWidth; ++c)
    if (IsProtected(d.ctx.screen_keys, d.state.def.At(row, c)) && !OwnOldSpan(d, row, c))
      return false;
  return true;
}

// Flags can be null after ClearValues, and those take the fallback.
char YesNoOr(char c, char fallback) {
  return c == 'Y' || c == 'N' ? c : fallback;
}

Step MemoWidth(Dialog& d) {
  FieldRecord& r = d.record;
  for (;;) {
    int width = r.display_width;
    if (!EnterNumber(d, 20, 22, 3, "Enter no. of characters 1-80", width, /*zero_is_none=*/true))
      return Step::kBack;
    if (width < 1 || width > 80) {
      Message(d, "Range is 1-80");
      continue;
    }
    r.display_width = width;
    // The answer is in range but may still not fit at this cursor position, in which case the
    // dialog returns to the name.
    return FitsOnLine(d, width) ? Step::kNext : Step::kToName;
  }
}

Step MemoDepth(Dialog& d) {
  FieldRecord& r = d.record;
  // The last row used is the cursor row plus the depth minus 1, and it may not pass row 23: from
  // row 20 the depth can be 1-4.
  const std::string limit = std::to_string(24 - d.state.row);
  for (;;) {
    // For a memo, decimals_or_rows holds the number of rows. It is 0 when freshly taken from the
    // dictionary, so at least 1 is offered.
    int depth = std::max(r.decimals_or_rows, 1);
    if (!EnterNumber(d, 20, 37, 3, "Enter no. of rows this memo field will occupy, 1-" + limit,
                     depth))
      return Step::kBack;
    if (depth < 1 || depth > 24 - d.state.row) {
      Message(d, "Range is 1-" + limit);
      continue;
    }
    r.decimals_or_rows = depth;
    return MemoRectangleFree(d, r.display_width, depth) ? Step::kNext : Step::kToName;
  }
}

// Zero is a valid answer: it means the element is given by a field, whose name the next item asks
// for. With a defined maximum of 12, the answer 13 is refused and 0 leads on to ElementFieldName.
Step ElementNumber(Dialog& d) {
  FieldRecord& r = d.record;
  const int digits = ElementDigits(r.name);
  const std::string nines = Nines(digits);
  // The field file keeps the element number in one byte.
  const int largest = std::min(std::stoi(nines), kLargestElement);
  const int defined = std::min(d.max_elements, kLargestElement);
  for (;;) {
    int element = r.element;
    if (!EnterNumber(d, 21, 27, digits,
                     "Enter element no. 1 to " + nines + " or 0 to use a field name", element))
      return Step::kBack;
    if (element < 0) {
      Message(d, "Range is 1 to " + std::to_string(largest));
      continue;
    }
    if (element > defined) {
      Message(d, "Defined array is only " + std::to_string(defined));
      continue;
    }
    r.element = element;
    // A fixed element number and an element field exclude each other, so a number clears the name.
    if (element > 0) r.element_field.clear();
    return Step::kNext;
  }
}

Step ElementFieldName(Dialog& d) {
  FieldRecord& r = d.record;
  for (;;) {
    std::string name = r.element_field;
    if (!EnterText(d, 21, 51, 10, FieldType::kName, "Enter field name", name)) return Step::kBack;
    // Also catches an empty name, so the first character can be read below.
    if (name.find_first_not_of(' ') == std::string::npos) {
      Message(d, "You must enter a field name");
      continue;
    }
    if (name[0] >= '0' && name[0] <= '9') {
      Message(d, "First letter of field name cannot be a number");
      continue;
    }
    r.element_field = name;
    return Step::kNext;
  }
}

Step SequenceNumber(Dialog& d) {
  for (;;) {
    // Offers the slot chosen by DefineField. For a changed field that is its own number, which
    // passes the check below because the slot was vacated.
    int seq = d.slot;
    if (!EnterNumber(d, 22, 12, 3, "Auto sequence is off. Enter sequence no. 1-100", seq))
      return Step::kBack;
    if (seq < 1 || seq > kMaxSlots) {
      Message(d, "Range is 1-100");
      continue;
    }
    if (d.state.def.slots[static_cast<size_t>(seq)].InUse()) {
      Message(d, "Sequence number already in use");
      continue;
    }
    d.slot = seq;
    return Step::kNext;
  }
}

Step Flag(Dialog& d, int row, int col, const std::string& help, char& flag) {
  return EnterYesNo(d, row, col, help, flag) ? Step::kNext : Step::kBack;
}

// Step 13.
void Store(Dialog& d) {
  FormpntState& state = d.state;
  ScreenDefinition& def = state.def;
  FieldRecord& r = d.record;
  // With automatic sequence the number is chosen now. A free one exists, because DefineField
  // either found one or vacated the changed field's slot. That slot is just one candidate, so a
  // changed field may move to a lower number.
  if (def.auto_sequence == 1) d.slot = def.LowestFreeSlot();
  r.status = 1;
  r.sequence = d.slot;
  r.always_y = 'Y';
  r.type_suffix = TypeSuffix(r.type, r.width, r.type == "NU" ? r.decimals_or_rows : 0);
  // The type rules override what was taken from the dictionary or entered, and the fill and
  // decimals below follow from them.
  if (r.type == "NU" || r.type == "DA" || r.type == "MO") r.right_justify = 'N';
  if (r.right_justify != 'Y') r.fill = ' ';
  if (r.type != "NU" && r.type != "MO") r.decimals_or_rows = 0;
  if (r.array != 'Y') {
    r.element = 0;
    r.element_field.clear();
  }
  r.display_width = std::clamp(r.display_width, 1, kLineWidth);

  int record_number;
  // A changed field keeps its record and field number. A new one gets the next field number,
  // counted on from the last one given, and a record allocated in the field file.
  if (d.changing_slot != 0) {
    record_number = d.old_slot.record;
  } else {
    r.field_number = def.last_field_number + 1;
    record_number = state.field_file.Allocate();
    def.last_field_number = r.field_number;
  }
  state.field_file.Write(record_number, r);

  def.modified = true;
  // The old placeholder goes first, since the new one may cover the same columns. If a field of
  // width 10 shrinks to 4 at the same column, six old characters would otherwise remain; in the
  // reverse order the new placeholder would be erased.
  if (d.changing_slot != 0)
    BlankInLine(def, d.old_slot.row, d.old_slot.column, std::max(d.old_slot.display_width, 1));
  WriteIntoLine(def, state.row, state.col,
                FieldPlaceholder(d.ctx.screen_keys, r.type, r.display_width,
                                 r.type == "NU" ? r.decimals_or_rows : 0));
  FieldSlot& slot = def.slots[static_cast<size_t>(d.slot)];
  slot.row = state.row;
  slot.column = state.col;
  ShowRecordInSlot(r, slot);
  slot.record = record_number;
  def.field_count = def.CountFields();
  // The change is complete, so there is no longer an old slot to restore.
  d.changing_slot = 0;
}

}  // namespace

bool FitsOnLine(Dialog& d, int width) {
  // The last column used is col + width - 1: six characters from column 75 end in column 80.
  if (d.state.col + width - 1 > kLineWidth) {
    Message(d, "Field width will exceed current line");
    return false;
  }
  if (!RowSpanFree(d, d.state.row, width)) {
    Message(d, "Field will overwrite existing information");
    return false;
  }
  return true;
}

bool MemoRectangleFree(Dialog& d, int width, int depth) {
  // The right edge is not tested here; MemoWidth has already done that through FitsOnLine. The
  // rows below the cursor are what this adds.
  for (int row = d.state.row; row < d.state.row + depth && row <= kScreenLines; ++row) {
    if (!RowSpanFree(d, row, width)) {
      Message(d, "Field will overwrite existing information");
      return false;
    }
  }
  return true;
}

// Asks for what is particular to this placement and stores the field after the last item. Escape
// on the first question returns to the name with nothing stored.
Step PlaceDictionaryField(Dialog& d) {
  FieldRecord& r = d.record;
  const bool memo = r.type == "MO";
  r.edit = YesNoOr(r.edit, 'Y');
  r.colour1 = YesNoOr(r.colour1, 'N');
  r.colour2 = YesNoOr(r.colour2, 'N');
  // Taking the dictionary field replaced the memo's size in the record, so the size it was placed
  // with is put back as the default answer.
  if (memo && d.changing_slot != 0 && d.old_slot.type == "MO") {
    r.display_width = d.old_slot.display_width;
    r.decimals_or_rows = d.old_slot.decimals_or_rows;
  }
  // Each condition is evaluated when its item is reached, so the element field name is asked for
  // exactly when the number just entered is 0.
  const std::vector<Item> items = {
      {[&] { return memo; }, [&] { return MemoWidth(d); }},
      {[&] { return memo; }, [&] { return MemoDepth(d); }},
      {[&] { return r.array == 'Y'; }, [&] { return ElementNumber(d); }},
      {[&] { return r.array == 'Y' && r.element == 0; }, [&] { return ElementFieldName(d); }},
      {[&] { return d.state.def.auto_sequence != 1; }, [&] { return SequenceNumber(d); }},
      {nullptr,
       [&] {
         return Flag(d, 22, 25,
                     "If data is to be entered for this field, enter Y otherwise enter N", r.edit);
       }},
      {nullptr,
       [&] {
         return Flag(d, 22, 44,
                     "To use alternative color 1 for this field enter Y, otherwise enter N",
                     r.colour1);
       }},
      {nullptr,
       [&] {
         return Flag(d, 22, 62,
                     "To use alternative color 2 for this field enter Y, otherwise enter N",
                     r.colour2);
       }},
  };
  const Step step = RunItems(items);
  if (step != Step::kNext) return Step::kToName;
  Store(d);
  return Step::kNext;
}

}  // namespace morvan::formpnt::field_dialog
