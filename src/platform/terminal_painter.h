#pragma once
// The bytes that change what a terminal shows, composed from its terminfo
// strings: cursor placement, attributes and colours, characters. The painter
// remembers where the terminal's cursor is and which attributes it has on, so
// that it sends only the placements and attribute changes a cell needs.
//
// It composes into a buffer and writes nothing itself; the terminal console
// sends the buffer. The terminal's description must be current (set_term).
#include <string>

namespace morvan::platform {

// How a cell looks: terminal colour numbers (-1: the terminal's default) and
// the attributes on it.
struct CellLook {
  enum : unsigned { kBold = 1, kBlink = 2, kReverse = 4, kUnderline = 8 };
  short fg = -1;
  short bg = -1;
  unsigned attrs = 0;
  bool operator==(const CellLook&) const = default;
};

class TerminalPainter {
 public:
  // Reads the current terminal's strings.
  void Prepare();

  // The terminal's state is not known (another program or curses wrote to
  // it): the next cell sets everything again.
  void Forget();
  // The terminal has normal attributes and an unknown cursor position, as
  // curses leaves it after an update.
  void AfterCurses();

  void MoveTo(int row, int col);  // 0-based
  void Look(const CellLook& look);
  // One character cell (its bytes) at the cursor; the cursor moves one on.
  // A cell in the terminal's last column leaves the cursor's place unknown.
  void Cell(const std::string& bytes, int terminal_cols);
  // Back to normal attributes and colours, when anything else is on.
  void Normal();

  bool moves_safely_at_bottom_right() const { return eat_newline_glitch_ || !auto_margin_; }

  std::string& buffer() { return buffer_; }

 private:
  void Append(const std::string& s) { buffer_ += s; }
  void Colour(const std::string& ansi, const std::string& old_form, short colour);

  std::string cup_, sgr0_, op_, setaf_, setab_, setf_, setb_, bold_, blink_, rev_, smul_;
  bool auto_margin_ = false;
  bool eat_newline_glitch_ = false;

  std::string buffer_;
  int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1 unknown
  bool look_known_ = false;
  CellLook look_;
};

}  // namespace morvan::platform
