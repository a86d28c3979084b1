#include "platform/terminal_painter.h"

#include <cstring>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <ncurses.h>
#include <term.h>

#undef lines
#undef columns

namespace morvan::platform {

namespace {

// A terminfo string without its padding marks ("$<5>"): the painter's output
// goes out in one write to terminal emulators, none of which waits for
// padding.
std::string Unpadded(const char* s) {
  std::string out;
  if (!s || s == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

std::string String(const char* name) {
  return Unpadded(::tigetstr(const_cast<char*>(name)));
}

bool Flag(const char* name) {
  return ::tigetflag(const_cast<char*>(name)) > 0;
}

}  // namespace

void TerminalPainter::Prepare() {
  cup_ = String("cup");
  sgr0_ = String("sgr0");
  op_ = String("op");
  setaf_ = String("setaf");
  setab_ = String("setab");
  setf_ = String("setf");
  setb_ = String("setb");
  bold_ = String("bold");
  blink_ = String("blink");
  rev_ = String("rev");
  smul_ = String("smul");
  auto_margin_ = Flag("am");
  eat_newline_glitch_ = Flag("xenl");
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
  Append(Unpadded(::tiparm(cup_.c_str(), row, col)));
  row_ = row;
  col_ = col;
}

void TerminalPainter::Colour(const std::string& ansi, const std::string& old_form, short colour) {
  // The older form numbers the colours as the PC does; its red and blue (and
  // cyan and brown) are the other way round from the ANSI numbers.
  static constexpr short kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if (!ansi.empty())
    Append(Unpadded(::tiparm(ansi.c_str(), colour)));
  else if (!old_form.empty())
    Append(Unpadded(::tiparm(old_form.c_str(), kSwap[colour & 7] + (colour & 8))));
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
