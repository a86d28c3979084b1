/*
 * Writes the positions of the field slots as text lines and reads such lines back as triples. Both
 * directions go through the slots in order without storing a slot number, so a free slot must
 * still take up its line.
 */
#include "designs/renumber_file.h"

#include "designs/file_numbers.h"
#include "platform/text_input.h"

namespace morvan {

std::string FormatWorkFile(const ScreenDefinition& def) {
  std::string out;
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    out += f.InUse() ? std::to_string(f.row) + "," + std::to_string(f.column) + "," +
                           std::to_string(f.record)
                     : "0,0,0";
    out += "\r\n";
  }
  return out;
}

WorkFileEntries ParseWorkFile(std::string_view bytes) {
  WorkFileEntries entries;
  platform::TextInput in(bytes);
  for (WorkFileEntry& e : entries) {
    e.row = FileNumber(in.Item());
    e.column = FileNumber(in.Item());
    e.record = FileNumber(in.Item());
  }
  return entries;
}

}  // namespace morvan
