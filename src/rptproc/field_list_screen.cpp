#include "rptproc/field_list_screen.h"

#include <algorithm>

#include "rptproc/statement_processing.h"
#include "shell/start_up.h"
#include "toolkit/colours.h"
#include "toolkit/keyboard.h"
#include "toolkit/text_shaping.h"

namespace morvan::rptproc {

namespace {

constexpr int kFirstRow = 9;  // screen row of window row 1
constexpr int kRows = 14;
constexpr int kPageUp = 12;
constexpr int kPageDown = 11;

class FieldList {
 public:
  FieldList(Context& ctx, ReportSession& session) : ctx_(ctx), s_(session) {}
  void Run();

 private:
  int Count() const { return static_cast<int>(s_.fields.size()); }
  int Current() const { return s_.top + s_.row - 1; }
  void DrawScreen();
  void DrawRow(int row);
  void DrawWindow();
  void ShowHelpLines();
  void KeepInRange();
  void Up();
  void Down();
  void End();
  void PageDown();

  Context& ctx_;
  ReportSession& s_;
};

void FieldList::DrawRow(int row) {
  const int index = s_.top + row - 1;
  std::string text(80, ' ');
  if (index >= 1 && index <= Count()) {
    const ReportField& f = s_.fields[static_cast<size_t>(index - 1)];
    text = std::string(23, ' ') + PadRight(f.listed_name, 24, ' ') + " " +
           PadRight(f.description, 25, ' ') + std::string(7, ' ');
  }
  NormalColour(ctx_);
  PrintAtPos(ctx_, kFirstRow + row - 1, 1, text);
}

void FieldList::DrawWindow() {
  for (int row = 1; row <= kRows; ++row) DrawRow(row);
}

void FieldList::DrawScreen() {
  const rptmake::ReportHeader& h = s_.header;
  ScreenHeader(ctx_, "REPORT PROCESSING", 3);
  PrintAtPos(ctx_, 5, 7, "Report :");
  ShowField(ctx_, 5, 17, 1, 36, s_.report_name + " " + h.description);
  PrintAtPos(ctx_, 6, 7, "System :");
  ShowField(ctx_, 6, 17, 1, 36, h.system_name + " " + h.system_description);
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

// The cursor stays on a field of the list.
void FieldList::KeepInRange() {
  s_.top = std::clamp(s_.top, 1, std::max(Count(), 1));
  s_.row = std::clamp(s_.row, 1, kRows);
  if (Current() > Count()) s_.row = Count() - s_.top + 1;
}

void FieldList::Up() {
  if (s_.row > 1) {
    --s_.row;
  } else if (s_.top > 1) {
    ScrollWindow(ctx_, kFirstRow, 1, kFirstRow + kRows - 1, 80, 1, 0);
    --s_.top;
    DrawRow(1);
  }
}

void FieldList::Down() {
  if (Current() >= Count()) return;
  if (s_.row < kRows) {
    ++s_.row;
  } else {
    ScrollWindow(ctx_, kFirstRow, 1, kFirstRow + kRows - 1, 80, 1, 1);
    ++s_.top;
    DrawRow(kRows);
  }
}

void FieldList::End() {
  s_.top = std::max(1, Count() - kRows + 1);
  s_.row = Count() - s_.top + 1;
  DrawWindow();
}

void FieldList::PageDown() {
  if (s_.top + kRows > Count()) return;
  s_.top += kPageDown;
  // The cursor row is kept unless no field is left under it.
  KeepInRange();
  DrawWindow();
}

void FieldList::Run() {
  DrawScreen();
  const KeyTable& keys = ctx_.keys;
  for (;;) {
    KeepInRange();
    ShowHelpLines();
    const int screen_row = kFirstRow + s_.row - 1;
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

    if (keys.IsPlain(15, key) || keys.IsPlain(12, key)) {
      CloseReportFiles(ctx_);
      return;
    }
    if (key.size() != 2 || key[0] != '\0') {
      ctx_.console.Beep();
      continue;
    }
    if (keys.IsExtended(18, key)) {
      Up();
    } else if (keys.IsExtended(19, key)) {
      Down();
    } else if (keys.IsExtended(5, key) || keys.IsExtended(23, key)) {
      s_.top = 1;
      s_.row = 1;
      DrawWindow();
    } else if (keys.IsExtended(6, key) || keys.IsExtended(24, key)) {
      End();
    } else if (keys.IsExtended(30, key)) {
      s_.top = std::max(1, s_.top - kPageUp);
      DrawWindow();
    } else if (keys.IsExtended(35, key)) {
      PageDown();
    } else if (keys.IsExtended(20, key)) {
      ProcessStatements(ctx_, s_, s_.fields[static_cast<size_t>(Current() - 1)]);
      DrawScreen();
    }
  }
}

}  // namespace

void RunFieldList(Context& ctx, ReportSession& session) {
  FieldList list(ctx, session);
  list.Run();
}

}  // namespace morvan::rptproc
