// The dictionary look-ups and the add of the define-field dialog, on the
// system's index. Keyed-file errors here are shown and the dialog goes on
// as if nothing had been found.
#include "formpnt/field_dialog/field_dialog_state.h"
#include "formpnt/field_dialog/field_rules.h"
#include "formpnt/system_index.h"
#include "keyed/trum_call.h"
#include "shell/exits.h"
#include "toolkit/dictionary.h"

namespace morvan::formpnt::field_dialog {
namespace {

bool Open(const Dialog& d) {
  return d.state.system_open;
}

void ShowFault(Dialog& d) {
  ShowTrumErrorMessage(d.ctx);
}

// The field key found by the last request, as a definition; false when it
// is no field definition.
bool FoundField(Dialog& d, TrumStatus status, FieldDefinition& field) {
  if (status == kDictionaryError) ShowFault(d);
  if (status != kDictionaryFound) return false;
  return DecodeFieldDefinition(d.ctx.trum.key, field);
}

}  // namespace

// Besides looking up the field, this sets where NextInDictionary goes on. The position is first
// the searched name itself, inclusive, so after a miss the next field is the first one at or above
// that name. After a hit it moves to the field found, exclusive.
Lookup FindInDictionary(Dialog& d, const std::string& name, const std::string& file,
                        FieldDefinition& field) {
  d.next_key = FieldSearchKey(name, file.substr(0, kNameWidth));
  d.next_inclusive = true;
  if (!Open(d)) return Lookup::kNotFound;
  switch (FindField(d.ctx, kSystemIndexChannel, name, file, field)) {
    case FieldMatch::kExact:
    case FieldMatch::kOtherFile:
      // Built from the field found and not from the arguments, since the match may belong to
      // another file than the one asked for.
      d.next_key = FieldKeyPrefix(field.name, field.file);
      d.next_inclusive = false;
      return Lookup::kFound;
    case FieldMatch::kError:
      ShowFault(d);
      return Lookup::kNotFound;
    case FieldMatch::kNotFound:
      break;
  }
  return Lookup::kNotFound;
}

// Steps through the index from next_key and moves it on after each hit. At the end, or after an
// error, the position stays, so asking again repeats the same search.
bool NextInDictionary(Dialog& d, FieldDefinition& field) {
  if (!Open(d)) return false;
  // The whole definition is held in the key, after the name and file. The added FF byte places the
  // search behind the rest of that key, so that the same field is not found again.
  const TrumStatus status =
      d.next_inclusive ? keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kFindNotBelow,
                                         kSystemIndexChannel, d.next_key)
                       : keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kFindAfter,
                                         kSystemIndexChannel, d.next_key + std::string(1, '\xFF'));
  if (!FoundField(d, status, field)) return false;
  d.next_key = FieldKeyPrefix(field.name, field.file);
  d.next_inclusive = false;
  return true;
}

// Without an open reserved-word file, or after a keyed error, no name counts as reserved.
bool IsReservedWord(Dialog& d, const std::string& name) {
  if (!d.state.reserved_open) return false;
  const TrumStatus status = FindReservedWord(d.ctx, kReservedWordChannel, name);
  if (status == kDictionaryError) ShowFault(d);
  return status == kDictionaryFound;
}

bool HasNumberedField(Dialog& d, const std::string& name) {
  if (!Open(d) || name.size() > 9) return false;
  FieldDefinition field;
  // One search is enough: for ITEM it starts at ITEM1, and the first key from there on is tested
  // for being ITEM plus a number. A name of ten characters leaves no room for a digit in the
  // ten-character entry.
  const TrumStatus status =
      keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kFindNotBelow, kSystemIndexChannel,
                      std::string(1, kFieldRecord) + name + "1");
  return FoundField(d, status, field) && IsNameWithNumber(field.name, name);
}

bool ClashesWithArray(Dialog& d, const std::string& name) {
  if (!Open(d)) return false;
  std::string base = name;
  // For AMT12 this tries AMT1 and then AMT. It stops early at a character that is no digit, and at
  // least one character of the name remains.
  for (int removed = 0; removed < 2; ++removed) {
    if (base.size() < 2 || base.back() < '0' || base.back() > '9') break;
    base.pop_back();
    FieldDefinition field;
    const TrumStatus status = FindFieldByName(d.ctx, kSystemIndexChannel, base, field);
    if (status == kDictionaryError) ShowFault(d);
    if (status == kDictionaryFound && field.array == 'Y') return true;
  }
  return false;
}

bool AddToDictionary(Dialog& d, const FieldDefinition& field) {
  if (!Open(d)) {
    Message(d, "System definition not found");
    return false;
  }
  // The key carries the complete definition, so adding it stores the field, and the same key
  // serves to delete it again below.
  const std::string key = EncodeFieldDefinition(field);
  if (keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kAddKey, kSystemIndexChannel, key) !=
      TrumStatus::kDone) {
    ShowFault(d);
    return false;
  }
  if (keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kAddKey, kSystemIndexChannel,
                      EncodeCrossReference({field.file, field.name})) != TrumStatus::kDone) {
    // Without its cross-reference the definition would leave the dictionary
    // inconsistent: it is taken out again.
    const keyed::TrumRequest failed = d.ctx.trum;
    // This call reuses the request in d.ctx.trum, so the failed one is saved before and put back
    // after, for the message to report the failed add and not the delete.
    keyed::TrumCall(d.ctx.trum, d.ctx.engine, TrumOperation::kDeleteKey, kSystemIndexChannel, key);
    d.ctx.trum = failed;
    ShowFault(d);
    return false;
  }
  return true;
}

// Copies the definition into the working record and brings dependent values in line. Edit, colour
// and sequence values are left alone, and the element number is kept while the field is an array,
// so a changed field offers its earlier answers.
void TakeDictionaryField(Dialog& d, const FieldDefinition& field) {
  FieldRecord& r = d.record;
  r.name = field.name;
  r.source_file = field.file;
  r.description = field.description;
  r.type = field.type;
  r.width = field.width;
  r.decimals_or_rows = field.type == "NU" ? field.decimals : 0;
  r.right_justify = field.right_justify == 'Y' ? 'Y' : 'N';
  r.fill = r.right_justify == 'Y' && field.fill != '\0' ? field.fill : ' ';
  r.array = field.array == 'Y' && field.type != "MO" && ElementDigits(field.name) > 0 ? 'Y' : 'N';
  d.max_elements = r.array == 'Y' ? field.max_elements : 0;
  if (r.array != 'Y') {
    r.element = 0;
    r.element_field.clear();
  }
  // Dates take 8 columns and numbers their full width. Other types use their own display width, or
  // the data width when that is zero or less.
  if (field.type == "DA")
    r.display_width = 8;
  else if (field.type == "NU" || field.display_width <= 0)
    r.display_width = field.width;
  else
    r.display_width = field.display_width;
}

}  // namespace morvan::formpnt::field_dialog
