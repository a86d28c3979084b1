#include "formpnt/painter/editor.h"

#include "formpnt/files/colour_scheme.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/painter/editor_commands.h"
#include "formpnt/painter/editor_keys.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/painter/painter_exits.h"
#include "formpnt/system_index.h"
#include "platform/control_flow.h"
#include "platform/run_time_error.h"
#include "toolkit/colours.h"
#include "toolkit/keyboard.h"
#include "toolkit/show_message.h"

namespace morvan::formpnt {
namespace {

void StartEditor(FormpntState& state) {
  Context& ctx = state.ctx;
  if (!state.working_copy_made) MakeWorkingCopy(ctx, state.screen_name, state.existed);
  state.working_copy_made = false;
  state.field_file.Open(WorkingFieldFileName(ctx, state.screen_name), !state.existed);
  state.painting = true;
  if (!OpenSystemDictionary(state)) FatalTrumError(state);
  state.colours = LoadColours(ctx, state.def.system_name);
  state.box_start_col = state.box_start_row = state.box_end_col = state.box_end_row = 0;
  state.row = 1;
  state.col = 1;
  state.leave_editor = false;
  ctx.keyboard.clock_row = 0;
  Redisplay(state);
}

void HandleKey(FormpntState& state, const std::string& key) {
  if (HandleEditingKey(state, key)) return;
  if (RunCommandKey(state, key)) return;
  state.ctx.console.Beep();
}

// A message on rows 24-25 stays until a key comes after it has been shown
// for the minimum time; that key clears it before it is handled.
void ClearReadMessage(FormpntState& state) {
  Context& ctx = state.ctx;
  MessageState& m = ctx.message;
  if (m.shown == 0) return;
  const double now = ctx.console.SecondsSinceMidnight();
  // A clock below the shown time has passed midnight: the message is old.
  if (now >= m.shown_time && now < m.shown_time + kMessageMinimumSeconds) return;
  UseColourEntry(state, kScreenColour);
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
  m.shown = 0;
  m.shown_time = 0;
}

// The status after a key, on each of rows 24 and 25 that carries no
// message; the frame comes back with the status of row 24.
void RefreshStatus(FormpntState& state) {
  Context& ctx = state.ctx;
  if ((ctx.message.shown & 1) == 0) {
    ShowStatusLine(state, 24);
    if (ctx.video.CharAt(24, 24) != 0xBA) ShowCommandsFrame(state);
  }
  if ((ctx.message.shown & 2) == 0) ShowStatusLine(state, 25);
}

void EditLoop(FormpntState& state) {
  Context& ctx = state.ctx;
  StartEditor(state);
  while (!state.leave_editor) {
    PlaceBlockCursor(state);
    state.last_key = ReadKey(ctx, 0, 0, ctx.keys.Entry(KeyRole::kInterrupt),
                             ctx.keys.Entry(KeyRole::kCommandProcessor));
    ShowCursor(ctx, false);
    ClearReadMessage(state);
    HandleKey(state, state.last_key);
    if (state.leave_editor) break;
    NormaliseCursor(state);
    UseColourEntry(state, kScreenColour);
    RefreshStatus(state);
  }
}

}  // namespace

void RunEditor(FormpntState& state) {
  Context& ctx = state.ctx;
  try {
    EditLoop(state);
  } catch (const FieldFileFault& fault) {
    ReportFieldFileFault(state, fault);
  } catch (const platform::RunTimeError&) {
    AbandonPainting(state);
    ctx.keyboard.clock_row = 2;
    throw;
  } catch (const platform::ProgramEnded&) {
    // A signal, the closed terminal or the interrupt key: the painting ends
    // as Quit would end it, so that the screen's files stay a pair.
    AbandonPainting(state);
    throw;
  }
  ctx.keyboard.clock_row = 2;
  ShowCursor(ctx, false);
  NormalColour(ctx);
}

}  // namespace morvan::formpnt
