// The screen file (.SD):
//     description "TEXT"
//     system NAME "DESCRIPTION"
//     sequence auto=1 order=T last-field=N
//     row N |TEXT                       (rows left out are blank)
//     field SLOT row=N column=N width=N record=N type=AN [colour1= colour2= decimals=]
//     box left=N right=N top=N bottom=N [style=0]
//     area left=N right=N top=N bottom=N attribute=N
// Left-out values: auto 1, order T, last-field the highest slot, colours N,
// decimals 0, style 0. A file that is not exactly what the painter writes
// is kept line for line instead (as the lines kinds do).

#include <map>

#include "designs/screen_file.h"
#include "platform/run_time_error.h"
#include "tools/designtext/field_items.h"
#include "tools/designtext/item_checks.h"
#include "tools/designtext/kinds.h"

namespace morvan::designtext {

namespace {

// Named has overloads for text and for a long, and a plain char would go to the long one: order
// 'T' would be written as 84. Making a string of it keeps the letter.
std::string Char(char c) {
  return std::string(1, c);
}

// Rows are shown without the blanks that fill them at the end, so a row of nothing but blanks
// becomes empty and Export leaves it out.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Whether the file is exactly what the painter writes, with nothing an
// import would refuse.
bool Parse(const std::string& bytes, ScreenDefinition& def) {
  try {
    // A file that cannot be parsed is no error here: the false sends Export to the line for line
    // form.
    def = ParseScreenFile(bytes);
  } catch (const platform::RunTimeError&) {
    return false;
  }
  // Formatting the parsed definition again must give the same bytes. Anything the definition does
  // not hold would otherwise be lost without a word when the items are read back.
  if (FormatScreenFile(def) != bytes) return false;
  if (!def.system_name.empty() && !IsValidName(def.system_name, 8)) return false;
  // From here on the checks mirror the ranges Import accepts. A file with a value outside them
  // would export to items that Import then reports as errors, so it is kept as lines instead.
  if ((def.auto_sequence != 0 && def.auto_sequence != 1) ||
      (def.order != 'T' && def.order != 'L') || def.last_field_number < 0)
    return false;
  if (def.system_description.size() > 25 ||
      def.description.find_first_of("\r\n") != std::string::npos)
    return false;
  // Slots, boxes, areas and rows are numbered from 1 and used as the index directly; element 0 of
  // these arrays is not looked at.
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    // Only slots in use are checked, since Export writes no item for the others.
    if (f.InUse() && (!IsFieldType(f.type) || !IsYesNo(f.colour1) || !IsYesNo(f.colour2) ||
                      f.display_width < 1 || f.display_width > kLineWidth ||
                      f.decimals_or_rows < 0 || f.decimals_or_rows > 255))
      return false;
  }
  for (int b = 1; b <= def.box_count; ++b)
    if (def.boxes[static_cast<size_t>(b)].style != 0 &&
        def.boxes[static_cast<size_t>(b)].style != 1)
      return false;
  for (int a = 1; a <= def.area_count; ++a)
    if (def.areas[static_cast<size_t>(a)].attribute < 0 ||
        def.areas[static_cast<size_t>(a)].attribute > 255)
      return false;
  for (int r = 1; r <= kScreenLines; ++r)
    if (def.lines[static_cast<size_t>(r)].find_first_of("\r\n") != std::string::npos) return false;
  return true;
}

// Turns a screen file into items and back, with a second form behind it: lines_ does the work for
// files that Parse refuses. Nothing in the file header tells the two forms apart; Import knows the
// line form by its "|" items.
class ScreenKind : public FileKind {
 public:
  ScreenKind() : lines_(MakeLinesKind("screen")) {}
  const char* Name() const override { return "screen"; }
  bool Keyed() const override { return false; }

  void Export(const FileContent& file, TextOut& out) const override {
    ScreenDefinition def;
    if (!Parse(file.bytes, def)) {
      lines_->Export(file, out);
      return;
    }
    out.Line("description", {Quoted(def.description)});
    out.Line("system", {BareOrQuoted(def.system_name), Quoted(def.system_description)});
    std::vector<std::string> sequence;
    // Only values that differ from the defaults are written, and with none the whole line is
    // missing. Import then leaves auto and order at what a new ScreenDefinition holds, so these
    // defaults and that type have to agree.
    if (def.auto_sequence != 1) sequence.push_back(Named("auto", def.auto_sequence));
    if (def.order != 'T') sequence.push_back(Named("order", Char(def.order)));
    // With slot 12 as the highest in use, a last field number of 12 is left out and 15 is written
    // as last-field=15.
    if (def.last_field_number != HighestSlot(def))
      sequence.push_back(Named("last-field", def.last_field_number));
    if (!sequence.empty()) out.Line("sequence", sequence);
    for (int r = 1; r <= kScreenLines; ++r) {
      const std::string text = TrimRight(def.lines[static_cast<size_t>(r)]);
      // The verbatim text takes the rest of the line, so it has to be the last part.
      if (!text.empty()) out.Line("row", {std::to_string(r), Verbatim(text)});
    }
    for (int s = 1; s <= kMaxSlots; ++s) {
      const FieldSlot& f = def.slots[static_cast<size_t>(s)];
      if (!f.InUse()) continue;
      // The slot number is the one part without a name; Import takes it by position.
      std::vector<std::string> parts{std::to_string(s),         Named("row", f.row),
                                     Named("column", f.column), Named("width", f.display_width),
                                     Named("record", f.record), Named("type", f.type)};
      if (f.colour1 != 'N') parts.push_back(Named("colour1", Char(f.colour1)));
      if (f.colour2 != 'N') parts.push_back(Named("colour2", Char(f.colour2)));
      if (f.decimals_or_rows) parts.push_back(Named("decimals", f.decimals_or_rows));
      out.Line("field", parts);
    }
    // Boxes and areas are written without their number. Import numbers them by the order of their
    // lines, so this order must be kept.
    for (int b = 1; b <= def.box_count; ++b) {
      const BoxEntry& e = def.boxes[static_cast<size_t>(b)];
      std::vector<std::string> parts{Named("left", e.left), Named("right", e.right),
                                     Named("top", e.top), Named("bottom", e.bottom)};
      if (e.style) parts.push_back(Named("style", e.style));
      out.Line("box", parts);
    }
    for (int a = 1; a <= def.area_count; ++a) {
      const ColourArea& e = def.areas[static_cast<size_t>(a)];
      out.Line("area", {Named("left", e.left), Named("right", e.right), Named("top", e.top),
                        Named("bottom", e.bottom), Named("attribute", e.attribute)});
    }
  }

  // Builds the definition item by item, then formats it. Problems go to diag and reading goes on
  // with a value from the allowed range, so that one run reports as many as it can. Content is
  // returned even after errors; only the error count in diag tells whether it may be used.
  FileContent Import(const Section& section, Diagnostics& diag) const override {
    // One "|" item anywhere makes the whole section the line form, so this is settled before any
    // item is read as a screen item.
    for (const auto& item : section.items)
      if (item.keyword == "|") return lines_->Import(section, diag);
    ScreenDefinition def;
    // Kept apart until all items are read: its default is the highest slot, and field lines may
    // follow the sequence line.
    std::optional<int> last_field;
    // The row or slot number with the line that first gave it, for the message about a second one.
    std::map<int, int> rows, slots;
    for (const auto& item : section.items) {
      ItemReader r(section, item, diag);
      if (item.keyword == "description") {
        def.description = r.Required("the screen description");
        if (def.description.size() > 25) r.Error("the description is longer than 25 characters");
      } else if (item.keyword == "system") {
        def.system_name = r.Required("the system name");
        // An empty name, written "", is accepted, as it is in Parse.
        if (!def.system_name.empty())
          if (auto p = NameProblem("system name", def.system_name, 8); !p.empty()) r.Error(p);
        def.system_description = r.Next().value_or("");
        if (def.system_description.size() > 25)
          r.Error("the system description is longer than 25 characters");
      } else if (item.keyword == "sequence") {
        def.auto_sequence = static_cast<int>(r.Number("auto", 0, 1, 1));
        def.order = r.Flag("order", "TL", 'T');
        // Has tells a missing last-field from last-field=0; Number alone would give 0 for both.
        if (r.Has("last-field")) last_field = static_cast<int>(r.Number("last-field", 0, 32767, 0));
      } else if (item.keyword == "row") {
        // A number out of range comes back as the nearest allowed one, which keeps the index below
        // within the array. Row 0 is reported and then counts as row 1, so a real row 1 after it
        // is reported as given twice.
        const int row =
            static_cast<int>(r.NumberValue(r.Required("the row"), "row", 1, kScreenLines));
        if (auto [it, fresh] = rows.emplace(row, item.line); !fresh)
          r.Error("row " + std::to_string(row) + " is given twice (first on line " +
                  std::to_string(it->second) + ")");
        const std::string text = r.Next().value_or("");
        if (text.size() > static_cast<size_t>(kLineWidth))
          r.Error("a screen row has at most 80 characters");
        // The text line itself cannot contain a line end, but the escapes \x0A and \x0D can bring
        // one in.
        if (text.find_first_of("\r\n") != std::string::npos)
          r.Error("a screen row holds no line end");
        def.lines[static_cast<size_t>(row)] = ScreenLine(text);
      } else if (item.keyword == "field") {
        const int slot =
            static_cast<int>(r.NumberValue(r.Required("the slot number"), "slot", 1, kMaxSlots));
        if (auto [it, fresh] = slots.emplace(slot, item.line); !fresh)
          r.Error("slot " + std::to_string(slot) + " is given twice (first on line " +
                  std::to_string(it->second) + ")");
        FieldSlot f;
        // Number and Named fall back quietly when a value is missing, so the required ones are
        // checked by name first. The fallbacks below only let the reading go on.
        for (const char* needed : {"row", "column", "width", "record", "type"})
          if (!r.Has(needed)) r.Error(std::string("a field needs ") + needed + "=");
        f.row = static_cast<int>(r.Number("row", 1, kScreenLines, 1));
        f.column = static_cast<int>(r.Number("column", 1, kLineWidth, 1));
        f.display_width = static_cast<int>(r.Number("width", 1, kLineWidth, 1));
        f.record = static_cast<int>(r.Number("record", 2, 32767, 2));
        f.type = r.Named("type").value_or("AN");
        if (!IsFieldType(f.type))
          r.Error("type '" + f.type + "' is not one of AN NA AO NU DA CA MO LG");
        f.colour1 = r.Flag("colour1", "YN", 'N');
        f.colour2 = r.Flag("colour2", "YN", 'N');
        f.decimals_or_rows = static_cast<int>(r.Number("decimals", 0, 255, 0));
        def.slots[static_cast<size_t>(slot)] = f;
      } else if (item.keyword == "box" || item.keyword == "area") {
        const bool box = item.keyword == "box";
        // A reference, so that the increment below counts in the definition itself, for whichever
        // of the two this item is.
        int& count = box ? def.box_count : def.area_count;
        if (count >= (box ? kMaxBoxes : kMaxAreas)) {
          r.Error("at most 100 of them");
        } else {
          const int left = static_cast<int>(r.Number("left", 1, kLineWidth, 1));
          // The left edge is the lower limit for the right one, as top is for bottom: left=10
          // right=5 is reported as out of range and right becomes 10.
          const int right = static_cast<int>(r.Number("right", left, kLineWidth, left));
          const int top = static_cast<int>(r.Number("top", 1, kScreenLines, 1));
          const int bottom = static_cast<int>(r.Number("bottom", top, kScreenLines, top));
          for (const char* needed : {"left", "right", "top", "bottom"})
            if (!r.Has(needed))
              r.Error(std::string("a ") + item.keyword + " needs " + needed + "=");
          // Counted before storing, because entries start at 1: the first box goes to element 1.
          ++count;
          if (box) {
            def.boxes[static_cast<size_t>(count)] = {left, right, top, bottom,
                                                     static_cast<int>(r.Number("style", 0, 1, 0))};
          } else {
            if (!r.Has("attribute")) r.Error("an area needs attribute=");
            def.areas[static_cast<size_t>(count)] = {
                left, right, top, bottom, static_cast<int>(r.Number("attribute", 0, 255, 0))};
          }
        }
      } else {
        r.Error("unknown item '" + item.keyword + "' in a screen");
        // Skips Finish, so that an unknown item gives one message and not another for each of its
        // values.
        continue;
      }
      // Has to come after every read of this item: what has not been taken by now is reported as
      // unknown.
      r.Finish();
    }
    // The count is not part of the text form; it is worked out from the slots before formatting.
    def.field_count = def.CountFields();
    def.last_field_number = last_field.value_or(HighestSlot(def));
    FileContent content;
    content.bytes = FormatScreenFile(def);
    return content;
  }

 private:
  // The highest slot in use, or 0 when none is. Export leaves out a last-field equal to it and
  // Import fills it in again, so both must use this same rule.
  static int HighestSlot(const ScreenDefinition& def) {
    for (int s = kMaxSlots; s >= 1; --s)
      if (def.slots[static_cast<size_t>(s)].InUse()) return s;
    return 0;
  }
  std::unique_ptr<FileKind> lines_;
};

}  // namespace

// The class is local to this file, so other code gets a screen kind only through here.
std::unique_ptr<FileKind> MakeScreenKind() {
  return std::make_unique<ScreenKind>();
}

}  // namespace morvan::designtext
