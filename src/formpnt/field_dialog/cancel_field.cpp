/*
 * Removes the field under the cursor once the user has confirmed it by name. The record, the text
 * on the line and the slot are cleared together.
 */
#include "formpnt/field_dialog/cancel_field.h"

#include "formpnt/commands/command_prompts.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/placeholder.h"
#include "toolkit/colours.h"

namespace morvan::formpnt {

void CancelField(FormpntState& state) {
  Context& ctx = state.ctx;
  const int slot = state.def.SlotAt(state.row, state.col);
  // Slots count from 1, so 0 means that no field lies here.
  if (slot == 0) {
    ctx.console.Beep();
    return;
  }
  NormalColour(ctx);
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
  FieldSlot& f = state.def.slots[static_cast<size_t>(slot)];
  const FieldRecord record = state.field_file.Read(f.record);
  if (AskOrEscape(ctx, "Please confirm cancellation of field " + record.name, "NNY") == "Y") {
    // The slot is emptied last, because the release and the blanking still read its record number,
    // position and width.
    state.field_file.Release(f.record);
    state.def.modified = true;
    BlankInLine(state.def, f.row, f.column, f.display_width);
    f = FieldSlot{};
    state.def.field_count = state.def.CountFields();
  }
  Redisplay(state);
}

}  // namespace morvan::formpnt
