/*
 * Lets the user choose a system, opens its system and library files, and then edits or prints the
 * library. SelectSystem loops over these steps: OpenLibrary checks the name and fills in the
 * header data, and the answer to the prompt decides what follows. Both channels must be closed
 * again before the next pass opens them. CloseLibrary does this here, except after editing, where
 * the routine list screen has closed them itself. The loop has no return; Escape at the name entry
 * calls ExitToMenu.
 */
#include "codebank/system_selection.h"

#include "codebank/library.h"
#include "codebank/library_print.h"
#include "codebank/routine_list.h"
#include "keyed/trum_call.h"
#include "shell/config_reader.h"
#include "shell/exits.h"
#include "shell/start_up.h"
#include "shell/trum_fault.h"
#include "statements/screen_fields.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/dictionary.h"
#include "toolkit/dos_name.h"
#include "toolkit/field_entry.h"
#include "toolkit/file_search.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::codebank {

namespace {

constexpr int kNameRow = 9, kDescriptionRow = 11, kFieldColumn = 36;
// A free channel for reading descriptions while systems are listed.
constexpr int kPickChannel = 3;

void DrawScreen(Context& ctx, const std::string& name, const std::string& description) {
  ScreenHeader(ctx, "STATEMENT LIBRARY MAINTENANCE", 3);
  PrintAtPos(ctx, kNameRow, 20, "System Name  :");
  PrintAtPos(ctx, kDescriptionRow, 20, "Description  :");
  DrawBox(ctx, 8, 18, 12, 63);
  ShowField(ctx, kNameRow, kFieldColumn, FieldType::kName, 8, name);
  ShowField(ctx, kDescriptionRow, kFieldColumn, FieldType::kText, 25, description);
}

// Steps 1 and 2: the system name, typed or chosen from the list. False on
// Escape.
bool EnterSystemName(Context& ctx, std::string& name) {
  // The picker is passed as a callback, so the systems are listed only if the name entry asks for
  // them.
  NameEntry entry{kNameRow, kFieldColumn, "Enter the name of a defined system", 0, [&] {
                    std::string chosen;
                    PickSystem(ctx, 8, 35, 23, 75, ctx.config.data_prefix, "*.SY", chosen,
                               kPickChannel);
                    return chosen;
                  }};
  return EnterDesignName(ctx, entry, name);
}

// Steps 3 to 5: the system file and the library file opened. False, with
// the message shown, when selection must start again.
bool OpenLibrary(Context& ctx, Library& library, const std::string& name) {
  std::string pattern = ctx.DataFile(name + ".sy");
  // The name is checked first, so a malformed one never reaches the file search.
  if (!IsScreenOrSystemName(name) || !FindFirstFile(ctx, pattern)) {
    ShowMessageLines(ctx, DataDirectoryProblem(ctx), "System does not exist");
    return false;
  }
  keyed::TrumRequest& r = ctx.trum;
  r.file_name = ctx.DataFile(name + ".sy");
  r.duplicate_flag = 'U';
  if (keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kOpen, kSystemChannel) ==
      TrumStatus::kFailed)
    ReportTrumFault(ctx);
  SystemHeader header;
  TrumStatus status = ReadSystemHeader(ctx, kSystemChannel, header);
  if (status == kDictionaryError) ReportTrumFault(ctx);
  // A missing header sends the user back to choose again, so the system channel is closed here to
  // be free for the next open.
  if (status != kDictionaryFound) {
    keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kSystemChannel);
    ShowLine25(ctx, "Unable to open the SYSTEM file");
    return false;
  }
  // The same object serves each pass of the loop; without this reset, routines of the system
  // chosen before would stay in it.
  library = Library{};
  library.system_name = name;
  library.system_description = header.description;
  ShowField(ctx, kDescriptionRow, kFieldColumn, FieldType::kText, 25, header.description);

  const std::string file = ctx.DataFile(name + ".SLB");
  // A system without a library gets an empty one, with the 110-byte key length that RoutineKey
  // produces, and then takes the same open as an existing library. If creating fails, only the
  // system file is open and needs closing.
  if (!ctx.files.Exists(file)) {
    r.file_name = file;
    r.key_length = 110;
    r.duplicate_flag = 'U';
    if (keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kCreate, kLibraryChannel) !=
        TrumStatus::kDone) {
      ShowLine25(ctx, "Unable to open library file");
      keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kSystemChannel);
      return false;
    }
  }
  r.file_name = file;
  r.duplicate_flag = 'U';
  if (keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kOpen, kLibraryChannel) ==
      TrumStatus::kFailed)
    ReportTrumFault(ctx);
  return true;
}

void CloseLibrary(Context& ctx) {
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kLibraryChannel);
  keyed::TrumCall(ctx.trum, ctx.engine, TrumOperation::kClose, kSystemChannel);
}

}  // namespace

void SelectSystem(Context& ctx) {
  Library library;
  // The name field holds capitals, as typing into it gives them.
  std::string name = UpperAscii(ctx.config.default_system);
  DrawScreen(ctx, name, "");
  // The default system goes straight to the checks; every later pass asks.
  bool ask = false;
  for (;;) {
    if (ask && !EnterSystemName(ctx, name)) ExitToMenu(ctx);
    ask = true;
    if (!OpenLibrary(ctx, library, name)) continue;

    const FieldResult choice =
        AskChoice(ctx, {"Proceed with this library, yes, no or print", "YYNP", true});
    // Escape becomes an empty answer and so ends in the last branch, the same as N.
    const std::string answer = choice.Escaped() ? "" : choice.answer;
    if (answer == "Y") {
      // One editor per library, for as long as its routine list is open.
      platform::FileLock lock;
      // Taken before the list is loaded, so that no other station can save between this load and
      // the save on leaving. When the lock is held elsewhere, both files are closed and a name is
      // asked for again.
      if (!ctx.files.TryLock(ctx.DataFile(name + ".LLK"), platform::LockKind::kExclusive, lock)) {
        CloseLibrary(ctx);
        ShowTimedLine25(ctx, "Library " + name + " is in use at another station");
        continue;
      }
      LoadRoutineList(ctx, library);
      // Returns with both channels closed, which is why this branch, unlike the others, has no
      // CloseLibrary after it.
      RoutineListScreen(ctx, library);
      DrawScreen(ctx, name, library.system_description);
    } else if (answer == "P") {
      PrintLibrary(ctx, library);
      CloseLibrary(ctx);
      DrawScreen(ctx, name, library.system_description);
    } else {
      CloseLibrary(ctx);
    }
  }
}

}  // namespace morvan::codebank
