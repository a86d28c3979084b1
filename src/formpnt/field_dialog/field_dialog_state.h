#pragma once
// The working state of one define-field dialog and the pieces of the dialog
// that its source files share.

#include <functional>
#include <string>
#include <vector>

#include "designs/dictionary_records.h"
#include "designs/field_records.h"
#include "formpnt/formpnt_state.h"

namespace morvan::formpnt::field_dialog {

// How a dialog step ends: on to the next item, back to the item before, or
// back to the field name.
enum class Step { kNext, kBack, kToName };

struct Dialog {
  explicit Dialog(FormpntState& s) : state(s), ctx(s.ctx) {}
  FormpntState& state;
  Context& ctx;
  FieldRecord record;           // the working record
  int changing_slot = 0;        // the placed field being changed (its slot vacated), 0 = new
  FieldSlot old_slot;           // that field's slot as it was
  int slot = 0;                 // the slot the field will take
  bool no_array = false;        // a field named this name + a number exists
  int max_elements = 0;         // the dictionary's limit for element numbers
  std::string next_key;         // where "next field" goes on in the dictionary
  bool next_inclusive = false;  // next_key itself is the next field
};

// A group of dialog items entered in order: Escape on an item (kBack)
// returns to the applicable item before it, and from the first one the
// group ends with kBack; kToName ends it at once; kNext after the last.
// A check item (check = true) runs only on the way forward.
struct Item {
  std::function<bool()> applies;
  std::function<Step()> run;
  bool check = false;
};
Step RunItems(const std::vector<Item>& items);

// Screen.
void DrawDialog(Dialog& d);
void ShowValues(Dialog& d);
// Clears every value but the name.
void ClearValues(Dialog& d);
void ShowValue(Dialog& d, int row, int col, int width, const std::string& text);
// A number item of that many digits in the one form FieldEntry gives it once
// entered (right-aligned in the entry's window, markers blanked), so that no
// other form of the value is ever left beside it; blanked when absent.
void ShowNumber(Dialog& d, int row, int col, int digits, int value);
void BlankNumber(Dialog& d, int row, int col, int digits);
// A message on line 25 (with a beep unless no_beep).
void Message(Dialog& d, const std::string& text, bool no_beep = false);

// Entry of one item with FieldEntry; false when the user escaped.
bool EnterText(Dialog& d, int row, int col, int width, FieldType type, const std::string& help,
               std::string& value);
// zero_is_none: a value of 0 means none yet; it is offered and left blank.
bool EnterNumber(Dialog& d, int row, int col, int digits, const std::string& help, int& value,
                 bool zero_is_none = false);
// Y or N ("Reply must be Yes or No" for anything else).
bool EnterYesNo(Dialog& d, int row, int col, const std::string& help, char& value);

// Dictionary.
enum class Lookup { kFound, kNotFound };
// The dictionary field of that name (and file, or another file); a keyed
// error is shown and counts as not found.
Lookup FindInDictionary(Dialog& d, const std::string& name, const std::string& file,
                        FieldDefinition& field);
// The field after the last one found or shown; false at the end.
bool NextInDictionary(Dialog& d, FieldDefinition& field);
bool IsReservedWord(Dialog& d, const std::string& name);
// A dictionary field of name + a positive number exists.
bool HasNumberedField(Dialog& d, const std::string& name);
// The name without up to two trailing digits is a dictionary array.
bool ClashesWithArray(Dialog& d, const std::string& name);
// Adds the field and its cross-reference record; false (the keyed error
// shown, nothing left behind) when either write fails.
bool AddToDictionary(Dialog& d, const FieldDefinition& field);
// Takes a dictionary field into the working record.
void TakeDictionaryField(Dialog& d, const FieldDefinition& field);

// Placement.
// The field fits on the line at the cursor and covers no protected
// character other than its own old placeholder; the message when not.
bool FitsOnLine(Dialog& d, int width);
bool MemoRectangleFree(Dialog& d, int width, int depth);
// Steps 10-13 for a field of the dictionary (memo width and depth first).
Step PlaceDictionaryField(Dialog& d);
// Step 9: a new dictionary field; kToName when it was added (or not).
Step DefineNewField(Dialog& d);

}  // namespace morvan::formpnt::field_dialog
