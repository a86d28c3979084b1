#pragma once
// The in-memory model of one screen definition: 23 lines of 80 characters,
// the field slot table (slot number = sequence number), the line boxes and
// the coloured areas. Tables are 1-based as the screen files number them;
// index 0 of each array is never used.

#include <array>
#include <string>

namespace morvan {

inline constexpr int kScreenLines = 23;
inline constexpr int kLineWidth = 80;
inline constexpr int kMaxSlots = 100;
inline constexpr int kMaxBoxes = 100;
inline constexpr int kMaxAreas = 100;

struct FieldSlot {
  int row = 0;  // 1..23, 0 = free
  int column = 0;
  int display_width = 0;
  std::string type;  // AN NA AO NU DA CA MO LG
  char colour1 = 'N';
  char colour2 = 'N';
  int decimals_or_rows = 0;  // decimals for NU, screen rows for MO
  int record = 0;            // record of the field in the .FD file

  bool InUse() const { return row != 0; }
  bool operator==(const FieldSlot&) const = default;
};

struct BoxEntry {
  int left = 0;  // 0 = free
  int right = 0;
  int top = 0;
  int bottom = 0;
  int style = 0;  // 0 single line, 1 double line

  bool InUse() const { return left != 0; }
  bool operator==(const BoxEntry&) const = default;
};

struct ColourArea {
  int left = 0;  // 0 = free
  int right = 0;
  int top = 0;
  int bottom = 0;
  int attribute = 0;  // background * 16 + foreground, + 8 for intense

  bool InUse() const { return left != 0; }
  bool operator==(const ColourArea&) const = default;
};

struct ScreenDefinition {
  std::string description;                          // up to 25 characters
  std::array<std::string, kScreenLines + 1> lines;  // lines[1..23], 80 characters each
  std::string system_name;
  std::string system_description;
  int auto_sequence = 1;  // 1 = sequence numbers follow the screen position
  char order = 'T';       // T top-to-bottom then left-to-right; L the other way
  int field_count = 0;
  int last_field_number = 0;
  int box_count = 0;
  int area_count = 0;
  bool modified = false;
  std::array<FieldSlot, kMaxSlots + 1> slots;
  std::array<BoxEntry, kMaxBoxes + 1> boxes;
  std::array<ColourArea, kMaxAreas + 1> areas;

  ScreenDefinition();  // a new screen: blank lines, empty tables, auto-sequence T

  // Character at row 1..23, column 1..80 (a space outside).
  char At(int row, int column) const;
  void Put(int row, int column, char c);  // ignored outside the screen

  // The slot of the field that starts at row, column; 0 when none.
  int SlotAt(int row, int column) const;
  // The lowest free slot; 0 when all 100 are taken.
  int LowestFreeSlot() const;
  int CountFields() const;

  bool operator==(const ScreenDefinition&) const = default;
};

// A text cut or padded with spaces to exactly 80 characters.
std::string ScreenLine(const std::string& text);

}  // namespace morvan
