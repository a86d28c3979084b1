/*
 * Runs the key handling that list screens share. NextKey draws the cursor row and reads a key;
 * Move acts on it, or returns false to leave it to the screen. Positions live in window_, and the
 * screen's own DrawRow paints each row. Home, End and the page keys redraw the whole window, while
 * up and down do not.
 */
#include "statements/list_screen.h"

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"

namespace morvan {

void ListScreen::Home() {
  window_.Home();
  DrawWindow();
}

void ListScreen::DrawWindow() {
  for (int row = 1; row <= window_.Rows(); ++row) DrawRow(row);
}

pick_list::ListKey ListScreen::NextKey() {
  // A screen can set top and row directly, so they are clamped before the row is drawn.
  window_.KeepInRange();
  // Up and Down scroll without drawing, and the line they expose is the cursor row, so this call
  // fills it.
  DrawRow(window_.row);
  ShowHelpLines();
  PlaceCursor();
  const std::string key = ReadKeyWithClock(ctx_);
  NormalColour(ctx_);
  ScrollWindow(ctx_, 24, 1, 25, 80, 0, 1);
  ShowCursor(ctx_, false);
  return pick_list::ClassifyEditingKey(ctx_.keys, key);
}

bool ListScreen::Move(pick_list::ListKey key) {
  switch (key) {
    case pick_list::ListKey::kUp:
      window_.Up(ctx_);
      return true;
    case pick_list::ListKey::kDown:
      window_.Down(ctx_);
      return true;
    case pick_list::ListKey::kHome:
      Home();
      return true;
    case pick_list::ListKey::kEnd:
      End();
      return true;
    case pick_list::ListKey::kPageUp:
      window_.PageUp();
      DrawWindow();
      return true;
    case pick_list::ListKey::kPageDown:
      // The cursor row is kept unless no position is left under it.
      window_.PageDown();
      DrawWindow();
      return true;
    default:
      return false;
  }
}

void ListScreen::End() {
  int target = last_;  // no empty position: the last one
  for (int p = window_.Current(); p <= last_; ++p) {
    if (IsEmpty(p)) {
      target = p;
      break;
    }
  }
  window_.ShowOnLastRow(target);
  DrawWindow();
}

void ListScreen::ShowBarCursor(int column) {
  SetCursorShape(ctx_, 0, IsColourDisplay(ctx_) ? 6 : 11);
  NormalColour(ctx_);
  PrintAtPos(ctx_, window_.ScreenRow(), column, " ");
  Locate(ctx_, window_.ScreenRow(), column);
  ShowCursor(ctx_, true);
}

}  // namespace morvan
