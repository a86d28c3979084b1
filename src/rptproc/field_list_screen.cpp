#include "rptproc/field_list_screen.h"

#include "rptproc/statement_processing.h"
#include "shell/start_up.h"
#include "statements/list_window.h"
#include "statements/screen_fields.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"
#include "toolkit/pick_list_window.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptproc {

namespace {

// Rows 9 to 22, paging back 12 and forward 11.
constexpr ListWindow::Shape kFieldWindow{9, 14, 12, 11};

class FieldList {
 public:
  FieldList(Context& ctx, ReportSession& session)
      : ctx_(ctx), s_(session), window_(kFieldWindow, Count()) {}
  void Run();

 private:
  int Count() const { return static_cast<int>(s_.fields.size()); }
  void DrawScreen();
  void DrawRow(int row);
  void DrawWindow();
  void ShowHelpLines();

  Context& ctx_;
  ReportSession& s_;
  ListWindow window_;
};

void FieldList::DrawRow(int row) {
  const int index = window_.PositionOnRow(row);
  std::string text(80, ' ');
  if (index >= 1 && index <= Count()) {
    const ReportField& f = s_.fields[static_cast<size_t>(index - 1)];
    text = std::string(23, ' ') + PadRight(f.listed_name, 24, ' ') + " " +
           PadRight(f.description, 25, ' ') + std::string(7, ' ');
  }
  NormalColour(ctx_);
  PrintAtPos(ctx_, window_.ScreenRow(row), 1, text);
}

void FieldList::DrawWindow() {
  for (int row = 1; row <= window_.Rows(); ++row) DrawRow(row);
}

void FieldList::DrawScreen() {
  const ReportHeader& h = s_.header;
  ScreenHeader(ctx_, "REPORT PROCESSING", 3);
  PrintAtPos(ctx_, 5, 7, "Report :");
  ShowField(ctx_, 5, 17, FieldType::kText, 36, s_.report_name + " " + h.description);
  PrintAtPos(ctx_, 6, 7, "System :");
  ShowField(ctx_, 6, 17, FieldType::kText, 36, h.system_name + " " + h.system_description);
  ReverseColour(ctx_);
  PrintAtPos(ctx_, 8, 1,
             std::string(23, ' ') + "FIELD NAME" + std::string(15, ' ') + "DESCRIPTION" +
                 std::string(21, ' '));
  NormalColour(ctx_);
  DrawWindow();
}

void FieldList::ShowHelpLines() {
  NormalColour(ctx_);
  PrintAtPos(ctx_, 24, 1,
             CentreText("Move cursor by using \x18 \x19 Home End Pgup Pgdn. Use \x1a to enter "
                        "statement processing.",
                        80));
  PrintAtPos(ctx_, 25, 1, CentreText("Use \x1b\xd9 or ESC to return to report selection", 80));
}

void FieldList::Run() {
  DrawScreen();
  for (;;) {
    // The cursor stays on a field of the list.
    window_.KeepInRange();
    DrawRow(window_.row);
    ShowHelpLines();
    const int screen_row = window_.ScreenRow();
    const bool colour = IsColourDisplay(ctx_);
    SetCursorShape(ctx_, 0, colour ? 6 : 11);
    NormalColour(ctx_);
    PrintAtPos(ctx_, screen_row, 23, " ");
    Locate(ctx_, screen_row, 23);
    ShowCursor(ctx_, true);
    const std::string key = ReadKeyWithClock(ctx_);
    NormalColour(ctx_);
    ScrollWindow(ctx_, 24, 1, 25, 80, 0, 1);
    ShowCursor(ctx_, false);

    switch (pick_list::ClassifyEditingKey(ctx_.keys, key)) {
      case pick_list::ListKey::kAccept:
      case pick_list::ListKey::kEscape:
        CloseReportFiles(ctx_);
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
        window_.ShowOnLastRow(Count());
        DrawWindow();
        break;
      case pick_list::ListKey::kPageUp:
        window_.PageUp();
        DrawWindow();
        break;
      case pick_list::ListKey::kPageDown:
        // The cursor row is kept unless no field is left under it.
        window_.PageDown();
        DrawWindow();
        break;
      case pick_list::ListKey::kRight:
        ProcessStatements(ctx_, s_, s_.fields[static_cast<size_t>(window_.Current() - 1)]);
        DrawScreen();
        break;
      case pick_list::ListKey::kInsert:
      case pick_list::ListKey::kDelete:
      case pick_list::ListKey::kBlockRead:
      case pick_list::ListKey::kOther:
        break;
    }
  }
}

}  // namespace

void RunFieldList(Context& ctx, ReportSession& session) {
  FieldList list(ctx, session);
  list.Run();
}

}  // namespace morvan::rptproc
