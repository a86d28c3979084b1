/*
 * Writes a screen definition as text and rebuilds one from text that may be damaged.
 * ParseScreenFile runs ReadOnce over the bytes; when the field lines turn out fewer than the
 * header says, it starts again from the first byte with the number of complete ones as the limit.
 * StoreField and ValidRectangle decide which entries reach the tables. Both directions count the
 * entries in the tables and do not rely on the definition's own count fields.
 */
#include "designs/screen_file.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/run_time_error.h"
#include "platform/text_input.h"

namespace morvan {
namespace {

constexpr size_t kDescriptionWidth = 25;
// A damaged system name is kept whole (never cut into another valid name);
// the name check refuses it when it is used.
constexpr size_t kSystemNameLimit = 80;

// Quotes inside the text are dropped, because one would end the quoted item early: a\"b is written
// as \"ab\".
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text)
    if (c != '"') q.push_back(c);
  return q + "\"";
}

// A NUL flag is written as N, so no NUL byte gets into the text file.
std::string Flag(char c) {
  return Quoted(std::string(1, c == '\0' ? 'N' : c));
}

bool Between(int v, int low, int high) {
  return v >= low && v <= high;
}

bool IsEndOfFile(const platform::RunTimeError& e) {
  return e.number() == platform::kInputPastEnd;
}

// kFewerFieldLines tells the caller to read again with a limit; the definition filled so far is
// then incomplete.
enum class Pass { kDone, kFewerFieldLines };

struct Reader {
  platform::TextInput text;
  std::string Line() { return text.Line(); }
  std::string Item() { return text.Item(); }
  template <size_t N>
  std::array<std::string, N> Items() {
    std::array<std::string, N> items;
    for (auto& item : items) item = Item();
    return items;
  }
};

// Takes the ten items of one field line: slot number, row, column, the item that must be empty,
// width, record, type, two colours, and decimals or rows. A line with values out of range leaves
// the table unchanged.
void StoreField(ScreenDefinition& def, int slot, const std::array<std::string, 10>& it) {
  FieldSlot f;
  f.row = FileNumber(it[1]);
  f.column = FileNumber(it[2]);
  f.display_width = FileNumber(it[4]);
  f.record = FileNumber(it[5]);
  f.type = it[6].substr(0, 2);
  f.colour1 = it[7].empty() ? 'N' : it[7][0];
  f.colour2 = it[8].empty() ? 'N' : it[8][0];
  f.decimals_or_rows = FileNumber(it[9]);
  // Record 1 is the header of the .FD file: a field can never live there.
  if (!Between(f.row, 1, kScreenLines) || !Between(f.column, 1, kLineWidth) || f.record < 2) return;
  // The first line for a slot wins and a later duplicate is dropped. Slot 0, which LowestFreeSlot
  // gives for a full table, is refused here too.
  if (!Between(slot, 1, kMaxSlots) || def.slots[static_cast<size_t>(slot)].InUse()) return;
  def.slots[static_cast<size_t>(slot)] = f;
}

bool ValidRectangle(int left, int right, int top, int bottom) {
  // Testing right from left upwards and bottom from top upwards refuses reversed rectangles; one
  // that is a single cell passes.
  return Between(left, 1, kLineWidth) && Between(right, left, kLineWidth) &&
         Between(top, 1, kScreenLines) && Between(bottom, top, kScreenLines);
}

// One reading of the file with at most field_lines field lines. complete
// receives the number of complete field lines read.
Pass ReadOnce(Reader& in, ScreenDefinition& def, int field_lines_limit, int& complete) {
  // Starts from a blank definition, so the second reading keeps nothing that the first one stored.
  def = ScreenDefinition();
  def.description = in.Line().substr(0, kDescriptionWidth);
  for (int r = 1; r <= kScreenLines; ++r) {
    def.lines[static_cast<size_t>(r)] = ScreenLine(in.Line());
    in.Line();  // the empty line after each screen line
  }
  def.system_name = in.Line().substr(0, kSystemNameLimit);
  def.system_description = in.Line().substr(0, kDescriptionWidth);

  auto header = in.Items<5>();
  def.auto_sequence = FileNumber(header[0]) == 1 ? 1 : 0;
  def.order = header[1] == "L" ? 'L' : 'T';
  // A negative count is taken as no lines.
  int field_lines = std::max(FileNumber(header[2]), 0);
  def.last_field_number = FileNumber(header[3]);
  int box_lines = std::max(FileNumber(header[4]), 0);
  // A limit of -1 means none. On the second reading the limit cuts the header's count, so what
  // follows the last complete field line is read as boxes.
  if (field_lines_limit >= 0) field_lines = std::min(field_lines, field_lines_limit);

  complete = 0;
  for (int n = 0; n < field_lines; ++n) {
    std::array<std::string, 10> items;
    try {
      // An end of file partway through the ten items throws before complete is raised, so a
      // partial line is not counted.
      items = in.Items<10>();
    } catch (const platform::RunTimeError& e) {
      if (!IsEndOfFile(e)) throw;
      return Pass::kFewerFieldLines;
    }
    if (!items[3].empty()) return Pass::kFewerFieldLines;
    // Counts lines read, not fields stored: a line that StoreField skips must still be passed over
    // in the second reading.
    ++complete;
    // With auto-sequence the number in the file is ignored and fields fill the slots in file
    // order, so a skipped line leaves no gap. Otherwise the line's own number is the slot.
    int slot = def.auto_sequence == 1 ? def.LowestFreeSlot() : FileNumber(items[0]);
    StoreField(def, slot, items);
  }

  int stored = 0;
  try {
    for (int n = 0; n < box_lines; ++n) {
      auto it = in.Items<5>();
      BoxEntry b{FileNumber(it[0]), FileNumber(it[1]), FileNumber(it[2]), FileNumber(it[3]),
                 FileNumber(it[4])};
      // Entries past the hundredth or with bad values are still read, which keeps the input in
      // step for the lines after them.
      if (stored < kMaxBoxes && ValidRectangle(b.left, b.right, b.top, b.bottom) &&
          Between(b.style, 0, 1))
        def.boxes[static_cast<size_t>(++stored)] = b;
    }
  } catch (const platform::RunTimeError& e) {
    // An end of file keeps the boxes stored so far; other errors go on to the caller.
    if (!IsEndOfFile(e)) throw;
  }

  stored = 0;
  try {
    // The count is read inside the try block, so a file that ends before it gives no areas instead
    // of an error.
    int area_lines = std::max(FileNumber(in.Item()), 0);
    for (int n = 0; n < area_lines; ++n) {
      auto it = in.Items<5>();
      ColourArea a{FileNumber(it[0]), FileNumber(it[1]), FileNumber(it[2]), FileNumber(it[3]),
                   FileNumber(it[4])};
      if (stored < kMaxAreas && ValidRectangle(a.left, a.right, a.top, a.bottom) &&
          Between(a.attribute, 0, 255))
        def.areas[static_cast<size_t>(++stored)] = a;
    }
  } catch (const platform::RunTimeError& e) {
    if (!IsEndOfFile(e)) throw;
  }
  return Pass::kDone;
}

int CountBoxes(const ScreenDefinition& def) {
  // Starts at index 1, as index 0 is not an entry.
  return static_cast<int>(std::count_if(def.boxes.begin() + 1, def.boxes.end(),
                                        [](const BoxEntry& b) { return b.InUse(); }));
}

int CountAreas(const ScreenDefinition& def) {
  return static_cast<int>(std::count_if(def.areas.begin() + 1, def.areas.end(),
                                        [](const ColourArea& a) { return a.InUse(); }));
}

}  // namespace

std::string FormatScreenFile(const ScreenDefinition& def) {
  const std::string crlf = "\r\n";
  std::string out = def.description + crlf;
  for (int r = 1; r <= kScreenLines; ++r)
    out += ScreenLine(def.lines[static_cast<size_t>(r)]) + crlf + crlf;
  out += def.system_name + crlf;
  out += def.system_description + crlf;
  // The field and box counts must equal the number of lines written below, since the reader uses
  // them to find where the next section starts.
  out += std::to_string(def.auto_sequence) + "," + Quoted(std::string(1, def.order)) + "," +
         std::to_string(def.CountFields()) + "," + std::to_string(def.last_field_number) + "," +
         std::to_string(CountBoxes(def)) + crlf;
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (!f.InUse()) continue;
    // The fourth item is written as an empty string; ReadOnce takes anything else there as the end
    // of the field lines.
    out += std::to_string(s) + "," + std::to_string(f.row) + "," + std::to_string(f.column) +
           ",\"\"," + std::to_string(f.display_width) + "," + std::to_string(f.record) + "," +
           Quoted(f.type) + "," + Flag(f.colour1) + "," + Flag(f.colour2) + "," +
           std::to_string(f.decimals_or_rows) + crlf;
  }
  for (int i = 1; i <= kMaxBoxes; ++i) {
    const BoxEntry& b = def.boxes[static_cast<size_t>(i)];
    if (!b.InUse()) continue;
    out += std::to_string(b.left) + "," + std::to_string(b.right) + "," + std::to_string(b.top) +
           "," + std::to_string(b.bottom) + "," + std::to_string(b.style) + crlf;
  }
  out += std::to_string(CountAreas(def)) + crlf;
  for (int i = 1; i <= kMaxAreas; ++i) {
    const ColourArea& a = def.areas[static_cast<size_t>(i)];
    if (!a.InUse()) continue;
    out += std::to_string(a.left) + "," + std::to_string(a.right) + "," + std::to_string(a.top) +
           "," + std::to_string(a.bottom) + "," + std::to_string(a.attribute) + crlf;
  }
  return out;
}

ScreenDefinition ParseScreenFile(std::string_view bytes) {
  ScreenDefinition def;
  Reader in{platform::TextInput(bytes)};
  int complete = 0;
  // Example: the header says 5 fields and the third line has text in its fourth item. complete is
  // then 2, and the second reading takes two field lines and reads on from the third line as
  // boxes.
  if (ReadOnce(in, def, -1, complete) == Pass::kFewerFieldLines) {
    Reader again{platform::TextInput(bytes)};
    int unused = 0;
    ReadOnce(again, def, complete, unused);
  }
  // Counted after the last reading, so skipped lines are left out even when the header's count
  // included them.
  def.field_count = def.CountFields();
  def.box_count = CountBoxes(def);
  def.area_count = CountAreas(def);
  def.modified = false;
  return def;
}

}  // namespace morvan
