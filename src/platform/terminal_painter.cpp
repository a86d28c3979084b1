#include "platform/terminal_painter.h"

#include "platform/terminfo_strings.h"

namespace morvan::platform {

void TerminalPainter::Prepare() {
  cup_ = TerminfoString("cup");
  sgr0_ = TerminfoString("sgr0");
  op_ = TerminfoString("op");
  setaf_ = TerminfoString("setaf");
  setab_ = TerminfoString("setab");
  setf_ = TerminfoString("setf");
  setb_ = TerminfoString("setb");
  bold_ = TerminfoString("bold");
  blink_ = TerminfoString("blink");
  rev_ = TerminfoString("rev");
  smul_ = TerminfoString("smul");
  auto_margin_ = TerminfoFlag("am");
  eat_newline_glitch_ = TerminfoFlag("xenl");
  Forget();
}

void TerminalPainter::Forget() {
  row_ = col_ = -1;
  look_known_ = false;
}

void TerminalPainter::AfterCurses() {
  row_ = col_ = -1;
  look_known_ = true;
  look_ = CellLook{};
}

void TerminalPainter::MoveTo(int row, int col) {
  if (row == row_ && col == col_) return;
  Append(TerminfoFormat(cup_, row, col));
  row_ = row;
  col_ = col;
}

void TerminalPainter::Colour(const std::string& ansi, const std::string& old_form, short colour) {
  // The older form numbers the colours as the PC does; its red and blue (and
  // cyan and brown) are the other way round from the ANSI numbers.
  static constexpr short kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (!ansi.empty())
    Append(TerminfoFormat(ansi, colour));
  else if (!old_form.empty())
    Append(TerminfoFormat(old_form, kSwap[colour & 7] + (colour & 8)));
}

void TerminalPainter::Look(const CellLook& look) {
  if (look_known_ && look == look_) return;
  // An attribute goes off only with all of them.
  if (!look_known_ || (look_.attrs & ~look.attrs) != 0 || (look.fg < 0 && look_.fg >= 0) ||
      (look.bg < 0 && look_.bg >= 0)) {
    const bool coloured = !look_known_ || look_.fg >= 0 || look_.bg >= 0;
    Append(sgr0_);
    // Not every terminal's reset takes the colours back too.
    if (coloured && (look.fg < 0 || look.bg < 0)) Append(op_);
    look_ = CellLook{};
    look_known_ = true;
  }
  const unsigned on = look.attrs & ~look_.attrs;
  if (on & CellLook::kBold) Append(bold_);
  if (on & CellLook::kBlink) Append(blink_);
  if (on & CellLook::kReverse) Append(rev_);
  if (on & CellLook::kUnderline) Append(smul_);
  if (look.fg >= 0 && look.fg != look_.fg) Colour(setaf_, setf_, look.fg);
  if (look.bg >= 0 && look.bg != look_.bg) Colour(setab_, setb_, look.bg);
  look_ = look;
}

void TerminalPainter::Cell(const std::string& bytes, int terminal_cols) {
  Append(bytes);
  if (col_ >= 0) ++col_;
  // At the right margin the terminal either wraps or waits to: unknown.
  if (col_ >= terminal_cols) row_ = col_ = -1;
}

void TerminalPainter::Normal() {
  if (look_known_ && look_ == CellLook{}) return;
  Append(sgr0_);
  Append(op_);
  look_ = CellLook{};
  look_known_ = true;
}

}  // namespace morvan::platform
