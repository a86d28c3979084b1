/*
 * Runs the painter's key loop from opening the field file to leaving the editor. StartEditor
 * prepares the state; each pass of EditLoop then reads a key, hands it on, wraps the cursor and
 * refreshes the status. The loop ends when a key's handler sets leave_editor. RunEditor surrounds
 * it with the handling of faults and puts the clock row, cursor and colour back.
 */
#include "formpnt/editor.h"

#include "formpnt/colour_file.h"
#include "formpnt/editor_commands.h"
#include "formpnt/editor_keys.h"
#include "formpnt/painter_display.h"
#include "formpnt/painter_exits.h"
#include "formpnt/screen_files.h"
#include "formpnt/system_index.h"
#include "platform/run_time_error.h"
#include "toolkit/colours.h"
#include "toolkit/keyboard.h"

namespace morvan::formpnt {
namespace {

void StartEditor(FormpntState& state) {
  Context& ctx = state.ctx;
  state.field_file.Open(ScreenFileName(ctx, state.screen_name, ".FD"), !state.existed);
  state.painting = true;
  OpenSystemDictionary(state);
  state.colours = LoadColours(ctx, state.def.system_name);
  state.box_start_col = state.box_start_row = state.box_end_col = state.box_end_row = 0;
  state.row = 1;
  state.col = 1;
  state.leave_editor = false;
  // Stays 0 while editing; RunEditor sets it to 2 on its ways out.
  ctx.keyboard.clock_row = 0;
  Redisplay(state);
}

// Editing keys take precedence, so a command bound to one of them would not be reached. The beep
// marks a key that neither side took.
void HandleKey(FormpntState& state, const std::string& key) {
  if (HandleEditingKey(state, key)) return;
  if (RunCommandKey(state, key)) return;
  state.ctx.console.Beep();
}

// The status after a key. A message shown by that key stays until the
// next key, which brings back the status and the frame.
void RefreshStatus(FormpntState& state, double message_time_before) {
  Context& ctx = state.ctx;
  if (ctx.message.shown != 0) {
    // A time that differs from the one taken before the key means the message is new, so it is
    // left on the screen. An equal time means it has already stood through one key and can be
    // cleared.
    if (ctx.message.shown_time != message_time_before) return;
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    ctx.message.shown = 0;
    ctx.message.shown_time = 0;
  }
  ShowStatus(state);
  if (ctx.video.CharAt(24, 24) != 0xBA) ShowCommandsFrame(state);
}

void EditLoop(FormpntState& state) {
  Context& ctx = state.ctx;
  StartEditor(state);
  while (!state.leave_editor) {
    PlaceBlockCursor(state);
    state.last_key = ReadKey(ctx, 0, 0, ctx.keys.Entry(48), ctx.keys.Entry(49));
    ShowCursor(ctx, false);
    const double message_time = ctx.message.shown_time;
    HandleKey(state, state.last_key);
    // Leaves at once, so that no status or frame is drawn over what the leaving command put on the
    // screen.
    if (state.leave_editor) break;
    NormaliseCursor(state);
    UseColourEntry(state, kScreenColour);
    RefreshStatus(state, message_time);
  }
}

}  // namespace

// Columns are wrapped first because that can change the row. Column 81 on row 23 becomes column 1
// of row 24 and so row 1; column 0 on row 1 becomes column 80 of row 23. Each step corrects by one
// line or one screen at most.
void NormaliseCursor(FormpntState& state) {
  if (state.col > kLineWidth) {
    state.col -= kLineWidth;
    ++state.row;
  }
  if (state.col < 1) {
    state.col += kLineWidth;
    --state.row;
  }
  if (state.row > kScreenLines) state.row -= kScreenLines;
  if (state.row < 1) state.row += kScreenLines;
}

void RunEditor(FormpntState& state) {
  Context& ctx = state.ctx;
  try {
    EditLoop(state);
  } catch (const FieldFileFault& fault) {
    ReportFieldFileFault(state, fault);
  } catch (const platform::RunTimeError&) {
    // The error is passed on after this, which skips the closing lines below, so the clock row is
    // set here as well.
    AbandonPainting(state);
    ctx.keyboard.clock_row = 2;
    throw;
  }
  ctx.keyboard.clock_row = 2;
  ShowCursor(ctx, false);
  NormalColour(ctx);
}

}  // namespace morvan::formpnt
