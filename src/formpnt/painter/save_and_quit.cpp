/*
 * Ends or continues a painting session by keeping or undoing its changes. A save first settles the
 * name and its lock, then sorts, closes the files, writes the screen, and either leaves the editor
 * or opens the files again. Quit closes the same files and undoes the painting. Both clear
 * state.painting when they leave, which stops AbandonPainting from undoing a session that is
 * already over.
 */
#include "formpnt/painter/save_and_quit.h"

#include "formpnt/commands/command_prompts.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter/auto_sequence.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/painter_exits.h"
#include "formpnt/system_index.h"
#include "toolkit/colours.h"
#include "toolkit/dos_name.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {
namespace {

// The name to save to; false when the user escaped. Another name comes
// with its lock, so that no other station paints the screen overwritten.
bool AskSaveName(FormpntState& state, bool then_exit, std::string& name, platform::FileLock& lock) {
  Context& ctx = state.ctx;
  std::string entered = state.screen_name;
  for (;;) {
    ClearCommandLines(state, 23);
    PrintAtPos(ctx, 23, 1,
               std::string("COMMAND: Save to screen name:           ") +
                   (then_exit ? " , then exit" : ""));
    const std::optional<FieldResult> result =
        EditValue(ctx, 23, 31, 8, FieldType::kName, entered, "", entered, true);
    if (!result) return false;
    if (result->ListKey() || entered.empty()) {
      std::string chosen;
      PickScreen(ctx, 7, 35, 23, 73, ctx.config.data_prefix, "*.SD", chosen, kDescriptionChannel);
      // Nothing was picked: the question comes back with the name as it was entered.
      if (chosen.empty()) continue;
      entered = chosen;
    }
    if (!IsScreenOrSystemName(entered)) {
      ctx.console.Beep();
      continue;
    }
    // The lock is taken before the overwrite question, so the answer concerns a screen this
    // station already holds. For the current name no lock is requested and the caller's lock
    // object stays as it was.
    if (entered != state.screen_name && !TryLockScreen(ctx, entered, lock)) {
      ctx.message.timed = 1;
      ShowMessageLines(ctx, "", ScreenInUseMessage(entered));
      continue;
    }
    const bool other = entered != state.screen_name &&
                       (ScreenFileExists(ctx, entered) || FieldFileExists(ctx, entered));
    if (other) {
      if (AskOrEscape(ctx, "Screen " + entered + " already exists. Do you wish to overwrite",
                      "YYN") != "Y")
        continue;
    }
    name = entered;
    return true;
  }
}

}  // namespace

void SaveScreenCommand(FormpntState& state, bool then_exit) {
  Context& ctx = state.ctx;
  std::string name;
  platform::FileLock new_lock;
  if (!AskSaveName(state, then_exit, name, new_lock)) {
    Redisplay(state);
    return;
  }
  state.save_continue = !then_exit;
  if (state.def.auto_sequence == 1) {
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    // The sort works on the field file too, so it has to come before the Close below.
    SortSlotsByPosition(state.def, state.field_file);
  }
  state.field_file.Close();
  CloseSystemDictionary(state);
  // Counted again here so that the definition written below carries the number of fields it now
  // has.
  state.def.field_count = state.def.CountFields();
  if (name == state.screen_name) {
    if (then_exit)
      SaveAndExit(ctx, name, state.def);
    else
      SaveAndContinue(ctx, name, state.def);
  } else {
    SaveUnderNewName(ctx, state.screen_name, state.existed, name, state.def, !then_exit);
    state.screen_name = name;
    // The lock of the new name replaces the one held for the old name, which is no longer the
    // screen being painted.
    state.screen_lock = std::move(new_lock);
  }
  state.def.modified = false;
  if (then_exit) {
    state.painting = false;
    state.leave_editor = true;
    return;
  }
  // Set before the files are opened again: if the dictionary fails to open, FatalTrumError undoes
  // the painting as that of an existing screen.
  state.existed = true;
  state.field_file.Open(WorkingFieldFileName(ctx, state.screen_name), false);
  if (!OpenSystemDictionary(state)) FatalTrumError(state);
  state.row = 1;
  state.col = 1;
  Redisplay(state);
}

void QuitCommand(FormpntState& state) {
  Context& ctx = state.ctx;
  ClearCommandLines(state, 23);
  if (AskOrEscape(ctx, "Please confirm 'Quit' request", "NNY") != "Y") {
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
