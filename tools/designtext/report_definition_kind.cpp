// The report definition (.RD):
//     report "DESCRIPTION" system=NAME system-description="TEXT" lines=N width=N
//     field SLOT line=N column=N NAME "DESCRIPTION" type=AN width=N [record=N decimals=
//           array= element= right-justify= fill= file= subscript= statement= total=
//           total-element=]
//     slot SLOT line=N column=N record=N      (a table entry without a field of its own)
// Left-out values: record the next after the highest so far (15 for the
// first field), decimals 0, array N, element 0, right-justify N, fill a
// blank, file none, subscript none, statement the slot number, total N,
// total-element 0. Record and size lines (record_overrides.h) carry any
// other bytes.

#include <map>
#include <set>

#include "designs/random_records.h"
#include "designs/report_definition.h"
#include "tools/designtext/field_items.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/kinds.h"
#include "tools/designtext/record_overrides.h"
#include "tools/designtext/report_items.h"

namespace morvan::designtext {

namespace {

constexpr size_t kRecord = kReportRecordLength;
constexpr int kFirstFieldRecord = kFieldTableFirstRecord + kFieldTableRecords;

// A NUL gives empty text, so no NUL byte is put into the item.
std::string Char(char c) {
  return c ? std::string(1, c) : std::string();
}

class ReportDefinitionKind : public FileKind {
 public:
  const char* Name() const override { return "report-definition"; }
  bool Keyed() const override { return false; }

  void Export(const FileContent& file, TextOut& out) const override {
    // Only what an import takes back is written by name; the record lines
    // at the end carry the rest.
    ReportItems items = DecodeReportItems(file.bytes);
    // Import would refuse such a name. Clearing it in items makes the header encoded below differ
    // from the file's, and the header then goes out as a record line with its bytes intact.
    if (!items.header.system_name.empty() && !IsValidName(items.header.system_name, 8))
      items.header.system_name.clear();
    // A field that import would not take back loses its definition and is written as a slot line,
    // which keeps its place in the table; the bytes of its record follow as a record line.
    for (auto& slot : items.slots)
      if (slot.field && !Acceptable(*slot.field)) slot.field.reset();
    const ReportHeader& h = items.header;
    std::vector<std::string> head{Quoted(h.description), Named("system", h.system_name),
                                  Named("system-description", h.system_description),
                                  Named("lines", h.line_count), Named("width", h.line_width)};
    // Written only when not 0, the value import assumes when they are missing.
    if (h.value65) head.push_back(Named("value65", h.value65));
    if (h.value67) head.push_back(Named("value67", h.value67));
    out.Line("report", head);
    int highest = kFirstFieldRecord - 1;
    for (const auto& slot : items.slots) {
      std::vector<std::string> parts{std::to_string(slot.slot), Named("line", slot.line),
                                     Named("column", slot.column)};
      if (!slot.field) {
        parts.push_back(Named("record", slot.record));
        out.Line("slot", parts);
        continue;
      }
      const FieldDefinitionRecord& f = *slot.field;
      parts.push_back(BareOrQuoted(f.name));
      parts.push_back(Quoted(f.description));
      parts.push_back(Named("type", f.type));
      parts.push_back(Named("width", f.width));
      if (slot.record != highest + 1) parts.push_back(Named("record", slot.record));
      highest = std::max(highest, slot.record);
      if (f.decimals) parts.push_back(Named("decimals", f.decimals));
      if (f.array_flag != 'N') parts.push_back(Named("array", Char(f.array_flag)));
      if (f.element) parts.push_back(Named("element", f.element));
      if (f.right_justify != 'N') parts.push_back(Named("right-justify", Char(f.right_justify)));
      if (f.fill != ' ') parts.push_back(Named("fill", Char(f.fill)));
      if (!f.file.empty()) parts.push_back(Named("file", f.file));
      if (!f.subscript_name.empty()) parts.push_back(Named("subscript", f.subscript_name));
      // Compared with the slot's own number and not with a constant, because ReadField falls back
      // to that number.
      if (f.statement_field != slot.slot) parts.push_back(Named("statement", f.statement_field));
      if (f.total_flag != 'N') parts.push_back(Named("total", Char(f.total_flag)));
      if (f.total_element) parts.push_back(Named("total-element", f.total_element));
      out.Line("field", parts);
    }
    // The items are encoded as filtered above, not as first decoded, so whatever the filter
    // dropped shows up as a difference from the file and is written out.
    ExportOverrides(EncodeReportItems(items), file.bytes, kRecord, out);
  }

  FileContent Import(const Section& section, Diagnostics& diag) const override {
    ReportItems items;
    RecordOverrides overrides;
    bool have_header = false;
    // Each maps a number to the text line that used it first, so that a duplicate can be reported
    // with the place of the earlier one.
    std::map<int, int> slot_lines, record_lines;
    int highest = kFirstFieldRecord - 1;
    for (const auto& item : section.items) {
      ItemReader r(section, item, diag);
      if (item.keyword == "report") {
        if (have_header) r.Error("a second report line");
        have_header = true;
        ReportHeader& h = items.header;
        h.description = r.Next().value_or("");
        if (h.description.size() > 25)
          r.Error("the report description is longer than 25 characters");
        h.system_name = r.Text("system", 10);
        // An empty system name is allowed and skips the name check.
        if (!h.system_name.empty())
          if (auto p = NameProblem("system name", h.system_name, 8); !p.empty()) r.Error(p);
        h.system_description = r.Text("system-description", 25);
        h.line_count = static_cast<int>(r.Number("lines", 0, 32767, 0));
        h.line_width = static_cast<int>(r.Number("width", 0, 32767, 80));
        h.value65 = static_cast<int>(r.Number("value65", -32768, 32767, 0));
        h.value67 = static_cast<int>(r.Number("value67", -32768, 32767, 0));
      } else if (item.keyword == "field" || item.keyword == "slot") {
        ReportSlot slot;
        slot.slot = static_cast<int>(r.NumberValue(r.Required("the slot number"), "slot", 1, 100));
        // emplace leaves an existing entry alone and returns it, so it->second is still the line
        // of the first use when the slot comes again.
        if (auto [it, fresh] = slot_lines.emplace(slot.slot, item.line); !fresh)
          r.Error("slot " + std::to_string(slot.slot) + " is given twice (first on line " +
                  std::to_string(it->second) + ")");
        const bool field = item.keyword == "field";
        // Asked for outright, because the fallback of 0 below would otherwise stand in for a
        // missing value.
        if (field && !r.Has("line")) r.Error("a field needs line=");
        if (field && !r.Has("column")) r.Error("a field needs column=");
        // A field needs a line and a column of at least 1, since DecodeReportItems reads a
        // definition only for entries where both are above 0. A bare slot may have 0.
        slot.line = static_cast<int>(r.Number("line", field ? 1 : 0, 32767, 0));
        slot.column = static_cast<int>(r.Number("column", field ? 1 : 0, 32767, 0));
        if (field) {
          // The lower bound keeps a field's record clear of the field table that ends just before
          // it.
          slot.record = static_cast<int>(r.Number("record", kFirstFieldRecord, 32767, highest + 1));
          slot.field = ReadField(r, slot.slot);
          // Two definitions in one record would overwrite each other in EncodeReportItems. Only
          // field lines are entered here; a slot line may point at a record that is already in
          // use.
          if (auto [it, fresh] = record_lines.emplace(slot.record, item.line); !fresh)
            r.Error("record " + std::to_string(slot.record) + " already holds the field on line " +
                    std::to_string(it->second));
        } else {
          slot.record = static_cast<int>(r.Number("record", 0, 32767, 0));
        }
        highest = std::max(highest, slot.record);
        items.slots.push_back(std::move(slot));
      } else if (!ReadOverride(r, item.keyword, kRecord, overrides)) {
        r.Error("unknown item '" + item.keyword + "' in a report-definition");
        continue;
      }
      r.Finish();
    }
    // A record line for the header record replaces that record whole, so the report line may then
    // be missing.
    if (!have_header && !overrides.records.count(kReportHeaderRecord))
      diag.Error(section.text_file, section.line, "a report definition needs its report line");
    FileContent content;
    // The overrides are gathered during the loop and put on only now, over the finished encoding,
    // so record and size lines may stand anywhere among the items.
    content.bytes = EncodeReportItems(items);
    ApplyOverrides(content.bytes, overrides, kRecord);
    return content;
  }

 private:
  // Tests what ReadField would refuse. A negative statement_field or total_element, for example,
  // lies outside the range its Number calls accept.
  static bool Acceptable(const FieldDefinitionRecord& f) {
    return IsValidName(f.name, 10) && IsFieldType(f.type) && f.width > 0 &&
           IsYesNo(f.right_justify) && (f.file.empty() || IsValidName(f.file, 10)) &&
           f.statement_field >= 0 && f.total_element >= 0;
  }

  // The name and then the description are taken by position, in the order Export writes them. The
  // type is read before the width because checking the width needs it. The fallbacks are the
  // values Export leaves out, so a missing item gets back the value it stood for.
  static FieldDefinitionRecord ReadField(ItemReader& r, int slot) {
    FieldDefinitionRecord f;
    f.name = ReadFieldName(r);
    f.description = ReadFieldDescription(r);
    f.type = ReadFieldType(r);
    f.width = ReadFieldWidth(r, f.type);
    f.decimals = static_cast<int>(r.Number("decimals", 0, 255, 0));
    f.array_flag = r.Byte("array", 'N');
    f.element = static_cast<int>(r.Number("element", 0, 255, 0));
    f.right_justify = r.Flag("right-justify", "YN", 'N');
    f.fill = r.Byte("fill", ' ');
    f.file = r.Text("file", 10);
    if (!f.file.empty())
      if (auto p = NameProblem("file", f.file, 10); !p.empty()) r.Error(p);
    f.subscript_name = r.Text("subscript", 10);
    f.statement_field = static_cast<int>(r.Number("statement", 0, 32767, slot));
    f.total_flag = r.Byte("total", 'N');
    f.total_element = static_cast<int>(r.Number("total-element", 0, 32767, 0));
    return f;
  }
};

}  // namespace

// Reads the header, then the position table, and follows each table entry to its field record.
// Bytes that none of these carry are not kept here; Export finds them by comparing the encoded
// items with the file.
ReportItems DecodeReportItems(const std::string& bytes) {
  ReportItems items;
  // Rounded up so that a short last record still counts as one a field may lie in.
  const int records = static_cast<int>((bytes.size() + kRecord - 1) / kRecord);
  items.header = DecodeReportHeader(RecordAt(bytes, kReportHeaderRecord, kRecord));
  std::vector<std::string> table;
  for (int n = 0; n < kFieldTableRecords; ++n)
    table.push_back(RecordAt(bytes, kFieldTableFirstRecord + n, kRecord));
  const FieldPositionTable t = DecodeFieldPositionTable(table);
  std::set<int> taken;
  for (int k = 0; k < kMaxReportFields; ++k) {
    // An entry counts as unused only when its three numbers are all 0. One nonzero number is
    // enough to keep it, if only as a bare slot.
    if (!t.line[k] && !t.column[k] && !t.record[k]) continue;
    ReportSlot slot{k + 1, t.line[k], t.column[k], t.record[k], std::nullopt};
    // The insert stands last, so a record is claimed only by an entry that passes the other tests.
    // If slots 1 and 3 both point at record 15, slot 1 gets the field and slot 3 stays a bare
    // slot.
    if (slot.line > 0 && slot.column > 0 && slot.record >= kFirstFieldRecord &&
        slot.record <= records && taken.insert(slot.record).second)
      slot.field = DecodeReportFieldDefinition(RecordAt(bytes, slot.record, kRecord));
    items.slots.push_back(std::move(slot));
  }
  return items;
}

// Builds the file from the named items alone: the header, the position table, then the field
// records. Import puts the overrides on top of the result, and Export compares it with the real
// file.
std::string EncodeReportItems(const ReportItems& items) {
  std::string bytes;
  PutRecordAt(bytes, 1, kRecord, "");
  PutRecordAt(bytes, kReportHeaderRecord, kRecord, EncodeReportHeader(items.header));
  FieldPositionTable t;
  for (const auto& slot : items.slots) {
    // Slots count from 1 and the table from 0, so slot 5 goes to index 4. The number is not
    // checked here; it must lie between 1 and the table's length, as DecodeReportItems gives it.
    t.line[slot.slot - 1] = slot.line;
    t.column[slot.slot - 1] = slot.column;
    t.record[slot.slot - 1] = slot.record;
  }
  const auto table = EncodeFieldPositionTable(t);
  for (int n = 0; n < kFieldTableRecords; ++n)
    PutRecordAt(bytes, kFieldTableFirstRecord + n, kRecord, table[static_cast<size_t>(n)]);
  // A bare slot puts its numbers in the table and writes no record of its own.
  for (const auto& slot : items.slots)
    if (slot.field)
      PutRecordAt(bytes, slot.record, kRecord, EncodeReportFieldDefinition(*slot.field));
  return bytes;
}

std::unique_ptr<FileKind> MakeReportDefinitionKind() {
  return std::make_unique<ReportDefinitionKind>();
}

}  // namespace morvan::designtext
