/*
 * Paints a report's fields into a paged window and turns keys into cursor moves, statement
 * processing or a return to the caller. The run loop draws the screen once, offers each key to the
 * inherited list handling first, and acts itself only on keys that handling declines. Rows are
 * read straight from the caller's session, which must therefore outlive the list.
 */
#include "rptproc/field_list_screen.h"

#include "rptproc/statement_processing.h"
#include "shell/start_up.h"
#include "statements/list_screen.h"
#include "statements/screen_fields.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptproc {

namespace {

// Rows 9 to 22, paging back 12 and forward 11.
constexpr ListWindow::Shape kFieldWindow{9, 14, 12, 11};

class FieldList : public ListScreen {
 public:
  // The number of fields is taken once here for the window, while DrawRow counts the session's
  // fields afresh, so the list must keep its length while the screen runs.
  FieldList(Context& ctx, ReportSession& session)
      : ListScreen(ctx, kFieldWindow, static_cast<int>(session.fields.size())), s_(session) {}
  void Run();

 private:
  int Count() const { return static_cast<int>(s_.fields.size()); }
  void DrawScreen();
  void DrawRow(int row) override;
  void ShowHelpLines() override;
  void PlaceCursor() override { ShowBarCursor(23); }

  ReportSession& s_;
};

// A row past the last field still prints 80 blanks, which wipes whatever stood there before.
// Filled rows add up to the same width: 23 + 24 + 1 + 25 + 7 = 80.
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

void FieldList::DrawScreen() {
  const ReportHeader& h = s_.header;
  ScreenHeader(ctx_, "REPORT PROCESSING", 3);
  PrintAtPos(ctx_, 5, 7, "Report :");
  ShowField(ctx_, 5, 17, FieldType::kText, 36, s_.report_name + " " + h.description);
  PrintAtPos(ctx_, 6, 7, "System :");
  ShowField(ctx_, 6, 17, FieldType::kText, 36, h.system_name + " " + h.system_description);
  ReverseColour(ctx_);
  // The heading lines up with DrawRow: names start at column 24 and descriptions at column 49 (23
  // + 10 + 15 = 48 columns before it).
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
    const pick_list::ListKey key = NextKey();
    if (Move(key)) continue;
    switch (key) {
      case pick_list::ListKey::kAccept:
      case pick_list::ListKey::kEscape:
        CloseReportFiles(ctx_);
        return;
      case pick_list::ListKey::kTyped:
      case pick_list::ListKey::kBlockMark:
        ctx_.console.Beep();
        break;
      case pick_list::ListKey::kRight:
        // Window positions count from 1, so position 1 is fields[0]. The whole screen is drawn
        // again afterwards, headings included.
        ProcessStatements(ctx_, s_, s_.fields[static_cast<size_t>(window_.Current() - 1)]);
        DrawScreen();
        break;
      default:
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
