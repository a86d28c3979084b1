/*
 * Runs the define-field command at the cursor, from the check of the cursor position to the stored
 * field. DefineField chooses the slot and fills a Dialog, the state shared by all steps, then
 * NameLoop asks for a name and looks it up in the dictionary. A name that is found goes through
 * DictionaryField to placement; an unknown one goes through NotInDictionary, which can define it.
 * A step result of kNext means the field was placed and ends the loop, while kToName asks for the
 * name again. Escape at the name ends the dialog, and a slot vacated for a change is then
 * restored.
 */
#include "formpnt/field_dialog/field_dialog.h"

#include "formpnt/commands/command_prompts.h"
#include "formpnt/field_dialog/field_dialog_state.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/placeholder.h"
#include "toolkit/pick_list.h"

namespace morvan::formpnt {
namespace field_dialog {
namespace {

enum class Outcome { kStored, kEscaped };

// The dictionary's field pick list from the given names; false when nothing
// was chosen.
bool PickFromDictionary(Dialog& d, std::string& name, std::string& file) {
  if (!d.state.system_open) return false;
  // The list works on copies, so a cancelled pick leaves the caller's name and file as they were.
  std::string field = name, database = file;
  PickField(d.ctx, 2, 25, 17, 79, field, database, kSystemIndexChannel);
  if (field.empty()) return false;
  name = field;
  file = database;
  return true;
}

// Step 8: a field of the dictionary.
Step DictionaryField(Dialog& d, FieldDefinition field) {
  for (;;) {
    TakeDictionaryField(d, field);
    ShowValues(d);
    const std::string answer = AskOrEscape(d.ctx, "Continue, Next field or Re-enter", "CCNR");
    if (answer == "N") {
      if (NextInDictionary(d, field)) continue;
      Message(d, "End of file");
      return Step::kToName;
    }
    if (answer != "C") return Step::kToName;
    // A memo skips the width check here because its width is still to be asked, and checked,
    // during placement.
    if (d.record.type == "MO") {
      if (d.ctx.config.dialect == "F") {
        Message(d, "Sorry, Unable to handle memo fields on screens");
        return Step::kToName;
      }
    } else if (!FitsOnLine(d, d.record.display_width)) {
      return Step::kToName;
    }
    return PlaceDictionaryField(d);
  }
}

// Step 7: a name that is not in the dictionary.
Step NotInDictionary(Dialog& d) {
  const std::string name = d.record.name;
  if (IsReservedWord(d, name)) {
    Message(d, "Field name entered is a reserved word");
    return Step::kToName;
  }
  // Must be set before DefineNewField runs, since the array question there refuses Y when this is
  // true.
  d.no_array = HasNumberedField(d, name);
  if (ClashesWithArray(d, name)) {
    Message(d, "Field name entered will clash with a field defined as an array");
    return Step::kToName;
  }
  Message(d, "Field not defined. To enter details use (C)ontinue", true);
  ClearValues(d);
  for (;;) {
    const std::string answer =
        AskOrEscape(d.ctx, "Continue, Next field, List fields or Re-enter", "CCNLR");
    FieldDefinition field;
    if (answer == "C") return DefineNewField(d);
    if (answer == "N") {
      if (NextInDictionary(d, field)) return DictionaryField(d, field);
      Message(d, "End of file");
      return Step::kToName;
    }
    if (answer == "L") {
      std::string picked = name, file;
      if (PickFromDictionary(d, picked, file) &&
          FindInDictionary(d, picked, file, field) == Lookup::kFound)
        return DictionaryField(d, field);
      // Nothing picked, or the pick could not be looked up: the same question is asked again.
      continue;
    }
    return Step::kToName;
  }
}

// Steps 5-13 from the field name on.
Outcome NameLoop(Dialog& d) {
  for (;;) {
    ShowValues(d);
    std::string name, file = d.record.source_file;
    const std::optional<FieldResult> entered =
        EditValue(d.ctx, 19, 11, 10, FieldType::kName, d.record.name, "", name, true);
    if (!entered) return Outcome::kEscaped;
    if (entered->ListKey() || name.empty()) {
      if (!PickFromDictionary(d, name, file)) continue;
    }
    // The name cannot be empty here, because a successful pick returns a non-empty one.
    if (name[0] >= '0' && name[0] <= '9') {
      Message(d, "First character cannot be a number");
      continue;
    }
    FieldDefinition field;
    Step step;
    if (FindInDictionary(d, name, file, field) == Lookup::kFound) {
      step = DictionaryField(d, field);
    } else {
      // Values taken over from fields tried in earlier rounds are dropped by rereading the placed
      // field's own record.
      if (d.changing_slot != 0) d.record = d.state.field_file.Read(d.old_slot.record);
      d.record.name = name;
      step = NotInDictionary(d);
    }
    if (step == Step::kNext) return Outcome::kStored;
  }
}

}  // namespace
}  // namespace field_dialog

void DefineField(FormpntState& state) {
  using namespace field_dialog;
  ScreenDefinition& def = state.def;
  const char here = def.At(state.row, state.col);
  if (here != ' ' && here != ScreenChar(state.ctx.screen_keys, ScreenKey::kFieldStart)) {
    Dialog d(state);
    Message(d, "Definition will overwrite existing information");
    return;
  }
  Dialog d(state);
  d.changing_slot = def.SlotAt(state.row, state.col);
  if (d.changing_slot == 0) {
    d.slot = def.LowestFreeSlot();
    if (d.slot == 0) {
      Redisplay(state);
      Message(d, "No more field definitions allowed");
      return;
    }
    d.record.edit = 'Y';
  } else {
    d.slot = d.changing_slot;
    // The slot is saved and then emptied, so that its number counts as free when the field is
    // stored again, under the same or another number.
    d.old_slot = def.slots[static_cast<size_t>(d.slot)];
    d.record = state.field_file.Read(d.old_slot.record);
    def.slots[static_cast<size_t>(d.slot)] = FieldSlot{};
  }
  DrawDialog(d);
  // An escaped change puts the saved slot back; without this the placed field would lose its entry
  // in the table.
  if (NameLoop(d) == Outcome::kEscaped && d.changing_slot != 0)
    def.slots[static_cast<size_t>(d.changing_slot)] = d.old_slot;
  def.field_count = def.CountFields();
  Redisplay(state);
}

}  // namespace morvan::formpnt
