#pragma once
// FORMPNT's program-wide state: the screen being painted, the painter's own
// variables and the files it keeps open. One per program run, held by the
// first screen and passed to every routine of the painter.

#include <string>

#include "designs/screen_definition.h"
#include "formpnt/files/colour_scheme.h"
#include "formpnt/files/field_file.h"
#include "formpnt/formpnt_channels.h"
#include "platform/file_lock.h"
#include "toolkit/context.h"

namespace morvan::formpnt {

enum class PaintMode { kCreate, kAmend, kPrintOnly };

struct FormpntState {
  explicit FormpntState(Context& c) : ctx(c), field_file(c, kFieldFileChannel) {}

  Context& ctx;
  std::string screen_name;
  ScreenDefinition def;
  ColourScheme colours{};

  // The editor.
  int row = 1;                               // cursor, 1..23
  int col = 1;                               // 1..80
  int box_start_col = 0, box_start_row = 0;  // F9 point, 0 = not set
  int box_end_col = 0, box_end_row = 0;      // F10 point
  std::string last_key;
  PaintMode mode = PaintMode::kCreate;
  bool existed = false;        // the screen existed when it was opened: backups exist
  bool save_continue = false;  // the current save is "save and continue"
  bool painting = false;       // the editor runs: an abnormal exit undoes the painting
  bool leave_editor = false;   // set by save-and-exit and quit

  // Files.
  platform::FileLock screen_lock;  // held while the named screen is open
  bool working_copy_made = false;  // the amend made the working copy (a repaired .FD)
  FieldFile field_file;            // on the working copy while painting
  bool system_open = false;        // the system's dictionary on kSystemIndexChannel
  bool reserved_open = false;      // RESERVED on kReservedWordChannel
};

}  // namespace morvan::formpnt
