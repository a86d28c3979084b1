// The system dictionary (.SY):
//     system "DESCRIPTION"
//     field NAME FILE "DESCRIPTION" type=AN width=30 [decimals= right-justify= fill=
//           array= elements= display= suffix=]
//     cross-reference FILE NAME
// Left-out values: decimals 0, right-justify N, fill none (a blank when
// right-justified), array N, elements 0, display the width, suffix as the
// screen painter derives it, file TMPFLD. Cross-references are made from the
// field definitions when the text gives none; "no-cross-references" keeps a
// dictionary without them.

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "designs/dictionary_records.h"
#include "tools/designtext/field_items.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/keyed_kind.h"
#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// The one-character value of a flag or fill (empty for NUL).
std::string_view CharValue(const char& c) {
  return std::string_view(&c, c ? 1 : 0);
}

class DictionaryForm : public KeyedForm {
 public:
  bool FormatKey(const std::string& key, TextOut& out) override {
    if (key.empty()) return false;
    if (key[0] == kHeaderRecord) {
      SystemHeader h;
      if (!DecodeSystemHeader(key, h) || !SameWithoutTrailingNuls(EncodeSystemHeader(h), key) ||
          h.description.empty())
        return false;
      out.Line("system", {Quoted(h.description)});
      return true;
    }
    if (key[0] == kCrossReferenceRecord) {
      if (!decided_) Decide();
      CrossReference x;
      if (!DecodeCrossReference(key, x)) return false;
      // Left out, every cross-reference was found to be the encoding of a
      // field's file and name, which it decodes to.
      if (!omit_cross_references_ && !SameWithoutTrailingNuls(EncodeCrossReference(x), key))
        return false;
      if (x.file.empty() || x.name.empty()) return false;
      if (omit_cross_references_) return true;
      out.Line("cross-reference", {BareOrQuoted(x.file), BareOrQuoted(x.name)});
      return true;
    }
    if (key[0] != kFieldRecord) return false;
    FieldDefinition& f = field_;
    if (!DecodeFieldDefinition(key, f)) return false;
    if (gather_in_format_) Gather(f);
    if (!SameWithoutTrailingNuls(EncodeFieldDefinition(f), key)) return false;
    // Only what an import takes back is written by name.
    if (!IsFieldType(f.type) || f.width == 0 || !IsValidName(f.name, kNameWidth) ||
        !IsValidName(f.file, kNameWidth) || !IsYesNo(f.right_justify) || !IsYesNo(f.array))
      return false;
    // Written straight into the text: a dictionary may hold many thousand.
    std::string& line = out.Raw();
    auto number = [&line](const char* name, int value) {
      line += ' ';
      line += name;
      line += '=';
      char digits[16];
      line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    auto character = [&line](const char* name, char c) {
      line += ' ';
      line += name;
      line += '=';
      AppendBareOrQuoted(line, CharValue(c));
    };
    line += "field ";
    AppendBareOrQuoted(line, f.name);
    line += ' ';
    AppendBareOrQuoted(line, f.file);
    line += " \"";
    AppendEscapedQuoted(line, f.description);
    line += "\" type=";
    line += f.type;
    number("width", f.width);
    if (f.decimals) number("decimals", f.decimals);
    if (f.right_justify != 'N') character("right-justify", f.right_justify);
    if (f.fill != DefaultFill(f.right_justify)) character("fill", f.fill);
    if (f.array != 'N') character("array", f.array);
    if (f.max_elements) number("elements", f.max_elements);
    if (f.display_width != f.width) number("display", f.display_width);
    if (f.type_suffix != DefaultSuffix(f)) character("suffix", f.type_suffix);
    line += '\n';
    return true;
  }

  void BeginExport(const IndexContent& index, TextOut& out) override {
    // Cross-references that are exactly those the fields make (one for each
    // field name and file, and no other) are left out. The keys come in key
    // order: every field before the first cross-reference. When every field
    // is shown by FormatKey, the made cross-references are gathered there,
    // from the one reading of each field, and compared at the first
    // cross-reference; otherwise (a field with a record number of its own)
    // here, first.
    given_.clear();
    bool any_field = false, every_field_shown = true;
    for (const auto& [key, record] : index.keys) {
      if (key.empty()) continue;
      if (key[0] == kFieldRecord) {
        any_field = true;
        every_field_shown = every_field_shown && record == 1;
      } else if (key[0] == kCrossReferenceRecord) {
        given_.push_back(key);
      }
    }
    if (given_.empty()) {
      if (any_field) out.Line("no-cross-references");
      return;
    }
    decided_ = false;
    if (every_field_shown) {
      gather_in_format_ = true;
      return;
    }
    std::string key_text;
    for (const auto& [key, record] : index.keys)
      if (!key.empty() && key[0] == kFieldRecord &&
          DecodeFieldDefinition(key_text.assign(key), field_))
        Gather(field_);
    Decide();
  }

  bool ReadItem(ItemReader& r, const std::string& keyword, KeyList& keys) override {
    if (keyword == "system") {
      SystemHeader h;
      h.description = r.Required("the system description");
      if (h.description.size() > kDescriptionWidth)
        r.Error("the system description is longer than 25 characters");
      keys.Add(TrimNuls(EncodeSystemHeader(h)), r.Line());
    } else if (keyword == "field") {
      ReadField(r, keys);
    } else if (keyword == "cross-reference") {
      CrossReference x;
      x.file = r.Required("the database file");
      x.name = r.Required("the field name");
      if (x.file.size() > kNameWidth || x.name.size() > kNameWidth)
        r.Error("a cross-reference name is longer than 10 characters");
      keys.Add(TrimNuls(EncodeCrossReference(x)), r.Line());
      cross_reference_lines_.insert(r.Line());
    } else if (keyword == "no-cross-references") {
      no_cross_references_ = true;
    } else {
      return false;
    }
    return true;
  }

  void Complete(const Section& section, Diagnostics& diag, KeyList& keys) override {
    bool given = !cross_reference_lines_.empty() || no_cross_references_;
    for (const auto& [key, record] : keys.keys)  // key lines count as given too
      given = given || (!key.empty() && key[0] == kCrossReferenceRecord);
    std::map<std::string, int> defined;  // name + file -> line
    std::vector<std::pair<std::string, int>> made;
    for (size_t i = 0; i < keys.keys.size(); ++i) {
      const std::string& key = keys.keys[i].first;
      FieldDefinition f;
      if (key.empty() || key[0] != kFieldRecord || !DecodeFieldDefinition(key, f)) continue;
      auto [it, fresh] = defined.emplace(FieldKeyPrefix(f.name, f.file), keys.lines[i]);
      if (!fresh)
        diag.Error(section.text_file, keys.lines[i],
                   "field " + f.name + " is defined twice for file " + f.file + " (first on line " +
                       std::to_string(it->second) + ")");
      else if (!given)
        made.emplace_back(TrimNuls(EncodeCrossReference({f.file, f.name})), keys.lines[i]);
    }
    for (auto& [key, line] : made) keys.Add(key, line);
  }

 private:
  static char DefaultFill(char right_justify) { return right_justify == 'Y' ? ' ' : '\0'; }
  static char DefaultSuffix(const FieldDefinition& f) {
    if (f.type == "DA") return '!';
    if (f.type != "NU") return '$';
    if (f.decimals == 0 && f.width < 5) return '%';
    return f.width < 7 ? '!' : '#';
  }

  void ReadField(ItemReader& r, KeyList& keys) {
    FieldDefinition f;
    f.name = ReadFieldName(r);
    f.file = r.Next().value_or(kTemporaryFieldFile);
    if (auto problem = NameProblem("database file", f.file, kNameWidth); !problem.empty())
      r.Error(problem);
    f.description = ReadFieldDescription(r);
    f.type = ReadFieldType(r);
    f.width = ReadFieldWidth(r, f.type);
    f.decimals = static_cast<int>(r.Number("decimals", 0, 255, 0));
    f.right_justify = r.Flag("right-justify", "YN", 'N');
    f.fill = r.Byte("fill", DefaultFill(f.right_justify));
    f.array = r.Flag("array", "YN", 'N');
    f.max_elements = static_cast<int>(r.Number("elements", 0, 65535, 0));
    if (f.array == 'N' && f.max_elements) r.Error("elements= is only for an array (array=Y)");
    if (f.right_justify == 'N' && f.fill) r.Error("fill= is only for right-justify=Y");
    f.display_width = static_cast<int>(r.Number("display", 0, 255, f.width));
    f.type_suffix = r.Byte("suffix", DefaultSuffix(f));
    keys.Add(TrimNuls(EncodeFieldDefinition(f)), r.Line());
  }

  // The made cross-references, each field's name and file once (equal keys
  // of one name and file stand together). Grouped by file they come in key
  // order without a sort; each file keeps its names in slots of kNameWidth.
  void Gather(const FieldDefinition& f) {
    if (gathered_any_ && f.name == last_name_ && f.file == last_file_) return;
    gathered_any_ = true;
    last_name_ = f.name;
    last_file_ = f.file;
    padded_.assign(f.file, 0, kNameWidth);
    padded_.resize(kNameWidth, '\0');
    std::string& names = names_by_file_[padded_];
    names.append(f.name, 0, kNameWidth);
    names.resize(names.size() + kNameWidth - std::min(f.name.size(), kNameWidth), '\0');
  }
  // Whether the cross-references given are exactly the made ones.
  void Decide() {
    decided_ = true;
    size_t made = 0;
    bool same = true;
    CrossReference x;
    for (const auto& [file, names] : names_by_file_) {
      x.file = TrimNuls(file);
      for (size_t at = 0; same && at < names.size(); at += kNameWidth) {
        const std::string_view name = std::string_view(names).substr(at, kNameWidth);
        x.name.assign(name.substr(0, name.find('\0')));
        same =
            made < given_.size() && SameWithoutTrailingNuls(EncodeCrossReference(x), given_[made]);
        ++made;
      }
      if (!same) break;
    }
    omit_cross_references_ = same && made == given_.size();
  }

  FieldDefinition field_;  // decoded into again for every field: its texts keep their room
  std::vector<std::string_view> given_;  // the cross-references of the index, in key order
  std::map<std::string, std::string> names_by_file_;  // NUL-padded file -> names
  std::string last_name_, last_file_, padded_;
  bool gathered_any_ = false;
  bool gather_in_format_ = false;
  bool decided_ = true;
  bool omit_cross_references_ = false;
  std::set<int> cross_reference_lines_;
  bool no_cross_references_ = false;
};

}  // namespace

std::unique_ptr<FileKind> MakeDictionaryKind() {
  return std::make_unique<KeyedKind>("dictionary", 110, []() -> std::unique_ptr<KeyedForm> {
    return std::make_unique<DictionaryForm>();
  });
}

}  // namespace morvan::designtext
