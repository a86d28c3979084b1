/*
 * Runs the list screen over a library that the caller has opened and loaded. Run draws the list
 * and reads keys until Return or Escape; Move gets each key first, and what it does not take
 * inserts, deletes or edits a position in memory. An edit asks for the name, then the description,
 * and then opens the statement lines. List changes reach the library file only on leaving, while
 * statement lines are written as soon as their editor ends with a save. The system and library
 * channels must be open on entry, because leaving closes both.
 */
#include "codebank/routine_list.h"

#include "codebank/statement_file.h"
#include "keyed/trum_call.h"
#include "shell/start_up.h"
#include "statements/file_names.h"
#include "statements/list_screen.h"
#include "statements/screen_fields.h"
#include "statements/statement_editor.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan::codebank {

namespace {

constexpr const char* kTitle = "STATEMENT LIBRARY MAINTENANCE";

// "Library:" and the system's name and description on row 4.
void ShowLibraryLine(Context& ctx, const Library& library) {
  NormalColour(ctx);
  PrintAtPos(ctx, 4, 1, "Library:");
  ShowField(ctx, 4, 10, FieldType::kText, 50,
            library.system_name + " " + library.system_description);
}

class RoutineList : public ListScreen {
 public:
  RoutineList(Context& ctx, Library& library)
      : ListScreen(ctx, kStatementWindow, kRoutinePositions), library_(library) {}
  void Run();

 private:
  Routine& At(int position) { return library_.At(position); }
  std::span<Routine> Routines() { return library_.routines; }
  void Draw();
  void DrawRow(int row) override;
  void ShowHelpLines() override;
  void PlaceCursor() override { ShowBarCursor(1); }
  bool IsEmpty(int position) override { return At(position).name.empty(); }
  void EditPosition();
  bool NameUsedElsewhere(const std::string& name, int position) const;
  void StatementScreen(const Routine& routine, const std::string& old_name);

  // Refers to the caller's library, so edits show there at once and it must outlive this screen.
  Library& library_;
};

void RoutineList::Draw() {
  ScreenHeader(ctx_, kTitle, 2);
  ShowLibraryLine(ctx_, library_);
  ReverseColour(ctx_);
  PrintAtPos(ctx_, 5, 1, PadRight(" ROUTINE NAME      DESCRIPTION", 80, ' '));
  NormalColour(ctx_);
  DrawWindow();
}

void RoutineList::DrawRow(int row) {
  const int screen_row = window_.ScreenRow(row);
  const int position = window_.PositionOnRow(row);
  NormalColour(ctx_);
  // A row past the last position has no routine behind it, so its fields are blanked without
  // calling At.
  if (position > kRoutinePositions) {
    BlankField(ctx_, screen_row, 4, 8);
    BlankField(ctx_, screen_row, 20, 30);
    return;
  }
  ShowField(ctx_, screen_row, 4, FieldType::kName, 8, At(position).name);
  ShowField(ctx_, screen_row, 20, FieldType::kText, 30, At(position).description);
}

void RoutineList::ShowHelpLines() {
  NormalColour(ctx_);
  PrintAtPos(
      ctx_, 24, 1,
      CentreText("Move cursor by using \x18 \x19 Home End Pgup Pgdn. Use \x1a to enter statement.",
                 80));
  PrintAtPos(
      ctx_, 25, 1,
      CentreText(
          "INSert a library   DELete a library   \x1b\xd9 or ESC to return to system selection",
          80));
}

// Compares whole names exactly. The position being edited is skipped, so that confirming its own
// name unchanged does not count as a duplicate.
bool RoutineList::NameUsedElsewhere(const std::string& name, int position) const {
  for (int p = 1; p <= kRoutinePositions; ++p)
    if (p != position && library_.routines[static_cast<size_t>(p - 1)].name == name) return true;
  return false;
}

void RoutineList::EditPosition() {
  const int position = window_.Current();
  const int screen_row = window_.ScreenRow();
  // Copied before the loop stores anything: Escape puts this copy back, and its name later tells
  // the statement screen which file the lines may come from.
  const Routine before = At(position);
  std::string name = before.name;
  for (;;) {
    const FieldResult f = EditField(ctx_, screen_row, 4, FieldType::kName, 8, name,
                                    "Enter routine name. eg. NULLTEST");
    if (f.Escaped()) {
      At(position) = before;  // the position stays as it was
      return;
    }
    const std::string typed = f.answer;
    // Nothing but blanks in the name field removes the position, and neither a description nor
    // lines are asked for.
    if (typed.find_first_not_of(' ') == std::string::npos) {
      DeleteAtCurrent(Routines());
      return;
    }
    if (!IsPlainBaseName(typed)) {
      ShowLine25(ctx_, kInvalidFileNameMessage);
      continue;
    }
    if (NameUsedElsewhere(typed, position)) {
      ShowLine25(ctx_, "You have entered the same name twice");
      continue;
    }
    // A position byte holds at most 255, so the list holds no more routines.
    if (At(position).name.empty() && library_.NamedCount() >= kLastKeyPosition) {
      // The limit applies only when an empty position gets a name: with 255 routines a 256th is
      // refused, but an existing one can still be renamed.
      ctx_.console.Beep();
      At(position) = before;
      return;
    }
    // Stored before the description is asked for. Escape there leads back to the name field with
    // this name in it, and a second Escape restores the copy taken at the start.
    At(position).name = typed;
    name = typed;
    const FieldResult d =
        EditField(ctx_, screen_row, 20, FieldType::kText, 30, At(position).description,
                  "Enter a description for this routine");
    if (d.Escaped()) continue;
    At(position).description = d.answer;
    break;
  }
  // Renaming A to B while B has no file shows the lines of A; a save then writes the file of B and
  // leaves that of A alone.
  StatementScreen(At(position), before.name);
  // The statement screen has drawn over the list, so it is drawn again in full, from position 1
  // and not from the position just edited.
  window_.Home();
  Draw();
}

void RoutineList::StatementScreen(const Routine& routine, const std::string& old_name) {
  ScreenHeader(ctx_, "STATEMENT LIBRARY MAINTENANCE - STATEMENT LINES", 2);
  ShowLibraryLine(ctx_, library_);
  ReverseColour(ctx_);
  PrintAtPos(ctx_, 5, 1, PadRight(" " + routine.name + ":" + routine.description, 80, ' '));
  NormalColour(ctx_);
  std::optional<StatementLines> lines = LoadStatementsToEdit(ctx_, routine.name, old_name);
  if (!lines) {
    // The refusal stays up its minimum time before the list is drawn over it.
    WaitOutMessage(ctx_, 1);
    return;
  }
  StatementContext context{library_.system_name, kSystemChannel, false, ""};
  if (EditStatements(ctx_, *lines, kLibraryLineLength, context) == EditResult::kSave)
    SaveStatements(ctx_, routine.name, *lines);
}

void RoutineList::Run() {
  Draw();
  for (;;) {
    const pick_list::ListKey key = NextKey();
    if (Move(key)) continue;
    switch (key) {
      case pick_list::ListKey::kAccept:
      case pick_list::ListKey::kEscape:
        // The save works through the library channel, so it has to come before the closes.
        SaveRoutineList(ctx_, library_);
        keyed::TrumCall(ctx_.trum, ctx_.engine, TrumOperation::kClose, kSystemChannel);
        keyed::TrumCall(ctx_.trum, ctx_.engine, TrumOperation::kClose, kLibraryChannel);
        return;
      case pick_list::ListKey::kTyped:
      case pick_list::ListKey::kBlockMark:
        ctx_.console.Beep();
        break;
      case pick_list::ListKey::kInsert:
        InsertAtCurrent(Routines());
        break;
      case pick_list::ListKey::kDelete:
        DeleteAtCurrent(Routines());
        break;
      case pick_list::ListKey::kRight:
        EditPosition();
        break;
      default:
        break;
    }
  }
}

}  // namespace

void RoutineListScreen(Context& ctx, Library& library) {
  RoutineList list(ctx, library);
  list.Run();
}

}  // namespace morvan::codebank
