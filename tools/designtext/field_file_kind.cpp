// The field definition file (.FD) of a screen:
//     maximum N                (the header's maximum, when it is not 105)
//     field RECORD NAME "DESCRIPTION" type=AN width=N [decimals= array= element=
//           right-justify= fill= sequence= edit= colour1= colour2= suffix= file=
//           display= element-field= number=]
// Only records in use are listed; the header and the free-record chain are
// rebuilt on import (the records up to the highest in use that are not in
// use, chained in ascending order). Left-out values: decimals 0, array N, element 0,
// right-justify N, fill a blank, sequence 0, edit Y, colours N, suffix $,
// file none, display the width, element-field none, number 0. Record and
// size lines (record_overrides.h) carry any other bytes.

#include <map>

#include "designs/field_records.h"
#include "designs/random_records.h"
#include "tools/designtext/field_items.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/kinds.h"
#include "tools/designtext/record_overrides.h"

namespace morvan::designtext {

namespace {

constexpr size_t kRecord = kFieldRecordBytes;

std::string Char(char c) {
  return c ? std::string(1, c) : std::string();
}

// The file of the fields in use, header and free chain rebuilt.
std::string Build(const std::map<int, FieldRecord>& fields, int maximum) {
  FieldFileHeader header;
  header.maximum = maximum;
  header.highest = fields.empty() ? 1 : std::max(1, fields.rbegin()->first);
  header.in_use = static_cast<int>(fields.size());
  std::string bytes;
  int next = -1;
  for (int r = header.highest; r >= 2; --r) {
    auto it = fields.find(r);
    if (it != fields.end()) {
      PutRecordAt(bytes, r, kRecord, EncodeFieldRecord(it->second));
    } else {
      PutRecordAt(bytes, r, kRecord, EncodeFreeRecord(next));
      next = r;
    }
  }
  header.free_head = next;
  PutRecordAt(bytes, 1, kRecord, EncodeFieldFileHeader(header));
  return bytes;
}

// Only what an import takes back is written by name; the record lines at
// the end carry the rest.
bool Acceptable(const FieldRecord& f) {
  return IsValidName(f.name, 10) && IsFieldType(f.type) && f.width > 0 &&
         (f.source_file.empty() || IsValidName(f.source_file, 10)) && IsYesNo(f.array) &&
         IsYesNo(f.right_justify) && IsYesNo(f.edit) && IsYesNo(f.colour1) && IsYesNo(f.colour2) &&
         f.sequence <= 100;
}

class FieldFileKind : public FileKind {
 public:
  const char* Name() const override { return "field-file"; }
  bool Keyed() const override { return false; }

  void Export(const FileContent& file, TextOut& out) const override {
    const std::string& bytes = file.bytes;
    const auto header = DecodeFieldFileHeader(RecordAt(bytes, 1, kRecord));
    if (header.maximum != kFieldFileMaximum) out.Line("maximum", {std::to_string(header.maximum)});
    std::map<int, FieldRecord> fields;
    const int records = static_cast<int>((bytes.size() + kRecord - 1) / kRecord);
    for (int r = 2; r <= records; ++r) {
      const std::string raw = RecordAt(bytes, r, kRecord);
      if (raw[0] != 1) continue;
      FieldRecord f = DecodeFieldRecord(raw);
      f.next_free = -1;
      if (!Acceptable(f)) continue;
      fields[r] = f;
      std::vector<std::string> parts{std::to_string(r), BareOrQuoted(f.name), Quoted(f.description),
                                     Named("type", f.type), Named("width", f.width)};
      if (f.decimals_or_rows) parts.push_back(Named("decimals", f.decimals_or_rows));
      if (f.array != 'N') parts.push_back(Named("array", Char(f.array)));
      if (f.element) parts.push_back(Named("element", f.element));
      if (f.right_justify != 'N') parts.push_back(Named("right-justify", Char(f.right_justify)));
      if (f.fill != ' ') parts.push_back(Named("fill", Char(f.fill)));
      if (f.sequence) parts.push_back(Named("sequence", f.sequence));
      if (f.edit != 'Y') parts.push_back(Named("edit", Char(f.edit)));
      if (f.colour1 != 'N') parts.push_back(Named("colour1", Char(f.colour1)));
      if (f.colour2 != 'N') parts.push_back(Named("colour2", Char(f.colour2)));
      if (f.type_suffix != '$') parts.push_back(Named("suffix", Char(f.type_suffix)));
      if (!f.source_file.empty()) parts.push_back(Named("file", f.source_file));
      if (f.display_width != f.width) parts.push_back(Named("display", f.display_width));
      if (!f.element_field.empty()) parts.push_back(Named("element-field", f.element_field));
      if (f.field_number) parts.push_back(Named("number", f.field_number));
      out.Line("field", parts);
    }
    ExportOverrides(Build(fields, header.maximum), bytes, kRecord, out);
  }

  FileContent Import(const Section& section, Diagnostics& diag) const override {
    std::map<int, FieldRecord> fields;
    std::map<int, int> lines;
    RecordOverrides overrides;
    int maximum = kFieldFileMaximum;
    for (const auto& item : section.items) {
      ItemReader r(section, item, diag);
      if (item.keyword == "maximum") {
        maximum = static_cast<int>(r.NumberValue(r.Required("a number"), "maximum", 1, 32767));
      } else if (item.keyword == "field") {
        const int record =
            static_cast<int>(r.NumberValue(r.Required("the record number"), "record", 2, 32767));
        if (auto [it, fresh] = lines.emplace(record, item.line); !fresh)
          r.Error("record " + std::to_string(record) + " is given twice (first on line " +
                  std::to_string(it->second) + ")");
        fields[record] = ReadField(r);
      } else if (!ReadOverride(r, item.keyword, kRecord, overrides)) {
        r.Error("unknown item '" + item.keyword + "' in a field-file");
        continue;
      }
      r.Finish();
    }
    FileContent content;
    content.bytes = Build(fields, maximum);
    ApplyOverrides(content.bytes, overrides, kRecord);
    return content;
  }

 private:
  static FieldRecord ReadField(ItemReader& r) {
    FieldRecord f;
    f.status = 1;
    f.name = ReadFieldName(r);
    f.description = ReadFieldDescription(r);
    f.type = ReadFieldType(r);
    f.width = ReadFieldWidth(r, f.type);
    f.decimals_or_rows = static_cast<int>(r.Number("decimals", 0, 255, 0));
    f.array = r.Flag("array", "YN", 'N');
    f.element = static_cast<int>(r.Number("element", 0, 255, 0));
    f.right_justify = r.Flag("right-justify", "YN", 'N');
    f.fill = r.Byte("fill", ' ');
    f.sequence = static_cast<int>(r.Number("sequence", 0, 100, 0));
    f.edit = r.Flag("edit", "YN", 'Y');
    f.colour1 = r.Flag("colour1", "YN", 'N');
    f.colour2 = r.Flag("colour2", "YN", 'N');
    f.type_suffix = r.Byte("suffix", '$');
    f.source_file = r.Text("file", 10);
    if (!f.source_file.empty())
      if (auto p = NameProblem("file", f.source_file, 10); !p.empty()) r.Error(p);
    f.display_width = static_cast<int>(r.Number("display", 0, 255, f.width));
    f.element_field = r.Text("element-field", 10);
    f.field_number = static_cast<int>(r.Number("number", -32768, 32767, 0));
    return f;
  }
};

}  // namespace

std::unique_ptr<FileKind> MakeFieldFileKind() {
  return std::make_unique<FieldFileKind>();
}

}  // namespace morvan::designtext
