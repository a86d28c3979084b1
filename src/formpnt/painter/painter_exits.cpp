/*
 * Takes the editor out after a fault: both fatal routes run AbandonPainting before they show
 * anything, then end in the main menu.
 */
#include "formpnt/painter/painter_exits.h"

#include "formpnt/files/screen_files.h"
#include "formpnt/system_index.h"
#include "shell/exits.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {

void AbandonPainting(FormpntState& state) {
  state.field_file.Close();
  CloseSystemDictionary(state);
  if (state.painting) {
    // Cleared before the undo, so that a repeated call closes the files again but does not undo
    // twice.
    state.painting = false;
    UndoPainting(state.ctx, state.screen_name, state.existed);
  }
}

void FatalTrumError(FormpntState& state) {
  AbandonPainting(state);
  ShowTrumError(state.ctx);
  ExitToMenu(state.ctx);
}

void ReportFieldFileFault(FormpntState& state, const FieldFileFault& fault) {
  AbandonPainting(state);
  state.ctx.message.line1 = fault.message;
  ShowMessage(state.ctx);
  EndProgramPrompt(state.ctx);
}

}  // namespace morvan::formpnt
