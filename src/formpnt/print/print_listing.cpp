/*
 * Turns a screen definition, its key settings and its field records into finished lines of text,
 * without printing them or keeping any state. Each function works from its arguments alone, so the
 * caller decides the order and the paging. Markers are looked up in ScreenKeys through one helper,
 * so the translated lines and the legend show the same graphics character. The coordinate and
 * field lines are put together from padded parts of fixed width, which is what keeps their columns
 * aligned.
 */
#include "formpnt/print/print_listing.h"

#include <algorithm>

#include "formpnt/commands/box_commands.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

// A negative count gives an empty string. Without the limit the cast to size_t would turn it into
// a huge length, as could happen in a heading for a narrow width.
std::string Blanks(int n) {
  return std::string(static_cast<size_t>(std::max(n, 0)), ' ');
}

std::string Number(int value, int width) {
  return PadLeft(std::to_string(value), width, ' ');
}

// The first character of a SCREEN.KYS item, or NUL when it is empty (no
// screen character is NUL, so an empty item matches nothing).
char ItemChar(const ScreenKeys& keys, ScreenKey item) {
  const std::string& s = keys.Item(item);
  return s.empty() ? '\0' : s[0];
}

// A one-character flag of a record; a NUL (a damaged record) prints as a blank.
std::string Flag(char c) {
  return std::string(1, c == '\0' ? ' ' : c);
}

std::string Coordinates(int top, int left, int bottom, int right) {
  return "Top:" + Number(top, 5) + "Left:" + Number(left, 5) + "Bottom:" + Number(bottom, 5) +
         "Right:" + Number(right, 5);
}

}  // namespace

std::vector<std::string> PrintHeading(const std::string& date, const std::string& time, int page,
                                      int width, const ScreenDefinition& def,
                                      const std::string& screen_name) {
  const std::string date_text = "Date:" + date;
  const std::string time_text = "Time:" + time;
  const std::string number = Number(page, 3);
  // At width 80 a date of 8 characters makes a date text of 13, so 80 - 1 - 13 - 4 = 62 blanks
  // follow and "Page" ends in column 79. The time line subtracts the length of the page number in
  // the same way.
  return {
      date_text + Blanks(width - 1 - static_cast<int>(date_text.size()) - 4) + "Page",
      time_text + Blanks(width - 1 - static_cast<int>(time_text.size() + number.size())) + number,
      Blanks((width - 22) / 2) + "SCREEN DEFINITION PRINT",
      "",
      "System: " + def.system_name + " " + def.system_description,
      "Screen: " + screen_name + " " + def.description,
      "",
  };
}

std::vector<std::string> Ruler(int width) {
  std::string digits;
  while (static_cast<int>(digits.size()) < width) digits += "1234567890";
  // The digits grow ten at a time and are cut back here: width 25 grows to 30 and ends as 25. A
  // negative width gives no digits.
  digits.resize(static_cast<size_t>(std::max(width, 0)));
  // Only the length of this string is used, with a negative width already brought to 0.
  const std::string dashes = Blanks(width);
  return {std::string(dashes.size(), '-'), digits, std::string(dashes.size(), '-')};
}

std::string TranslatedLine(const std::string& line, const ScreenKeys& keys) {
  struct Mark {
    ScreenKey item;
    char shown;
  };
  // The search stops at the first match, so when two items are set to the same character the
  // earlier entry decides what is shown.
  static constexpr Mark kMarks[] = {
      {ScreenKey::kInverseOn, '<'},          {ScreenKey::kInverseOff, '>'},
      {ScreenKey::kUnderlineOn, '['},        {ScreenKey::kUnderlineOff, ']'},
      {ScreenKey::kFieldStart, 'F'},         {ScreenKey::kFieldFill, '+'},
      {ScreenKey::kDashPlaceholder, '-'},    {ScreenKey::kDecimalPoint, '.'},
      {ScreenKey::kClearToEndOfScreen, '@'}, {ScreenKey::kClearToEndOfLine, '*'}};
  const char graphics = ItemChar(keys, ScreenKey::kGraphicsCharacter);
  std::string out;
  for (char c : line) {
    char shown = c;
    bool marked = false;
    for (const Mark& m : kMarks) {
      // The NUL test keeps a NUL in the line from matching the first item that is empty, since
      // ItemChar returns NUL for those.
      if (c != '\0' && c == ItemChar(keys, m.item)) {
        shown = m.shown;
        marked = true;
        break;
      }
    }
    // As a plain char may be signed, codes above 127 could be negative and miss the range below.
    // The range takes in 179 to 218, the line-drawing characters of the DOS code page, and a
    // character already marked keeps its mark.
    const unsigned char u = static_cast<unsigned char>(c);
    if (!marked && u > 178 && u < 219 && graphics != '\0') shown = graphics;
    out.push_back(shown);
  }
  // Trimming comes after the translation, so a marker at the end of a line counts as text and
  // stays.
  const size_t end = out.find_last_not_of(' ');
  return end == std::string::npos ? " " : out.substr(0, end + 1);
}

std::vector<std::string> Legend(const ScreenDefinition& def, const ScreenKeys& keys) {
  std::vector<std::string> lines = {"@ indicates clear to end of screen",
                                    "* indicates clear to end of line",
                                    std::string(1, ItemChar(keys, ScreenKey::kGraphicsCharacter)) +
                                        " indicates a graphics character"};
  const char page_marker = ItemChar(keys, ScreenKey::kPageDisplayMarker);
  std::string page_lines;
  for (int r = 1; r <= kScreenLines; ++r)
    if (page_marker != '\0' &&
        def.lines[static_cast<size_t>(r)].find(page_marker) != std::string::npos)
      page_lines.append(1, ' ').append(std::to_string(r));
  if (!page_lines.empty())
    lines.push_back("Lines" + page_lines + " will be used for a page display");
  lines.push_back("Text between '<>' will be printed in reverse video");
  lines.push_back("Text between '[]' will be underlined");
  lines.push_back("Fields are represented by an 'F' and a '+' for each character");
  return lines;
}

// Only the value 1 counts as on, and any order other than 'L' prints as top to bottom.
std::string AutoSequenceLine(const ScreenDefinition& def) {
  if (def.auto_sequence != 1) return "Auto sequence is OFF";
  return std::string("Auto sequence is ON - ") +
         (def.order == 'L' ? "Left to right/Top to bottom" : "Top to bottom/Left to right");
}

std::string BoxLine(const BoxEntry& box) {
  return Coordinates(box.top, box.left, box.bottom, box.right) +
         (box.style == 1 ? "Double" : "Single");
}

std::string AreaLine(const ColourArea& area) {
  // Attribute 158 splits into background 9 and foreground 158 - 144 = 14. The background then
  // becomes 1 and the foreground 6 with intensity "I". The foreground has to be worked out before
  // the background is reduced.
  int background = area.attribute / 16;
  int foreground = area.attribute - 16 * background;
  if (background >= 8 && background <= 15) background -= 8;  // the blink bit
  std::string intensity = "N";
  if (foreground > 7) {
    intensity = "I";
    foreground -= 8;
  }
  return Coordinates(area.top, area.left, area.bottom, area.right) +
         "Foreground: " + ForegroundName(foreground) + "/" + intensity + " " +
         "Background: " + BackgroundName(background);
}

// The width sets only the dashes and the centring. The column headings are fixed text and have to
// be kept in step with the widths in FieldLine.
std::vector<std::string> FieldTableHeading(int width) {
  const std::string dashes(static_cast<size_t>(std::max(width, 0)), '-');
  return {Blanks((width - 16) / 2) + "FIELD DEFINITIONS", dashes,
          "Field Name  From File  Description               Type Wid Dcp Seqn no. R.Just   "
          "Array           Edit  Clr1 Clr2 Row Col",
          dashes};
}

std::string FieldLine(const FieldRecord& record, const FieldSlot& slot, int slot_number,
                      bool auto_sequence) {
  const bool numeric = record.type == "NU", memo = record.type == "MO";
  std::string line = PadRight(record.name, 12, ' ');
  line += PadRight(record.source_file, 11, ' ');
  line += PadRight(record.description, 27, ' ');
  line += PadRight(record.type, 2, ' ') + "  ";
  line += Number(record.width, 3);
  // A memo field shows its width and rows together, such as " 40/5   " for 40 by 5, and a numeric
  // one its width and decimals. Each case fills the same number of columns, so what follows stays
  // in place.
  line += memo ? "/" : " ";
  if (numeric)
    line += Number(record.decimals_or_rows, 3) + " ";
  else if (memo)
    line += PadRight(std::to_string(record.decimals_or_rows), 4, ' ');
  else
    line += Blanks(4);
  // Six blanks take the place of the four-digit number and its two blanks when the sequence is
  // automatic.
  line += auto_sequence ? Blanks(6) : Number(slot_number, 4) + "  ";
  // A numeric field shows "Y" whatever its record says, but the fill character is printed only
  // when the record itself holds 'Y'.
  const bool right_justified = record.right_justify == 'Y';
  line += Blanks(4) + (numeric ? "Y" : Flag(record.right_justify));
  line += right_justified ? PadRight("/" + Flag(record.fill), 7, ' ') : Blanks(7);
  // An array field shows a fixed element as " (3)", or the name of the element field when the
  // element is not above 0.
  std::string array;
  if (record.array == 'Y')
    array =
        " (" + (record.element > 0 ? std::to_string(record.element) : record.element_field) + ")";
  line += Flag(record.array) + PadRight(array, 16, ' ');
  line += Flag(record.edit) + Blanks(6);
  line += Flag(record.colour1) + Blanks(3);
  line += Flag(record.colour2) + Blanks(3);
  // Row and column are printed one lower than the slot holds them: a slot at 5, 10 prints as 4 and
  // 9.
  line += Number(slot.row - 1, 3);
  line.append(1, ' ').append(Number(slot.column - 1, 3));
  return line;
}

}  // namespace morvan::formpnt
