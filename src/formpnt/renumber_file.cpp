/*
 * Gives the field slots new numbers by writing them to a work file, clearing the table and reading
 * the file back, with the used slots placed at start, start + increment and so on. The file
 * carries only row, column and record; the rest of each slot comes from a copy taken beforehand,
 * which also restores the table when a step throws.
 */
#include "formpnt/renumber_file.h"

#include "formpnt/formpnt_channels.h"
#include "designs/screen_file.h"

namespace morvan::formpnt {
namespace {

constexpr const char* kWorkFileName = "SCN.RN";

}  // namespace

std::string FormatWorkFile(const ScreenDefinition& def) {
  std::string out;
  // Empty slots are written too, so that entry s of the file belongs to slot s when it is read
  // back.
  for (int s = 1; s <= kMaxSlots; ++s) {
    const FieldSlot& f = def.slots[static_cast<size_t>(s)];
    out += f.InUse() ? std::to_string(f.row) + "," + std::to_string(f.column) + "," +
                           std::to_string(f.record)
                     : "0,0,0";
    out += "\r\n";
  }
  return out;
}

void RenumberThroughWorkFile(Context& ctx, ScreenDefinition& def, int start, int increment) {
  const std::string name = ctx.DataFile(kWorkFileName);
  const auto old_slots = def.slots;
  // Runs on success and on failure alike, and closes the channel before it deletes the file.
  struct Cleanup {
    Context& ctx;
    const std::string& name;
    ~Cleanup() {
      if (ctx.channels.IsOpen(kWorkFileChannel)) ctx.channels.Close(kWorkFileChannel);
      ctx.files.Delete(name);
    }
  } cleanup{ctx, name};
  try {
    ctx.files.WriteWholeFile(name, FormatWorkFile(def));
    for (auto& slot : def.slots) slot = FieldSlot{};
    ctx.channels.Open(kWorkFileChannel, name, platform::FileMode::kInput);
    int next = start;
    for (int s = 1; s <= kMaxSlots; ++s) {
      // All three items are read before an empty slot is skipped, or the next entry would start in
      // the wrong place.
      const int row = FileNumber(ctx.channels.InputItem(kWorkFileChannel));
      const int column = FileNumber(ctx.channels.InputItem(kWorkFileChannel));
      const int record = FileNumber(ctx.channels.InputItem(kWorkFileChannel));
      if (row == 0) continue;
      if (next >= 1 && next <= kMaxSlots && row >= 1 && row <= kScreenLines && column >= 1 &&
          column <= kLineWidth && record > 1) {
        FieldSlot f = old_slots[static_cast<size_t>(s)];
        f.row = row;
        f.column = column;
        f.record = record;
        def.slots[static_cast<size_t>(next)] = f;
      }
      // The number moves on for each used entry, even one that failed the range test above.
      next += increment;
    }
  } catch (...) {
    def.slots = old_slots;
    throw;
  }
  def.field_count = def.CountFields();
}

}  // namespace morvan::formpnt
