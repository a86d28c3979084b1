#include "codebank/routine_list.h"

#include "codebank/statement_file.h"
#include "keyed/trum_call.h"
#include "shell/start_up.h"
#include "statements/file_names.h"
#include "statements/list_window.h"
#include "statements/screen_fields.h"
#include "statements/statement_editor.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"
#include "toolkit/pick_list_window.h"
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

class RoutineList {
 public:
  RoutineList(Context& ctx, Library& library) : ctx_(ctx), library_(library) {}
  void Run();

 private:
  Routine& At(int position) { return library_.At(position); }
  void Draw();
  void DrawWindow();
  void DrawRow(int row);
  void ShowHelpLines();
  void End();
  void InsertPosition();
  void DeletePosition();
  void EditPosition();
  bool NameUsedElsewhere(const std::string& name, int position) const;
  void StatementScreen(const Routine& routine, const std::string& old_name);

  Context& ctx_;
  Library& library_;
  ListWindow window_{kStatementWindow, kRoutinePositions};
};

void RoutineList::Draw() {
  ScreenHeader(ctx_, kTitle, 2);
  ShowLibraryLine(ctx_, library_);
  ReverseColour(ctx_);
  PrintAtPos(ctx_, 5, 1, PadRight(" ROUTINE NAME      DESCRIPTION", 80, ' '));
  NormalColour(ctx_);
  DrawWindow();
}

void RoutineList::DrawWindow() {
  for (int row = 1; row <= window_.Rows(); ++row) DrawRow(row);
}

void RoutineList::DrawRow(int row) {
  const int screen_row = window_.ScreenRow(row);
  const int position = window_.PositionOnRow(row);
  NormalColour(ctx_);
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

void RoutineList::End() {
  int target = kRoutinePositions;  // no empty position: the last one
  for (int p = window_.Current(); p <= kRoutinePositions; ++p) {
    if (At(p).name.empty()) {
      target = p;
      break;
    }
  }
  window_.ShowOnLastRow(target);
  DrawWindow();
}

void RoutineList::InsertPosition() {
  const int current = window_.Current();
  if (current >= kRoutinePositions) return;
  for (int p = kRoutinePositions; p > current; --p) At(p) = At(p - 1);
  At(current) = Routine{};
  window_.ScrollFromCurrent(ctx_, false);
}

void RoutineList::DeletePosition() {
  window_.ScrollFromCurrent(ctx_, true);
  for (int p = window_.Current(); p < kRoutinePositions; ++p) At(p) = At(p + 1);
  At(kRoutinePositions) = Routine{};
  DrawRow(window_.Rows());
}

bool RoutineList::NameUsedElsewhere(const std::string& name, int position) const {
  for (int p = 1; p <= kRoutinePositions; ++p)
    if (p != position && library_.routines[static_cast<size_t>(p - 1)].name == name) return true;
  return false;
}

void RoutineList::EditPosition() {
  const int position = window_.Current();
  const int screen_row = window_.ScreenRow();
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
    if (typed.find_first_not_of(' ') == std::string::npos) {
      DeletePosition();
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
      ctx_.console.Beep();
      At(position) = before;
      return;
    }
    At(position).name = typed;
    name = typed;
    const FieldResult d =
        EditField(ctx_, screen_row, 20, FieldType::kText, 30, At(position).description,
                  "Enter a description for this routine");
    if (d.Escaped()) continue;
    At(position).description = d.answer;
    break;
  }
  StatementScreen(At(position), before.name);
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
    window_.KeepInRange();
    DrawRow(window_.row);
    ShowHelpLines();
    SetCursorShape(ctx_, 0, IsColourDisplay(ctx_) ? 6 : 11);
    PrintAtPos(ctx_, window_.ScreenRow(), 1, " ");
    Locate(ctx_, window_.ScreenRow(), 1);
    ShowCursor(ctx_, true);
    const std::string key = ReadKeyWithClock(ctx_);
    NormalColour(ctx_);
    ScrollWindow(ctx_, 24, 1, 25, 80, 0, 1);
    ShowCursor(ctx_, false);

    switch (pick_list::ClassifyEditingKey(ctx_.keys, key)) {
      case pick_list::ListKey::kAccept:
      case pick_list::ListKey::kEscape:
        SaveRoutineList(ctx_, library_);
        keyed::TrumCall(ctx_.trum, ctx_.engine, TrumOperation::kClose, kSystemChannel);
        keyed::TrumCall(ctx_.trum, ctx_.engine, TrumOperation::kClose, kLibraryChannel);
        return;
      case pick_list::ListKey::kTyped:
      case pick_list::ListKey::kBlockMark:
        ctx_.console.Beep();
        break;
      case pick_list::ListKey::kUp:
        window_.Up(ctx_);
        break;
      case pick_list::ListKey::kDown:
        window_.Down(ctx_);
        break;
      case pick_list::ListKey::kHome:
        window_.Home();
        DrawWindow();
        break;
      case pick_list::ListKey::kEnd:
        End();
        break;
      case pick_list::ListKey::kPageUp:
        window_.PageUp();
        DrawWindow();
        break;
      case pick_list::ListKey::kPageDown:
        window_.PageDown();
        DrawWindow();
        break;
      case pick_list::ListKey::kInsert:
        InsertPosition();
        break;
      case pick_list::ListKey::kDelete:
        DeletePosition();
        break;
      case pick_list::ListKey::kRight:
        EditPosition();
        break;
      case pick_list::ListKey::kBlockRead:
      case pick_list::ListKey::kOther:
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
