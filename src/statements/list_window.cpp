/*
 * Moves a cursor through a long list by changing top and row together. Up and Down also scroll the
 * screen at the window's edge. Home, ShowOnLastRow and the page moves change only the numbers, so
 * the caller must redraw.
 */
#include "statements/list_window.h"

#include <algorithm>

#include "toolkit/colours.h"

namespace morvan {

void ListWindow::Up(Context& ctx) {
  if (--row >= 1) return;
  row = 1;
  if (top > 1) {
    NormalColour(ctx);
    ScrollWindow(ctx, shape_.first_row, 1, LastScreenRow(), 80, 1, 0);
    --top;
  }
}

void ListWindow::Down(Context& ctx) {
  if (Current() >= last_) return;
  if (++row <= shape_.rows) return;
  row = shape_.rows;
  NormalColour(ctx);
  ScrollWindow(ctx, shape_.first_row, 1, LastScreenRow(), 80, 1, 1);
  ++top;
}

void ListWindow::Home() {
  top = 1;
  row = 1;
}

void ListWindow::ShowOnLastRow(int position) {
  top = std::max(position - (shape_.rows - 1), 1);
  row = shape_.rows;
  KeepInRange();
}

void ListWindow::PageUp() {
  top = std::max(top - shape_.page_back, 1);
}

void ListWindow::PageDown() {
  // With kStatementWindow and 300 positions, top 283 becomes 297; a cursor on row 17 would be at
  // 313, so KeepInRange moves it to row 4.
  if (top + shape_.rows <= last_) top += shape_.page_forward;
  KeepInRange();
}

void ListWindow::ScrollFromCurrent(Context& ctx, bool up) const {
  NormalColour(ctx);
  ScrollWindow(ctx, ScreenRow(), 1, LastScreenRow(), 80, 1, up ? 1 : 0);
}

void ListWindow::KeepInRange() {
  top = std::clamp(top, 1, last_);
  row = std::clamp(row, 1, shape_.rows);
  if (Current() > last_) row = last_ - top + 1;
}

}  // namespace morvan
