#pragma once
// The 17-row window (screen rows 6 to 22) over positions 1 to 300 that the
// statement editor and the routine list move through: the top position (the
// first shown), the cursor row 1-17 and the current position top + row - 1.
// Moving keeps the current position within 1 to 300; rows below position 300
// are shown empty by the callers.

#include "toolkit/context.h"

namespace morvan::codebank {

class ListWindow {
 public:
  static constexpr int kRows = 17;
  static constexpr int kFirstRow = 6;
  static constexpr int kLastRow = kFirstRow + kRows - 1;
  static constexpr int kPositions = 300;

  int top = 1;
  int row = 1;

  int Current() const { return top + row - 1; }
  int ScreenRow() const { return row + kFirstRow - 1; }
  int PositionOnRow(int r) const { return top + r - 1; }

  // Cursor up: above row 1 the rows scroll down one line, unless the top is
  // position 1.
  void Up(Context& ctx);
  // Cursor down, while the current position is below 300: below row 17 the
  // rows scroll up one line.
  void Down(Context& ctx);
  // Top position 1, row 1.
  void Home();
  // The position on row 17; near the start the first page with the cursor
  // on row 17.
  void ShowOnLastRow(int position);
  // The top moves back 15 (not before 1) / forward 14 while top + 17 is at
  // most 300; the row is kept.
  void PageUp();
  void PageDown();
  // Scrolls the screen rows from the current one to row 22 by one line, up
  // (a position removed) or down (a position inserted).
  void ScrollFromCurrent(Context& ctx, bool up) const;
  // The row within 1 to 17 and the current position within 1 to 300.
  void KeepInRange();
};

}  // namespace morvan::codebank
