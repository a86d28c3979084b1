/*
 * Carries out the save and quit commands of the painter. Both close the field file and the system
 * dictionary before the screen's files are copied, replaced or deleted. A save that continues then
 * opens them again and redraws; a save with exit and a confirmed quit end the painting through the
 * flags in the state. When the user escapes from the name or does not confirm the quit, the files
 * stay open and the screen is redrawn.
 */
#include "formpnt/save_and_quit.h"

#include "formpnt/auto_sequence.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter_display.h"
#include "formpnt/screen_files.h"
#include "formpnt/system_index.h"
#include "toolkit/colours.h"
#include "toolkit/dos_name.h"
#include "toolkit/field_entry.h"
#include "toolkit/pick_list.h"

namespace morvan::formpnt {
namespace {

void ClearBottomLines(FormpntState& state) {
  NormalColour(state.ctx);
  ScrollWindow(state.ctx, 23, 1, 25, 80, 0, 1);
}

// The result tells only that the user did not escape. The letter chosen is in ctx.field.answer,
// which the callers test as well.
bool Ask(Context& ctx, const std::string& question, const std::string& letters) {
  ctx.choice.question = question;
  ctx.choice.letters = letters;
  ctx.choice.escape_allowed = 1;
  AskChoice(ctx);
  return ctx.field.escape != 1;
}

// The name to save to; false when the user escaped.
bool AskSaveName(FormpntState& state, bool then_exit, std::string& name) {
  Context& ctx = state.ctx;
  // Holds the last name entered across the rounds of the loop, so that a refused name comes back
  // as the default.
  std::string entered = state.screen_name;
  for (;;) {
    ClearBottomLines(state);
    PrintAtPos(ctx, 23, 1,
               std::string("COMMAND: Save to screen name:           ") +
                   (then_exit ? " , then exit" : ""));
    FieldRequest& f = ctx.field;
    f.mode = 1;
    f.row = 23;
    f.column = 31;
    f.type = 6;
    f.width = 8;
    f.max_length = 0;
    f.pad_format.clear();
    f.default_value = entered;
    f.list_flag = 1;
    f.list_allowed = 0;
    FieldEntry(ctx);
    if (f.escape == 1) return false;
    entered = f.answer;
    // An empty answer also opens the list of screens, and leaving the list without a choice asks
    // for the name again.
    if (f.list_flag == 2 || entered.empty()) {
      std::string chosen;
      PickScreen(ctx, 7, 35, 23, 73, ctx.config.data_prefix, "*.SD", chosen, kDescriptionChannel);
      if (chosen.empty()) continue;
      entered = chosen;
    }
    if (!IsScreenOrSystemName(entered)) {
      ctx.console.Beep();
      continue;
    }
    // A field file alone is enough to count as an existing screen. The current name is saved
    // without this question.
    const bool other = entered != state.screen_name &&
                       (ScreenFileExists(ctx, entered) || FieldFileExists(ctx, entered));
    if (other) {
      if (!Ask(ctx, "Screen " + entered + " already exists. Do you wish to overwrite", "YYN") ||
          ctx.field.answer != "Y")
        continue;
    }
    name = entered;
    return true;
  }
}

void RestoreLine23(FormpntState& state) {
  Redisplay(state);
}

}  // namespace

void SaveScreenCommand(FormpntState& state, bool then_exit) {
  Context& ctx = state.ctx;
  std::string name;
  if (!AskSaveName(state, then_exit, name)) {
    RestoreLine23(state);
    return;
  }
  state.save_continue = !then_exit;
  if (state.def.auto_sequence == 1) {
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    // Sorting uses the field file, so it has to come before the file is closed.
    SortSlotsByPosition(state.def, state.field_file);
  }
  state.field_file.Close();
  CloseSystemDictionary(state);
  state.def.field_count = state.def.CountFields();
  if (name == state.screen_name) {
    if (then_exit)
      SaveAndExit(ctx, name, state.def);
    else
      SaveAndContinue(ctx, name, state.def);
  } else {
    // The old name and its existed flag decide how the old screen is put back, so both are changed
    // only after this call.
    SaveUnderNewName(ctx, state.screen_name, state.existed, name, state.def, !then_exit);
    state.screen_name = name;
  }
  // Reached only when the save did not throw, so a failed save leaves the modified flag as it was.
  state.def.modified = false;
  if (then_exit) {
    state.painting = false;
    state.leave_editor = true;
    return;
  }
  state.existed = true;
  // By now screen_name is the name just saved, so painting goes on in the field file of that
  // screen.
  state.field_file.Open(ScreenFileName(ctx, state.screen_name, ".FD"), false);
  OpenSystemDictionary(state);
  state.row = 1;
  state.col = 1;
  Redisplay(state);
}

void QuitCommand(FormpntState& state) {
  Context& ctx = state.ctx;
  ClearBottomLines(state);
  if (!Ask(ctx, "Please confirm 'Quit' request", "NNY") || ctx.field.answer != "Y") {
    Redisplay(state);
    return;
  }
  state.field_file.Close();
  CloseSystemDictionary(state);
  UndoPainting(ctx, state.screen_name, state.existed);
  state.painting = false;
  state.leave_editor = true;
}

}  // namespace morvan::formpnt
