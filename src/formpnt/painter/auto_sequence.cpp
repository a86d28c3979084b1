/*
 * Packs the used slots into 1, 2, 3, ... by screen position and brings the sequence numbers in the
 * field file into line.
 */
#include "formpnt/painter/auto_sequence.h"

#include <algorithm>
#include <vector>

namespace morvan::formpnt {

void SortSlotsByPosition(ScreenDefinition& def, FieldFile& file) {
  struct Placed {
    int slot;
    FieldSlot field;
  };
  // Holds copies, because the slot table is cleared before the fields are put back.
  std::vector<Placed> fields;
  for (int s = 1; s <= kMaxSlots; ++s)
    if (def.slots[static_cast<size_t>(s)].InUse())
      fields.push_back({s, def.slots[static_cast<size_t>(s)]});
  const bool by_row = def.order != 'L';
  // Being stable, the sort leaves fields at the same position in their former slot order.
  std::stable_sort(fields.begin(), fields.end(), [by_row](const Placed& a, const Placed& b) {
    const FieldSlot &x = a.field, &y = b.field;
    return by_row ? (x.row != y.row ? x.row < y.row : x.column < y.column)
                  : (x.column != y.column ? x.column < y.column : x.row < y.row);
  });
  for (auto& slot : def.slots) slot = FieldSlot{};
  int next = 1;
  for (const Placed& p : fields) {
    def.slots[static_cast<size_t>(next)] = p.field;
    // Fields already in order in slots 1, 3 and 4 go to 1, 2 and 3: the first record is left
    // alone, the other two get sequences 2 and 3.
    if (p.slot != next) {
      // Only a record in use is rewritten: a damaged slot never claims a free one.
      FieldRecord record = file.Read(p.field.record);
      if (record.status == 1) {
        record.sequence = next;
        file.Write(p.field.record, record);
      }
    }
    ++next;
  }
  def.field_count = def.CountFields();
}

}  // namespace morvan::formpnt
