/*
 * Runs the dialogue in front of the screen editor: it asks for a screen name, locks it, settles
 * what an earlier session left, then creates, amends, deletes or prints the definition.
 * FormpntState carries the name, the definition, the paint mode and the lock from step to step,
 * and the helpers change it in place. Next tells the outer loop whether to run the editor or ask
 * for a name again. The lock must be taken before the screen's files are examined, and it is
 * released after the editor returns.
 */
#include "formpnt/screen_name_screen.h"

#include "designs/screen_file.h"
#include "formpnt/commands/command_prompts.h"
#include "formpnt/files/field_file_check.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/painter/editor.h"
#include "formpnt/painter/placeholder.h"
#include "formpnt/print/definition_print.h"
#include "formpnt/system_index.h"
#include "shell/config_reader.h"
#include "shell/exits.h"
#include "shell/start_up.h"
#include "toolkit/colours.h"
#include "toolkit/dos_name.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

// The prompts start at column 20 and are 14 characters long, so they end at column 33. The widest
// value, 25 characters, fills columns 36 to 60, inside the box that ends at column 63.
constexpr int kValueColumn = 36;
// The help of the system check of a new screen, which an amend without
// changes repeats.
constexpr const char* kSystemHelp =
    "Enter a previously defined System Name to be associated with the screen";
constexpr int kNameRow = 8, kDescriptionRow = 10, kSystemRow = 12, kSystemDescriptionRow = 14;

void DrawScreen(FormpntState& state) {
  Context& ctx = state.ctx;
  ScreenHeader(ctx, "SCREEN LAYOUTS", 3);
  DrawBox(ctx, 7, 18, 15, 63);
  PrintAtPos(ctx, kNameRow, 20, "Screen Name  :");
  PrintAtPos(ctx, kDescriptionRow, 20, "Description  :");
  PrintAtPos(ctx, kSystemRow, 20, "System Name  :");
  PrintAtPos(ctx, kSystemDescriptionRow, 20, "Description  :");
}

// Padding to the full width wipes what a longer earlier value left: DEMO in a width of 8 is
// written with four blanks behind it.
void ShowValue(FormpntState& state, int row, int width, const std::string& value) {
  PrintAtPos(state.ctx, row, kValueColumn, PadRight(value, width, ' '));
}

void ShowValues(FormpntState& state) {
  ShowValue(state, kNameRow, 8, state.screen_name);
  ShowValue(state, kDescriptionRow, 25, state.def.description);
  ShowValue(state, kSystemRow, 8, state.def.system_name);
  ShowValue(state, kSystemDescriptionRow, 25, state.def.system_description);
}

// One value entered with FieldEntry; false after Escape. list is set when
// the list key ended the entry.
bool Enter(FormpntState& state, int row, int width, FieldType type, const std::string& help,
           std::string& value, bool* list = nullptr) {
  const std::optional<FieldResult> result =
      EditValue(state.ctx, row, kValueColumn, width, type, value, help, value, list != nullptr);
  if (!result) return false;
  if (list) *list = result->ListKey();
  return true;
}

void Message(Context& ctx, const std::string& line1, const std::string& line2 = "",
             bool no_beep = false) {
  // Set on every call, so that one silent message does not silence the next. The timed flag is
  // left to the callers, who set it beforehand.
  ctx.message.no_beep = no_beep ? 1 : 0;
  ShowMessageLines(ctx, line1, line2);
}

enum class Next { kScreenName, kEditor };

// The system check: true with the description shown when the system's
// index exists and has a header.
bool SystemFound(FormpntState& state) {
  Context& ctx = state.ctx;
  std::string description;
  switch (CheckSystem(ctx, state.def.system_name, description)) {
    case SystemCheck::kFound:
      state.def.system_description = description;
      ShowValue(state, kSystemDescriptionRow, 25, description);
      return true;
    case SystemCheck::kFault:
      ShowTrumErrorMessage(ctx);
      return false;
    case SystemCheck::kNotFound:
      Message(ctx, "System definition not found");
      return false;
  }
  return false;
}

// The system name until a known system is given; false after Escape.
bool AskSystem(FormpntState& state, const std::string& help, bool check_first) {
  Context& ctx = state.ctx;
  // Each pass first checks the name held in state.def and asks only when that fails, so a typed
  // name is stored and then judged at the top of the next pass. With check_first false the first
  // pass goes straight to the question, which lets the user replace a name that is already known.
  bool check = check_first;
  for (;;) {
    if (check && SystemFound(state)) return true;
    check = true;
    std::string name = state.def.system_name;
    bool list = false;
    if (!Enter(state, kSystemRow, 8, FieldType::kName, help, name, &list)) return false;
    if (list || name.empty()) {
      std::string chosen;
      PickSystem(ctx, 7, 35, 23, 73, ctx.config.data_prefix, "*.SY", chosen, kDescriptionChannel);
      if (chosen.empty()) {
        // Nothing was picked: ask again without a check, or the unchanged name would be judged
        // once more and accepted if it is known.
        check = false;
        continue;
      }
      name = chosen;
    }
    state.def.system_name = name;
    ShowValue(state, kSystemRow, 8, name);
    // The description on display belongs to the former name; SystemFound fills it in again if the
    // new one is known.
    ShowValue(state, kSystemDescriptionRow, 25, "");
  }
}

// Steps 5 and 6: a new screen.
Next NewScreen(FormpntState& state) {
  for (;;) {
    std::string description = state.def.description;
    if (!Enter(state, kDescriptionRow, 25, FieldType::kText, "", description))
      return Next::kScreenName;
    state.def.description = description;
    // Every pass through the description puts the configured default back, so a system name typed
    // before an Escape is not kept.
    state.def.system_name = state.ctx.config.default_system;
    ShowValue(state, kSystemRow, 8, state.def.system_name);
    bool check_first = true;
    for (;;) {
      if (!AskSystem(state, kSystemHelp, check_first)) break;  // back to the description
      // In the answer string the first letter is the answer for Enter and the rest are the
      // choices: YYN shows (Y/N) and takes Y. Escape gives an empty answer.
      const std::string answer =
          AskOrEscape(state.ctx, "Proceed to create screen, yes or no", "YYN");
      if (answer == "N") return Next::kScreenName;
      if (answer == "Y") {
        ScreenDefinition fresh;
        fresh.description = state.def.description;
        fresh.system_name = state.def.system_name;
        fresh.system_description = state.def.system_description;
        state.def = fresh;
        state.mode = PaintMode::kCreate;
        state.existed = false;
        return Next::kEditor;
      }
      check_first = false;  // Escape: the system name again
    }
  }
}

// A damaged .FD is reported before painting: the user goes on with the
// damaged records dropped (the working copy gets the repaired file, the
// .FD itself changes only when the screen is saved) or leaves it alone.
bool AcceptFieldFile(FormpntState& state) {
  Context& ctx = state.ctx;
  // The file is judged against the slots in state.def, so the screen file must have been loaded
  // first.
  const FieldFileCheck check = CheckFieldFile(
      ctx.files.ReadWholeFile(ScreenFileName(ctx, state.screen_name, ".FD")), state.def);
  if (!check.damaged) return true;
  Message(ctx, "", "The field definitions of screen " + state.screen_name + " are damaged");
  const std::string answer =
      AskOrEscape(ctx, "Continue without the damaged fields or Leave the screen", "LCL");
  if (answer != "C") return false;
  for (int slot : check.dropped_slots) {
    FieldSlot& f = state.def.slots[static_cast<size_t>(slot)];
    // The position comes from the slot itself, so the line must be blanked before the slot is
    // reset.
    BlankInLine(state.def, f.row, f.column, f.display_width);
    f = FieldSlot{};
  }
  state.def.field_count = state.def.CountFields();
  state.def.modified = true;
  MakeWorkingCopy(ctx, state.screen_name, check.repaired);
  state.working_copy_made = true;
  return true;
}

// Step 7: amend.
Next Amend(FormpntState& state) {
  Context& ctx = state.ctx;
  // The backups come first because the ways back to the name below go through UndoPainting, which
  // ends the session and leaves no backups behind.
  MakeBackups(ctx, state.screen_name);
  state.mode = PaintMode::kAmend;
  state.existed = true;
  state.working_copy_made = false;
  if (!AcceptFieldFile(state)) {
    UndoPainting(ctx, state.screen_name, true);
    return Next::kScreenName;
  }
  for (;;) {
    const std::string answer =
        AskOrEscape(ctx, "Do you wish to change the Description/System Name?", "NNY");
    if (answer.empty()) {
      UndoPainting(ctx, state.screen_name, true);
      state.working_copy_made = false;
      return Next::kScreenName;
    }
    if (answer == "N") {
      // A known system leads to the editor without another key. An unknown one must be replaced
      // first, and Escape there returns to the question about changes.
      if (AskSystem(state, kSystemHelp, true)) return Next::kEditor;
      continue;
    }
    for (;;) {
      std::string description = state.def.description;
      if (!Enter(state, kDescriptionRow, 25, FieldType::kText, "", description)) break;
      state.def.description = description;
      // With a check first, a known system would be accepted at once and the user could never
      // change it.
      bool check_first = false;
      bool back_to_description = false;
      for (;;) {
        if (!AskSystem(state, "Enter a previously defined System name", check_first)) {
          back_to_description = true;
          break;
        }
        if (AskOrEscape(ctx, "Are your entries correct", "YYN") == "Y") return Next::kEditor;
        check_first = false;
      }
      if (!back_to_description) break;
    }
  }
}

// Step 4; true when the screen was deleted.
void ConfirmDeletion(FormpntState& state) {
  // N is the answer for Enter, so a deletion takes a typed Y.
  if (AskOrEscape(state.ctx, "Please confirm deletion request", "NNY") == "Y")
    DeleteScreenFiles(state.ctx, state.screen_name);
}

// What an interrupted session left of the screen: an unfinished save is
// finished or undone at once; backups that differ from the screen's files
// (the session ended inside a save) are never dropped without asking.
// False when the user escaped.
bool SettleLeftovers(FormpntState& state) {
  Context& ctx = state.ctx;
  // Call this with the lock held: Amend makes its backups under the lock, and those of a session
  // still running elsewhere must not be taken for leftovers.
  if (CheckLeftovers(ctx, state.screen_name) == Leftovers::kNone) return true;
  Message(ctx, "", "Screen " + state.screen_name + " was not closed when it was last painted");
  const std::string answer =
      AskOrEscape(ctx, "Restore the screen as it was before that session, yes or no", "YYN");
  if (answer.empty()) return false;
  if (answer == "Y")
    RestoreFromBackups(ctx, state.screen_name);
  else
    KeepScreenFiles(ctx, state.screen_name);
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
  return true;
}

// Steps 2-7 for a screen name, which is locked for as long as it is open.
Next OpenScreen(FormpntState& state) {
  Context& ctx = state.ctx;
  if (!TryLockScreen(ctx, state.screen_name, state.screen_lock)) {
    ctx.message.timed = 1;  // shown for the message time: the name screen is drawn again
    Message(ctx, "", ScreenInUseMessage(state.screen_name));
    return Next::kScreenName;
  }
  if (!SettleLeftovers(state)) return Next::kScreenName;
  // Looked up only now, because a restore in SettleLeftovers can change the files. Amending needs
  // both files and creating needs neither; a lone one can only be deleted or kept.
  const bool sd = ScreenFileExists(ctx, state.screen_name);
  const bool fd = FieldFileExists(ctx, state.screen_name);
  if (sd && !fd) {
    Message(ctx, "Screen definition exists, but the associated field definition does not");
    ConfirmDeletion(state);
    return Next::kScreenName;
  }
  if (fd && !sd) {
    Message(ctx, "Field definitions exists, but the associated screen definition does not");
    ConfirmDeletion(state);
    return Next::kScreenName;
  }
  if (!sd) {
    Message(ctx, "", "Screen does not exist", true);
    return NewScreen(state);
  }
  LoadScreenFile(ctx, ScreenFileName(ctx, state.screen_name, ".SD"), state.def);
  ShowValues(state);
  for (;;) {
    const std::string answer =
        AskOrEscape(ctx, "Amend, Delete, Print screen or Re-enter name", "AADPR");
    if (answer == "A") return Amend(state);
    if (answer == "D") {
      ConfirmDeletion(state);
      return Next::kScreenName;
    }
    if (answer == "P") {
      state.mode = PaintMode::kPrintOnly;
      RunDefinitionPrint(state, false);
      return Next::kScreenName;
    }
    // Reached for R and for Escape.
    return Next::kScreenName;
  }
}

// Step 1; false after Escape.
bool AskScreenName(FormpntState& state) {
  Context& ctx = state.ctx;
  for (;;) {
    std::string name = state.screen_name;
    bool list = false;
    if (!Enter(state, kNameRow, 8, FieldType::kName,
               "Enter at least 1 character up to a maximum of 8, A to Z and 0 to 9 allowed", name,
               &list))
      return false;
    // An empty entry opens the pick list just as the list key does, and a picked name still goes
    // through the check below.
    if (list || name.empty()) {
      std::string chosen;
      PickScreen(ctx, 7, 35, 23, 73, ctx.config.data_prefix, "*.SD", chosen, kDescriptionChannel);
      if (chosen.empty()) continue;
      name = chosen;
      ShowValue(state, kNameRow, 8, name);
    }
    // A refused name is not stored, so the next entry starts again from state.screen_name, which
    // ScreenNameScreen has emptied.
    if (!IsScreenOrSystemName(name)) {
      ctx.console.Beep();
      continue;
    }
    state.screen_name = name;
    return true;
  }
}

}  // namespace

void ScreenNameScreen(FormpntState& state) {
  Context& ctx = state.ctx;
  if (!OpenReservedWords(state)) {
    ctx.message.timed = 1;
    Message(ctx, DataDirectoryProblem(ctx), "Unable to open the reserved word file");
    return;
  }
  for (;;) {
    // Reset on every pass, so that nothing of the last screen shows in the form or slips into a
    // new definition.
    state.screen_name.clear();
    state.def = ScreenDefinition();
    state.def.description.clear();
    DrawScreen(state);
    ShowValues(state);
    if (!AskScreenName(state)) return;
    if (OpenScreen(state) == Next::kEditor) RunEditor(state);
    // Comes after the editor as well as after a return to the name, so the name stays locked
    // during painting and is free before the next one is asked.
    state.screen_lock.Release();
  }
}

}  // namespace morvan::formpnt
