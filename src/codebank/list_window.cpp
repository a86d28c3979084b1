/*
 * Keeps a cursor row and a top position inside 300 positions: a move changes the row until it
 * meets an edge, and only then scrolls the screen and shifts the top.
 */
#include "codebank/list_window.h"

#include <algorithm>

#include "toolkit/colours.h"

namespace morvan::codebank {

void ListWindow::Up(Context& ctx) {
  if (--row >= 1) return;
  row = 1;
  if (top > 1) {
    NormalColour(ctx);
    ScrollWindow(ctx, kFirstRow, 1, kLastRow, 80, 1, 0);
    --top;
  }
}

void ListWindow::Down(Context& ctx) {
  if (Current() >= kPositions) return;
  if (++row <= kRows) return;
  row = kRows;
  NormalColour(ctx);
  ScrollWindow(ctx, kFirstRow, 1, kLastRow, 80, 1, 1);
  ++top;
}

void ListWindow::Home() {
  top = 1;
  row = 1;
}

void ListWindow::ShowOnLastRow(int position) {
  top = std::max(position - (kRows - 1), 1);
  row = kRows;
}

void ListWindow::PageUp() {
  top = std::max(top - 15, 1);
}

void ListWindow::PageDown() {
  // From top 283 the test still passes (283 + 17 = 300) and the top becomes 297; KeepInRange then
  // cuts a row of 17 to 4, position 300.
  if (top + kRows <= kPositions) top += 14;
  KeepInRange();
}

void ListWindow::ScrollFromCurrent(Context& ctx, bool up) const {
  NormalColour(ctx);
  ScrollWindow(ctx, ScreenRow(), 1, kLastRow, 80, 1, up ? 1 : 0);
}

void ListWindow::KeepInRange() {
  top = std::clamp(top, 1, kPositions);
  row = std::clamp(row, 1, kRows);
  if (Current() > kPositions) row = kPositions - top + 1;
}

}  // namespace morvan::codebank
