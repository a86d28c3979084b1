/*
 * Switches automatic field numbering on or off and renumbers the fields by hand. The two exclude
 * each other: SequenceRenumberCommand refuses to run while the auto_sequence flag is 1. It
 * collects a start and an increment that keep the last slot within 100, then RenumberSlots moves
 * the slots and brings the records into line with them.
 */
#include "formpnt/commands/sequence_commands.h"

#include "formpnt/commands/command_prompts.h"
#include "formpnt/files/renumber_file.h"
#include "formpnt/painter/painter_display.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {

void ToggleAutoSequenceCommand(FormpntState& state) {
  ScreenDefinition& def = state.def;
  if (def.auto_sequence == 1) {
    def.auto_sequence = 0;
    def.modified = true;
    ShowStatus(state);
    return;
  }
  const std::string text = "COMMAND: Auto-sequence on. Which order?";
  ClearCommandLines(state, 23);
  ShowCommandText(state, 23, 1, text);
  for (;;) {
    std::string order;
    // A false return means the question was cancelled; the flag and the order stay as they were
    // and only the redisplay follows.
    if (!EnterCommandValue(
            state, 23, static_cast<int>(text.size()) + 2, 1, FieldType::kName, "T",
            "Enter T for Top-Bottom-Left-Right or L for Left-Right-Top-Bottom sequence", order)) {
      break;
    }
    if (order != "T" && order != "L") {
      ShowCommandError(state, "ERROR - Reply must be T or L");
      continue;
    }
    def.order = order[0];
    def.auto_sequence = 1;
    def.modified = true;
    break;
  }
  Redisplay(state);
}

void RenumberSlots(FormpntState& state, int start, int increment) {
  ScreenDefinition& def = state.def;
  def.modified = true;
  // The moved slots keep their record numbers, so the loop below still finds each field's record.
  // Records stay at their places in the field file; only their contents change.
  RenumberThroughWorkFile(state.ctx, def, start, increment);
  for (int s = 1; s <= kMaxSlots; ++s) {
    FieldSlot& f = def.slots[static_cast<size_t>(s)];
    if (!f.InUse()) continue;
    FieldRecord record = state.field_file.Read(f.record);
    if (record.status != 1) continue;  // a damaged slot never claims a free record
    ShowRecordInSlot(record, f);
    record.sequence = s;
    state.field_file.Write(f.record, record);
  }
}

void SequenceRenumberCommand(FormpntState& state) {
  const int fields = state.def.CountFields();
  if (fields == 0) {
    ShowCommandError(state, "No fields to renumber");
    return;
  }
  if (state.def.auto_sequence == 1) {
    ShowCommandError(state, "Auto sequence is ON");
    return;
  }
  const std::string first = "COMMAND: Sequence renumber, enter start no: ";
  // The first text is 44 characters long, so the start is entered at column 45 and the increment
  // at column 68.
  const int start_at = static_cast<int>(first.size()) + 1;
  const int increment_at = start_at + 23;
  ClearCommandLines(state, 23);
  ShowCommandText(state, 23, 1, first + "         increment by:");
  int start = 1, increment = 1;
  // Cancelling at the increment goes back to the start question, and cancelling there leaves the
  // command. The last accepted values are offered again as defaults.
  for (bool asking_start = true;;) {
    if (asking_start) {
      if (!EnterCommandNumber(state, 23, start_at, 4, std::to_string(start),
                              "Enter starting sequence number, 1 to 100", start)) {
        Redisplay(state);
        return;
      }
      if (start < 1 || start > 100) {
        ShowCommandError(state, "ERROR-Reply must be in the range 1 to 100");
        start = 1;
        continue;
      }
      asking_start = false;
    }
    if (!EnterCommandNumber(state, 23, increment_at, 3, std::to_string(increment),
                            "Enter a number to increment the sequence number by, 1 to 99",
                            increment)) {
      asking_start = true;
      continue;
    }
    if (increment < 1 || increment > 99) {
      ShowCommandError(state, "ERROR-Reply must be in the range 1 to 99");
      increment = 1;
      continue;
    }
    // This is the slot of the last field. Ten fields from 1 by 11 end at 1 + 9 * 11 = 100 and
    // pass; by 12 they would end at 109. A refusal asks for the increment again, not the start.
    if (start + (fields - 1) * increment > 100) {
      ShowCommandError(state, "ERROR-Renumber will cause sequence number to exceed 100");
      continue;
    }
    break;
  }
  state.ctx.message.no_beep = 1;
  ShowMessageLines(state.ctx, "", "Sequence renumber in progress-please wait");
  RenumberSlots(state, start, increment);
  Redisplay(state);
}

}  // namespace morvan::formpnt
