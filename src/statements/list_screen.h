#pragma once
// What the list screens (the statement editor, the routine list, the
// report's field list) do alike around their window: each turn of the key
// loop, the cursor bar's moves, the end of the list, and a position inserted
// or removed with the rows below it scrolled. A screen supplies its rows,
// its help lines and its cursor, and handles the keys that are its own.

#include <algorithm>
#include <span>

#include "statements/list_window.h"
#include "toolkit/pick_list_window.h"

namespace morvan {

class ListScreen {
 public:
  ListScreen(Context& ctx, ListWindow::Shape shape, int last)
      : ctx_(ctx), window_(shape, last), last_(last) {}
  virtual ~ListScreen() = default;
  ListScreen(const ListScreen&) = delete;
  ListScreen& operator=(const ListScreen&) = delete;

 protected:
  virtual void DrawRow(int row) = 0;
  virtual void ShowHelpLines() = 0;
  virtual void PlaceCursor() = 0;
  // End goes to the first empty position from the current one on.
  virtual bool IsEmpty(int position) { return false; }
  // Home: the first position on the first row.
  virtual void Home();

  void DrawWindow();
  // The position kept in range, its row drawn, the help lines shown and the
  // cursor placed; then a key is read, the help lines cleared and the
  // cursor hidden.
  pick_list::ListKey NextKey();
  // The cursor bar's moves (up, down, Home, End, Page up, Page down); false
  // for any other key.
  bool Move(pick_list::ListKey key);
  // The underline cursor on a blank at column of the current row.
  void ShowBarCursor(int column);

  // A blank item at the current position, the later ones moved down one (the
  // last one drops off); nothing at the last position.
  template <class Item>
  void InsertAtCurrent(std::span<Item> items) {
    const auto current = static_cast<size_t>(window_.Current());
    if (current >= items.size()) return;
    std::move_backward(items.begin() + static_cast<long>(current - 1), items.end() - 1,
                       items.end());
    items[current - 1] = Item{};
    window_.ScrollFromCurrent(ctx_, false);
  }
  // The item at the current position removed, the later ones moved up one
  // and a blank one at the end.
  template <class Item>
  void DeleteAtCurrent(std::span<Item> items) {
    const auto current = static_cast<size_t>(window_.Current());
    window_.ScrollFromCurrent(ctx_, true);
    std::move(items.begin() + static_cast<long>(current), items.end(),
              items.begin() + static_cast<long>(current - 1));
    items.back() = Item{};
    DrawRow(window_.Rows());
  }

  Context& ctx_;
  ListWindow window_;

 private:
  void End();

  int last_;
};

}  // namespace morvan
