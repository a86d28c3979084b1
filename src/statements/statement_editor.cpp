/*
 * Runs one editing session over the caller's vector of statement lines. Run first offers a key to
 * the inherited Move and passes on what Move does not handle to the block, line edit, insert and
 * delete actions, all of which work on that same vector. A typed line is written to the vector
 * only when it ends with a semicolon or the statement it completes passes CheckStatement. The mark
 * state decides which rows are drawn in reverse, so the actions redraw the window after changing
 * it.
 */
#include "statements/statement_editor.h"

#include <algorithm>

#include "statements/block_files.h"
#include "statements/list_screen.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/field_entry.h"
#include "toolkit/pick_list.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

constexpr int kLastLine = kStatementLineCount;

// Switches the field markers (key table entries 1 and 2) off while the
// editor's fields are edited, and back on afterwards.
class MarkersOff {
 public:
  explicit MarkersOff(Context& ctx)
      : keys_(ctx.keys),
        left_(keys_.Entry(KeyRole::kLeftMarker)),
        right_(keys_.Entry(KeyRole::kRightMarker)) {
    keys_.Set(KeyRole::kLeftMarker, " ");
    keys_.Set(KeyRole::kRightMarker, " ");
  }
  // Restoring in the destructor covers an exception leaving FieldEntry as well as a normal return.
  ~MarkersOff() {
    keys_.Set(KeyRole::kLeftMarker, left_);
    keys_.Set(KeyRole::kRightMarker, right_);
  }
  MarkersOff(const MarkersOff&) = delete;
  MarkersOff& operator=(const MarkersOff&) = delete;

 private:
  // Must stay declared before left_ and right_: members are initialised in declaration order, and
  // both are read through keys_.
  KeyTable& keys_;
  std::string left_, right_;
};

class Editor : public ListScreen {
 public:
  Editor(Context& ctx, StatementLines& lines, int max_length, const StatementContext& context)
      : ListScreen(ctx, kStatementWindow, kLastLine),
        lines_(lines),
        max_length_(max_length),
        context_(context) {}

  EditResult Run();

 private:
  int Current() const { return window_.Current(); }
  // Positions count from 1 and are not range-checked, so callers must stay within 1 to 300. Run
  // sizes the vector before the first access.
  std::string& Line(int position) { return lines_[static_cast<size_t>(position - 1)]; }
  bool InBlock(int position) const {
    return marked_ && position >= std::min(start_, end_) && position <= std::max(start_, end_);
  }

  void DrawRow(int row) override;
  void ShowHelpLines() override;
  void PlaceCursor() override;
  bool IsEmpty(int position) override { return Line(position).empty(); }
  void Home() override;

  void BlockMark();
  void BlockRead();
  void EditLine();
  std::string StatementEndingWith(const std::string& text);

  StatementLines& lines_;
  const int max_length_;
  // Held by reference, so the context must outlive the editor; it does, because the editor lives
  // only inside EditStatements.
  const StatementContext& context_;
  bool marked_ = false;
  int start_ = 0;
  int end_ = 0;
};

void Editor::DrawRow(int row) {
  const int position = window_.PositionOnRow(row);
  const bool exists = position <= kLastLine;
  if (exists && InBlock(position))
    ReverseColour(ctx_);
  else
    NormalColour(ctx_);
  // A display field at column 2, width 79, without its markers: the blank
  // before the field, then the text.
  std::string shown = exists ? Line(position).substr(0, 79) : "";
  PrintAtPos(ctx_, window_.ScreenRow(row), 1, ' ' + PadRight(shown, 79, ' '));
  NormalColour(ctx_);
}

void Editor::ShowHelpLines() {
  NormalColour(ctx_);
  PrintAtPos(
      ctx_, 24, 1,
      CentreText("Move cursor by using \x18 \x19 Home End Pgup Pgdn. Use \x1a to enter statement.",
                 80));
  PrintAtPos(ctx_, 25, 1,
             CentreText("ESC to quit   INSert a line   DELete a line   \x1b\xd9 to update", 80));
}

void Editor::PlaceCursor() {
  const bool colour = IsColourDisplay(ctx_);
  if (context_.report)
    SetCursorShape(ctx_, colour ? 6 : 11, colour ? 7 : 12);
  else
    SetCursorShape(ctx_, 0, colour ? 6 : 11);
  Locate(ctx_, window_.ScreenRow(), 1);
  ShowCursor(ctx_, true);
}

void Editor::Home() {
  window_.Home();
  // Cleared before the redraw, so that a highlighted row returns to normal colour.
  marked_ = false;
  DrawWindow();
}

void Editor::BlockMark() {
  if (!marked_) {
    // Until the second press both ends are the marked line, so only that line counts as the block
    // while the cursor moves.
    start_ = end_ = Current();
    marked_ = true;
    return;
  }
  end_ = Current();
  if (end_ < start_) std::swap(start_, end_);
  // Drawn while the mark is still set, so the whole block is highlighted during the copy; the
  // second redraw removes it.
  DrawWindow();
  CopyBlockToFile(ctx_, lines_, start_, end_);
  marked_ = false;
  DrawWindow();
}

void Editor::BlockRead() {
  ReadBlockFromFile(ctx_, lines_, Current(), max_length_);
  DrawWindow();
}

// The statement a line completes: the directly preceding lines that end
// with ";" and the line itself, joined without separators.
std::string Editor::StatementEndingWith(const std::string& text) {
  std::string statement = text;
  // Walks upwards, putting each line in front to keep the order. Lines "IF (~AMOUNT~ > 1;" and
  // ".AND. ~NAME~ = ')';" before the text ")" give "IF (~AMOUNT~ > 1;.AND. ~NAME~ = ')';)". The
  // empty test must come first because back() needs a character.
  for (int p = Current() - 1; p >= 1; --p) {
    const std::string& before = Line(p);
    if (before.empty() || before.back() != ';') break;
    statement.insert(0, before);
  }
  return statement;
}

void Editor::EditLine() {
  const int screen_row = window_.ScreenRow();
  std::string shown = Line(Current());
  for (;;) {
    ctx_.message.help1 = "Enter your DBASE/MORVAN DB statement";
    FieldRequest f = MakeFieldRequest(FieldMode::kEdit, screen_row, 2, FieldType::kText, 79, shown);
    f.max_length = max_length_;
    f.list_keys = context_.report;
    FieldResult entered;
    {
      // The inner block ends the guard's life before PickField or ShowMessageLines runs, so both
      // see the normal markers.
      MarkersOff markers(ctx_);
      entered = FieldEntry(ctx_, f);
    }
    if (entered.Escaped()) return;
    if (entered.ListKey()) {
      // Browsing the system's fields only; the line is edited again.
      shown = entered.answer;
      std::string field, database;
      PickField(ctx_, 2, 25, 23, 79, field, database, context_.system_channel);
      continue;
    }
    const std::string text = entered.answer;
    // Must precede the back() test below, which is undefined on an empty string.
    if (IsBlankLine(text)) {
      DeleteAtCurrent(std::span(lines_));
      return;
    }
    if (text.back() != ';') {
      CheckResult check = CheckStatement(ctx_, context_, StatementEndingWith(text));
      if (!check.ok) {
        ShowMessageLines(ctx_, "", check.message);
        // Offers the rejected text again for correction, while the vector still holds the old
        // line; Escape then keeps that old line.
        shown = text;
        continue;
      }
    }
    Line(Current()) = text;
    window_.Down(ctx_);
    return;
  }
}

EditResult Editor::Run() {
  // Gives Line its 300 elements: a shorter vector grows with empty lines, a longer one loses the
  // excess.
  lines_.resize(kStatementLineCount);
  if (context_.report && Line(1).empty()) Line(1) = ctx_.screen_keys.DirectivePrefix() + "BEFORE";
  DrawWindow();
  for (;;) {
    const pick_list::ListKey key = NextKey();
    if (Move(key)) continue;
    switch (key) {
      case pick_list::ListKey::kAccept:
        marked_ = false;
        return EditResult::kSave;
      case pick_list::ListKey::kEscape:
        marked_ = false;
        return EditResult::kDiscard;
      case pick_list::ListKey::kBlockMark:
        BlockMark();
        break;
      // Text is accepted only inside a line opened with cursor right, so a character typed here
      // just beeps.
      case pick_list::ListKey::kTyped:
        ctx_.console.Beep();
        break;
      case pick_list::ListKey::kBlockRead:
        BlockRead();
        break;
      case pick_list::ListKey::kRight:
        EditLine();
        break;
      case pick_list::ListKey::kInsert:
        InsertAtCurrent(std::span(lines_));
        break;
      case pick_list::ListKey::kDelete:
        DeleteAtCurrent(std::span(lines_));
        break;
      default:
        break;
    }
  }
}

}  // namespace

EditResult EditStatements(Context& ctx, StatementLines& lines, int max_length,
                          const StatementContext& context) {
  Editor editor(ctx, lines, max_length, context);
  return editor.Run();
}

}  // namespace morvan
