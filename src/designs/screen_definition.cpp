/*
 * Gives bounds-checked access to the screen characters and searches the slot table. Rows index the
 * lines directly while columns are shifted by one, so column 1 is character 0. Searches run
 * upwards from slot 1 and return 0 for no result, which is why index 0 stays unused.
 */
#include "designs/screen_definition.h"

namespace morvan {

ScreenDefinition::ScreenDefinition() {
  lines[0].clear();
  for (int r = 1; r <= kScreenLines; ++r)
    lines[static_cast<size_t>(r)] = std::string(kLineWidth, ' ');
}

char ScreenDefinition::At(int row, int column) const {
  if (row < 1 || row > kScreenLines || column < 1 || column > kLineWidth) return ' ';
  // Relies on the line holding 80 characters; ScreenLine brings a text to that length.
  return lines[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
}

void ScreenDefinition::Put(int row, int column, char c) {
  if (row < 1 || row > kScreenLines || column < 1 || column > kLineWidth) return;
  lines[static_cast<size_t>(row)][static_cast<size_t>(column - 1)] = c;
}

int ScreenDefinition::SlotAt(int row, int column) const {
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = slots[static_cast<size_t>(s)];
    // Without InUse, a search for 0, 0 would match a free slot.
    if (f.InUse() && f.row == row && f.column == column) return s;
  }
  return 0;
}

int ScreenDefinition::LowestFreeSlot() const {
  for (int s = 1; s <= kMaxSlots; ++s)
    if (!slots[static_cast<size_t>(s)].InUse()) return s;
  return 0;
}

int ScreenDefinition::CountFields() const {
  int n = 0;
  for (int s = 1; s <= kMaxSlots; ++s)
    if (slots[static_cast<size_t>(s)].InUse()) ++n;
  return n;
}

std::string ScreenLine(const std::string& text) {
  std::string line = text.substr(0, kLineWidth);
  line.resize(kLineWidth, ' ');
  return line;
}

}  // namespace morvan
