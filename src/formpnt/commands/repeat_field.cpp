/*
 * Copies the field under the cursor across or down the screen. RepeatFieldCommand collects the
 * answers in a RepeatPlan by stepping forward and back through the questions, then checks the
 * element numbers and the positions of all copies before PlaceCopies changes the definition or the
 * field file. CheckCopies and PlaceCopies both take their positions from CopyPosition, so what is
 * checked is what is placed. A plan's increments of 0 stand for no fixed sequence step and an
 * unchanged element number.
 */
#include "formpnt/commands/repeat_field.h"

#include <algorithm>

#include "formpnt/commands/command_prompts.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/placeholder.h"
#include "shell/exits.h"
#include "toolkit/dictionary.h"

namespace morvan::formpnt {
namespace {

// The largest element number a field record can hold.
constexpr int kMostElements = 255;

// A slot with no display width still counts as one column, so that copies across keep advancing.
int Width(const FieldSlot& f) {
  return std::max(f.display_width, 1);
}

// An array field with element number 0 is treated as an ordinary field: no array question and no
// check against the dictionary.
bool IsArrayElement(const FieldRecord& record) {
  return record.array == 'Y' && record.element > 0;
}

}  // namespace

// Positions are reckoned from the original, not from the previous copy. Down from row 10 with
// spacing 2, copies 1 and 2 go to rows 13 and 16; across from column 61 with width 4 and spacing
// 0, copy 4 goes to column 77.
void CopyPosition(const FieldSlot& field, const RepeatPlan& plan, int k, int& row, int& column) {
  row = field.row;
  column = field.column;
  if (plan.down)
    row += k * (plan.spacing + 1);
  else
    column += k * (Width(field) + plan.spacing);
}

std::string CheckCopies(const ScreenDefinition& def, const ScreenKeys& keys, int slot,
                        const RepeatPlan& plan) {
  const FieldSlot& field = def.slots[static_cast<size_t>(slot)];
  // The limits come before SpanHasProtected so that it is asked only about places on the screen.
  // Copies are not compared with each other: with a spacing of 0 or more they cannot overlap.
  for (int k = 1; k <= plan.count; ++k) {
    int row = 0, column = 0;
    CopyPosition(field, plan, k, row, column);
    if (row > kScreenLines) return "Repeat function will exceed 23 lines";
    if (column + Width(field) - 1 > kLineWidth) return "Repeat function will exceed 80 columns";
    if (SpanHasProtected(def, keys, row, column, Width(field)))
      return "Repeat function will overwrite existing information";
  }
  return "";
}

int PlaceCopies(ScreenDefinition& def, FieldFile& file, const ScreenKeys& keys, int slot,
                const FieldRecord& record, const RepeatPlan& plan) {
  const FieldSlot field = def.slots[static_cast<size_t>(slot)];
  int sequence = slot;
  int placed = 0;
  for (int k = 1; k <= plan.count; ++k) {
    // Counted afresh for each copy, since the copies placed so far take up slots too.
    if (def.CountFields() + 1 > kMaxSlots) break;
    int target = 0;
    if (plan.sequence_increment > 0) {
      if (sequence + plan.sequence_increment > kMaxSlots) break;
      // The sequence moves on even if the slot turns out to be in use. From 5 with increment 3 the
      // targets are 8, 11 and 14; with 8 taken, copy 1 is left out and copies 2 and 3 keep the
      // places and element numbers they would have had.
      sequence += plan.sequence_increment;
      target = sequence;
      if (def.slots[static_cast<size_t>(target)].InUse()) continue;
    } else {
      target = def.LowestFreeSlot();
      if (target == 0) break;
    }
    FieldSlot copy = field;
    CopyPosition(field, plan, k, copy.row, copy.column);
    FieldRecord copied = record;
    copied.status = 1;
    copied.sequence = target;
    copied.element = record.element + k * plan.array_increment;
    copied.field_number = ++def.last_field_number;
    // Numbers go on from the last one given out in the definition, and a skipped copy uses none
    // up.
    copy.record = file.Allocate();
    file.Write(copy.record, copied);
    def.slots[static_cast<size_t>(target)] = copy;
    WriteIntoLine(def, copy.row, copy.column,
                  FieldPlaceholder(keys, copy.type, copy.display_width, copy.decimals_or_rows));
    // Must follow the filling of the slot, or the new copy would be missing from the count.
    def.field_count = def.CountFields();
    def.modified = true;
    ++placed;
  }
  return placed;
}

namespace {

// The declared number of elements of the field in the system's dictionary
// refuses the repeat: the message, or "".
std::string CheckDeclaredElements(FormpntState& state, const FieldRecord& record, int last) {
  // The declared limit applies only with the system dictionary open. A field that is not found, or
  // a lookup error once its message has been shown, goes on to the one-byte limit below: element 3
  // with 51 copies and increment 5 ends at 258 and is refused there.
  if (state.system_open) {
    FieldDefinition declared;
    const FieldMatch match =
        FindField(state.ctx, kSystemIndexChannel, record.name, record.source_file, declared);
    if (match == FieldMatch::kError) {
      ShowTrumErrorMessage(state.ctx);
    } else if (match != FieldMatch::kNotFound) {
      if (declared.max_elements < 1) return "Field is not declared as an array";
      if (last > declared.max_elements) return "Repeat will exceed the no. of elements declared";
    }
  }
  // The record keeps the element number in one byte.
  if (last > kMostElements) return "Repeat will exceed the no. of elements declared";
  return "";
}

// The error is written after the redisplay, so that it stands on the restored screen.
void EndWithMessage(FormpntState& state, const std::string& message) {
  Redisplay(state);
  ShowCommandError(state, message);
}

// The questions in the order they are asked. Escape leads back to the question asked before, and
// out of the command from the first; the two increments are asked only where they apply.
enum Step { kDirection, kSpacing, kCount, kSequenceIncrement, kArrayIncrement, kDone };

}  // namespace

void RepeatFieldCommand(FormpntState& state) {
  Context& ctx = state.ctx;
  const int slot = state.def.SlotAt(state.row, state.col);
  if (slot == 0) {
    ctx.console.Beep();
    return;
  }
  const FieldSlot& field = state.def.slots[static_cast<size_t>(slot)];
  if (field.type == "MO") {
    ShowCommandError(state, "Memo fields cannot be repeated");
    return;
  }
  FieldRecord record = state.field_file.Read(field.record);
  const bool auto_sequence = state.def.auto_sequence == 1;
  const bool element = IsArrayElement(record);
  const std::string command = "COMMAND: Repeat field, Across or Down";
  // The command text has 37 characters, so the direction is entered at column 39 and the spacing
  // text starts at 41.
  const int spacing_text_at = static_cast<int>(command.size()) + 4;
  const int increment_row = auto_sequence ? 23 : 24;

  RepeatPlan plan;
  std::string direction;
  ClearCommandLines(state, 22);
  ShowCommandText(state, 22, 1, command);
  // A break inside a case leaves only the switch, so a step that has not been changed is asked
  // again.
  for (Step step = kDirection; step != kDone;) {
    switch (step) {
      case kDirection: {
        const std::string help =
            "Enter A for across or D for down. " + CancelKeyName(state) + " will 'cancel command";
        if (!EnterCommandValue(state, 22, static_cast<int>(command.size()) + 2, 1, FieldType::kName,
                               direction, help, direction)) {
          Redisplay(state);
          return;
        }
        if (direction != "A" && direction != "D") {
          ShowCommandError(state, "ERROR: Reply must be A or D");
          break;
        }
        plan.down = direction == "D";
        step = kSpacing;
        break;
      }
      case kSpacing: {
        const std::string what = plan.down ? "rows" : "spaces";
        const std::string label = "Number of " + what + " ";
        // The label depends on the direction and "spaces" is longer than "rows", so a changed
        // answer would leave remains of the old label and number.
        ShowCommandText(state, 22, spacing_text_at, std::string(80 - spacing_text_at + 1, ' '));
        ShowCommandText(state, 22, spacing_text_at, label);
        ClearCommandLine(state, 23);
        // The sign is accepted here so that a negative number can be answered with its own
        // message.
        if (!EnterSignedNumber(state, 22, spacing_text_at + static_cast<int>(label.size()) + 1, 2,
                               std::to_string(plan.spacing),
                               "Enter the number of " + what + " to be left between each field",
                               plan.spacing)) {
          step = kDirection;
          break;
        }
        if (plan.spacing < 0) {
          ShowCommandError(state, "Number cannot be negative");
          plan.spacing = 0;
          break;
        }
        step = kCount;
        break;
      }
      case kCount: {
        ClearCommandLine(state, 23);
        const std::string text = "         Repeat how many times";
        ShowCommandText(state, 23, 1, text);
        if (!EnterCommandNumber(state, 23, static_cast<int>(text.size()) + 2, 3,
                                std::to_string(plan.count), "", plan.count)) {
          step = kSpacing;
          break;
        }
        if (plan.count < 1) {
          ShowCommandError(state, "ERROR: Must be at least once");
          plan.count = 1;
          break;
        }
        // The original is already in the count: with one field on the screen 99 copies pass and
        // 100 are refused.
        if (state.def.CountFields() + plan.count > kMaxSlots) {
          ShowCommandError(state, "Repeat function will exceed the maximum no. of fields allowed");
          break;
        }
        step = auto_sequence ? (element ? kArrayIncrement : kDone) : kSequenceIncrement;
        break;
      }
      case kSequenceIncrement: {
        const std::string text = "Increment seqn. no. by";
        ShowCommandText(state, 23, 36, text);
        // A local value keeps a refused or escaped answer out of the plan; the default is the last
        // accepted increment, or 1.
        int increment = std::max(plan.sequence_increment, 1);
        if (!EnterCommandNumber(state, 23, 36 + static_cast<int>(text.size()) + 1, 3,
                                std::to_string(increment), "", increment)) {
          step = kCount;
          break;
        }
        if (increment < 1) {
          ShowCommandError(state, "ERROR: Must be at least 1");
          break;
        }
        plan.sequence_increment = increment;
        step = element ? kArrayIncrement : kDone;
        break;
      }
      case kArrayIncrement: {
        const std::string text = "Increment array no. by";
        ShowCommandText(state, increment_row, 36, text);
        int increment = std::max(plan.array_increment, 1);
        if (!EnterCommandNumber(state, increment_row, 36 + static_cast<int>(text.size()) + 1, 3,
                                std::to_string(increment), "", increment)) {
          step = auto_sequence ? kCount : kSequenceIncrement;
          break;
        }
        if (increment < 1) {
          ShowCommandError(state, "ERROR: Must be at least 1");
          break;
        }
        plan.array_increment = increment;
        step = kDone;
        break;
      }
      case kDone:
        break;
    }
  }
  // An increment of 0 makes PlaceCopies take the lowest free slot for each copy.
  if (auto_sequence) plan.sequence_increment = 0;
  if (!element) plan.array_increment = 0;

  if (element) {
    // The last copy has the highest element number, so testing that one covers them all: element
    // 3, increment 5 and 2 copies give 13.
    const std::string refusal =
        CheckDeclaredElements(state, record, record.element + plan.array_increment * plan.count);
    if (!refusal.empty()) {
      EndWithMessage(state, refusal);
      return;
    }
    record = state.field_file.Read(field.record);
  }
  // One copy that does not fit refuses the whole repeat, before anything has been placed.
  const std::string refusal = CheckCopies(state.def, ctx.screen_keys, slot, plan);
  if (!refusal.empty()) {
    EndWithMessage(state, refusal);
    return;
  }
  PlaceCopies(state.def, state.field_file, ctx.screen_keys, slot, record, plan);
  Redisplay(state);
}

}  // namespace morvan::formpnt
