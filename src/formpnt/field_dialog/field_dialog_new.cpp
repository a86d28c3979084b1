// Step 9 of the define-field dialog: a name that is not in the dictionary
// is defined on the spot and added to the dictionary with source TMPFLD.
#include "formpnt/field_dialog/field_dialog_state.h"
#include "formpnt/field_dialog/field_rules.h"

namespace morvan::formpnt::field_dialog {
namespace {

constexpr const char* kTypeHelp1 =
    "AN - Alphanumeric   NA - 0 to 9 alpha   AO - Alpha   CA - Capitals & 0-9";
constexpr const char* kTypeHelp2 = "NU - Numeric   DA-Date   LG-Logic   MO - Memo";

// Entry works on a copy, so Escape leaves the stored description unchanged; the other items here
// do the same.
Step Description(Dialog& d) {
  std::string text = d.record.description;
  if (!EnterText(d, 19, 54, 25, FieldType::kText, "", text)) return Step::kBack;
  d.record.description = text;
  return Step::kNext;
}

Step Type(Dialog& d) {
  for (;;) {
    std::string type = d.record.type;
    // EnterText passes on a single help text, so the second help line is set directly, again for
    // each attempt.
    d.ctx.message.help2 = kTypeHelp2;
    if (!EnterText(d, 20, 10, 2, FieldType::kName, kTypeHelp1, type)) return Step::kBack;
    if (!IsFieldType(type)) {
      Message(d, "Unknown Type Code");
      continue;
    }
    d.record.type = type;
    // Dates and logic fields have fixed widths, 8 and 1. They are set here because the width
    // question is skipped for these types.
    if (type == "DA" || type == "LG") {
      d.record.width = type == "DA" ? 8 : 1;
      ShowNumber(d, 20, 22, 3, d.record.width);
    }
    return Step::kNext;
  }
}

// The width is written to the record once it is in range: 1-16 for numbers, 1-80 otherwise. A
// width of 0 is offered as a blank and refused as an answer.
Step Width(Dialog& d) {
  const bool numeric = d.record.type == "NU";
  const int largest = numeric ? 16 : 80;
  for (;;) {
    int width = d.record.width;
    if (!EnterNumber(d, 20, 22, 3,
                     numeric
                         ? "Enter width 1-16, include decimal point and decimals, 999.99 is width 6"
                         : "Enter no. of characters 1-80",
                     width, /*zero_is_none=*/true))
      return Step::kBack;
    if (width < 1 || width > largest) {
      Message(d, "Range is 1-" + std::to_string(largest));
      continue;
    }
    d.record.width = width;
    return Step::kNext;
  }
}

Step Decimals(Dialog& d) {
  // Two positions are reserved for the decimal point and one digit before it: width 6 allows 0-4
  // decimals. The item runs for widths above 1, so the limit cannot be negative; width 2 allows
  // just 0.
  const int largest = d.record.width - 2;
  const std::string limit = std::to_string(largest);
  for (;;) {
    int decimals = d.record.decimals_or_rows;
    if (!EnterNumber(d, 20, 37, 3, "Enter no. of decimals, 0-" + limit + ". eg. for 999.99 enter 2",
                     decimals))
      return Step::kBack;
    if (decimals < 0 || decimals > largest) {
      Message(d, "Range is 0-" + limit);
      continue;
    }
    d.record.decimals_or_rows = decimals;
    return Step::kNext;
  }
}

// The field must fit where it will be placed.
Step Fits(Dialog& d) {
  FieldRecord& r = d.record;
  if (r.type != "NU" || r.width <= 1) {
    r.decimals_or_rows = 0;
    BlankNumber(d, 20, 37, 3);
  }
  r.display_width = r.width;
  return FitsOnLine(d, r.width) ? Step::kNext : Step::kToName;
}

Step RightJustify(Dialog& d) {
  char flag = d.record.right_justify == 'Y' ? 'Y' : 'N';
  if (!EnterYesNo(d, 20, 57,
                  "If the data is to be moved to the right hand side, enter Y otherwise enter N",
                  flag))
    return Step::kBack;
  d.record.right_justify = flag;
  // Clearing the fill matters when the answer changes from Y to N, because the fill question is
  // then skipped and could not replace the old character.
  if (flag != 'Y') {
    d.record.fill = '\0';
    ShowValue(d, 20, 77, 1, "");
  }
  return Step::kNext;
}

Step Fill(Dialog& d) {
  for (;;) {
    // A null fill means none chosen yet and is offered as an empty entry.
    std::string fill = d.record.fill == '\0' ? "" : std::string(1, d.record.fill);
    if (!EnterText(d, 20, 77, 1, FieldType::kText, "Enter any valid alphanumeric character", fill))
      return Step::kBack;
    if (fill.empty()) {
      Message(d, "Data entry required");
      continue;
    }
    d.record.fill = fill[0];
    return Step::kNext;
  }
}

Step Array(Dialog& d) {
  for (;;) {
    char flag = d.record.array == 'Y' ? 'Y' : 'N';
    if (!EnterYesNo(d, 21, 11, "If the field is to be an array, enter Y otherwise enter N", flag))
      return Step::kBack;
    // An array's elements are reached as name plus number, so a dictionary field already named
    // that way rules the array out. The flag comes from NotInDictionary.
    if (flag == 'Y' && d.no_array) {
      Message(d, "Field cannot be used as an array as it might clash with another field");
      continue;
    }
    d.record.array = flag;
    if (flag != 'Y') BlankNumber(d, 21, 27, 3);
    return Step::kNext;
  }
}

Step MaximumElements(Dialog& d) {
  // The name must leave at least one digit for the element number, since std::stoi throws on an
  // empty string. The array item ensures this by setting N when ElementDigits gives none.
  const std::string nines = Nines(ElementDigits(d.record.name));
  const int largest = std::stoi(nines);
  for (;;) {
    int maximum = d.max_elements;
    if (!EnterNumber(d, 21, 27, static_cast<int>(nines.size()),
                     "Enter maximum number of elements required, 1 to " + nines, maximum,
                     /*zero_is_none=*/true))
      return Step::kBack;
    if (maximum < 1 || maximum > largest) {
      Message(d, "Range is 1 to " + nines);
      continue;
    }
    d.max_elements = maximum;
    return Step::kNext;
  }
}

// Builds the dictionary definition from the working record and resets values that do not apply:
// decimals for other types than NU, the fill without right justify and the element limit without
// an array. Answers left over from an earlier choice thus do not reach the dictionary.
FieldDefinition NewDefinition(const Dialog& d) {
  const FieldRecord& r = d.record;
  FieldDefinition f;
  f.name = r.name;
  f.file = kTemporaryFieldFile;
  f.description = r.description;
  f.type = r.type;
  f.width = r.width;
  f.decimals = r.type == "NU" ? r.decimals_or_rows : 0;
  f.right_justify = r.right_justify == 'Y' ? 'Y' : 'N';
  f.fill = f.right_justify == 'Y' ? r.fill : '\0';
  f.array = r.array == 'Y' ? 'Y' : 'N';
  f.max_elements = f.array == 'Y' ? d.max_elements : 0;
  f.display_width = r.type == "DA" ? 8 : r.width;
  f.type_suffix = TypeSuffix(r.type, r.width, f.decimals);
  return f;
}

}  // namespace

// Asks for the details of the unknown name and adds it to the dictionary, but does not place it.
// The result is kToName in each case; the name stays in the record, so it is offered again and,
// once added, is found and placed like other dictionary fields.
Step DefineNewField(Dialog& d) {
  FieldRecord& r = d.record;
  r.source_file = kTemporaryFieldFile;
  ShowValue(d, 19, 29, 10, r.source_file);
  const auto sized = [&] { return r.type != "DA" && r.type != "LG"; };
  const auto justifiable = [&] { return r.type != "DA" && r.type != "MO" && r.type != "NU"; };
  // The conditions read the record by reference and are evaluated when RunItems reaches the item,
  // so they see the answers just given. Two of them also set and show a fixed value when their
  // question is skipped.
  const std::vector<Item> items = {
      {nullptr, [&] { return Description(d); }},
      {nullptr, [&] { return Type(d); }},
      {sized, [&] { return Width(d); }},
      {[&] { return r.type == "NU" && r.width > 1; }, [&] { return Decimals(d); }},
      {nullptr, [&] { return Fits(d); }, true},
      {[&] {
         // Not asked: shown as the type rules give it.
         if (!justifiable()) {
           // Resets answers given before the type was changed. For NU the screen shows Y while the
           // record keeps N, as ShowValues and Store also treat it.
           r.right_justify = 'N';
           r.fill = '\0';
           ShowValue(d, 20, 57, 1, r.type == "NU" ? "Y" : "N");
           ShowValue(d, 20, 77, 1, "");
         }
         return justifiable();
       },
       [&] { return RightJustify(d); }},
      {[&] { return r.right_justify == 'Y'; }, [&] { return Fill(d); }},
      {[&] {
         const bool asked = r.type != "MO" && ElementDigits(r.name) > 0;
         if (!asked) {
           // The N also keeps the next item, the element limit, from being asked.
           r.array = 'N';
           ShowValue(d, 21, 11, 1, "N");
         }
         return asked;
       },
       [&] { return Array(d); }},
      {[&] { return r.array == 'Y'; }, [&] { return MaximumElements(d); }},
  };
  if (RunItems(items) != Step::kNext) return Step::kToName;
  // When the add fails, AddToDictionary has already shown the reason.
  if (AddToDictionary(d, NewDefinition(d)))
    Message(d, "Field details added to system definition. Field now available for use", true);
  return Step::kToName;
}

}  // namespace morvan::formpnt::field_dialog
