#pragma once
// A window of screen rows over list positions 1 to a last position, as the
// statement editor, the routine list and the report's field list move
// through it: the top position (the first shown), the cursor row 1 to
// Rows() and the current position top + row - 1. Moving keeps the current
// position within 1 to the last; rows past the last position are shown empty
// by the callers.

namespace morvan {

struct Context;

class ListWindow {
 public:
  struct Shape {
    int first_row;     // screen row of window row 1
    int rows;          // window rows
    int page_back;     // Page up moves the top back this far
    int page_forward;  // Page down moves the top forward this far
  };

  // last is at least 1.
  ListWindow(Shape shape, int last) : shape_(shape), last_(last < 1 ? 1 : last) {}

  int top = 1;
  int row = 1;

  int Rows() const { return shape_.rows; }
  int Current() const { return top + row - 1; }
  int ScreenRow(int r) const { return shape_.first_row + r - 1; }
  int ScreenRow() const { return ScreenRow(row); }
  int PositionOnRow(int r) const { return top + r - 1; }

  // Cursor up: above row 1 the rows scroll down one line, unless the top is
  // position 1.
  void Up(Context& ctx);
  // Cursor down, while the current position is below the last: below the
  // last row the rows scroll up one line.
  void Down(Context& ctx);
  // Top position 1, row 1.
  void Home();
  // The position on the last row; near the start the first page with the
  // cursor on the last row (or on the last position when that comes first).
  void ShowOnLastRow(int position);
  // The top moves back (not before 1) / forward while the position one past
  // the window is at most the last; the row is kept.
  void PageUp();
  void PageDown();
  // Scrolls the screen rows from the current one to the last row by one
  // line, up (a position removed) or down (a position inserted).
  void ScrollFromCurrent(Context& ctx, bool up) const;
  // The row within 1 to Rows() and the current position within 1 to the last.
  void KeepInRange();

 private:
  int LastScreenRow() const { return ScreenRow(shape_.rows); }

  Shape shape_;
  int last_;
};

// Rows 6 to 22 over 300 positions, paging back 15 and forward 14.
inline constexpr ListWindow::Shape kStatementWindow{6, 17, 15, 14};

}  // namespace morvan
