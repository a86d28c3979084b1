/*
 * Renumbers the field slots by sending row, column and record through a work file and merging them
 * with a copy of the old slots.
 */
#include "formpnt/files/renumber_file.h"

#include "designs/renumber_file.h"
#include "toolkit/context.h"

namespace morvan::formpnt {

void RenumberThroughWorkFile(Context& ctx, ScreenDefinition& def, int start, int increment) {
  const std::string name = ctx.DataFile(kRenumberWorkFileName);
  const auto old_slots = def.slots;
  struct Cleanup {
    Context& ctx;
    // The guard stands before the write, so a failed write or read also deletes the file.
    const std::string& name;
    ~Cleanup() { ctx.files.Delete(name); }
  } cleanup{ctx, name};
  try {
    ctx.files.WriteWholeFile(name, FormatWorkFile(def));
    const WorkFileEntries entries = ParseWorkFile(ctx.files.ReadWholeFile(name));
    for (auto& slot : def.slots) slot = FieldSlot{};
    int next = start;
    for (int s = 1; s <= kMaxSlots; ++s) {
      // Entries count from 0 and slots from 1.
      const WorkFileEntry& e = entries[static_cast<size_t>(s - 1)];
      if (e.row == 0) continue;
      if (next >= 1 && next <= kMaxSlots && e.row >= 1 && e.row <= kScreenLines && e.column >= 1 &&
          e.column <= kLineWidth && e.record > 1) {
        FieldSlot f = old_slots[static_cast<size_t>(s)];
        f.row = e.row;
        f.column = e.column;
        f.record = e.record;
        def.slots[static_cast<size_t>(next)] = f;
      }
      // The number advances even when an entry is refused, which leaves a gap instead of shifting
      // later fields.
      next += increment;
    }
  } catch (...) {
    def.slots = old_slots;
    throw;
  }
  def.field_count = def.CountFields();
}

}  // namespace morvan::formpnt
