// Bytes the terminal presenter sends to the terminal: for one typed character
// and for a full repaint of a busy screen (all 2000 cells with varied
// characters and colours), on a 16-colour, an 8-colour and a monochrome
// terminal type. The output goes to a file whose growth is counted; the
// counters are bytes per iteration. Beside them: a minimal ncursesw program
// drawing the same cells, and the fewest bytes that can show them (the
// characters, one cursor placement per row and the colour changes).

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <ncurses.h>
#include <term.h>
#undef lines
#undef columns
#undef cursor_visible

namespace {

using morvan::platform::kScreenCols;
using morvan::platform::kScreenRows;
using morvan::platform::TerminalConsole;
using morvan::platform::TerminalOptions;
using morvan::platform::VideoMemory;

// A terminal that is a file: everything sent is counted.
class Sink {
 public:
  Sink() : out_(std::tmpfile()) {
    int fds[2];
    if (::pipe(fds) == 0) {
      in_ = ::fdopen(fds[0], "r");
      write_end_ = fds[1];
    }
  }
  ~Sink() {
    if (in_) std::fclose(in_);
    if (write_end_ >= 0) ::close(write_end_);
    if (out_) std::fclose(out_);
  }
  TerminalOptions Options(const char* term) const {
    TerminalOptions o;
    o.in = in_;
    o.out = out_;
    o.term = term;
    o.rows = kScreenRows;
    o.cols = kScreenCols;
    o.handle_signals = false;
    return o;
  }
  // The bytes the console sends to present its screen.
  long Present(TerminalConsole& console) const {
    const long before = Bytes();
    console.Present();
    return Bytes() - before;
  }
  long Written() const { return Bytes(); }

 private:
  long Bytes() const {
    std::fflush(out_);
    struct stat st;
    return ::fstat(::fileno(out_), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  }

  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  int write_end_ = -1;
};

// A screen like the painter's with everything in use: header and message
// rows in reverse, frames, fields, text in several colours, no blank cell.
void FillBusyScreen(VideoMemory& v, int variant) {
  static const std::string text =
      "CUSTOMER NAME \xB0\xB0\xB0\xB0\xB0\xB0 \xB3 Amount \xF9\xB1\xB1 \xC9\xCD\xCD\xBB "
      "Cr\x82"
      "dit \xDA\xC4\xC4\xBF 0123456789 \xFA total \xB2\xB2 \xC5\xCE "
      "Stra\xE1"
      "e ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
  static const uint8_t palette[] = {0x17, 0x1F, 0x71, 0x1E, 0x4F, 0x30, 0x07, 0x70, 0x1B, 0x2F};
  static const int runs[] = {9, 14, 6, 11, 17, 8, 5, 12, 10, 7};
  size_t at = static_cast<size_t>(variant) * 7;
  int seg = variant;
  for (int row = 1; row <= kScreenRows; ++row) {
    int col = 1;
    while (col <= kScreenCols) {
      const int len = runs[seg % 10];
      const uint8_t attr = (row == 1 || row >= 24) ? 0x71 : palette[(seg + row) % 10];
      for (int i = 0; i < len && col <= kScreenCols; ++i, ++col) {
        uint8_t ch = static_cast<uint8_t>(text[at++ % text.size()]);
        if (ch == ' ') ch = static_cast<uint8_t>('a' + (at % 26));
        v.Put(row, col, ch, attr);
      }
      ++seg;
    }
  }
}

// The counter of a benchmark: bytes sent per iteration.
void CountBytes(benchmark::State& state, long bytes) {
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void TypedCharacter(benchmark::State& state, const char* term) {
  Sink sink;
  TerminalConsole console(sink.Options(term));
  auto& v = console.Video();
  FillBusyScreen(v, 0);
  v.cursor_row = 10;
  v.cursor_col = 20;
  console.Present();
  long bytes = 0;
  int n = 0;
  for (auto _ : state) {
    // The character appears at the cursor, which moves on one cell.
    v.Put(v.cursor_row, v.cursor_col, static_cast<uint8_t>('A' + n % 26), 0x1F);
    if (++v.cursor_col > 60) v.cursor_col = 20;
    ++n;
    bytes += sink.Present(console);
  }
  CountBytes(state, bytes);
}

void FullRepaint(benchmark::State& state, const char* term) {
  Sink sink;
  TerminalConsole console(sink.Options(term));
  FillBusyScreen(console.Video(), 0);
  console.Video().cursor_visible = false;
  console.Present();
  long bytes = 0;
  for (auto _ : state) {
    console.Repaint();
    bytes += sink.Present(console);
  }
  CountBytes(state, bytes);
}

// Every cell changes: one busy screen replaced by another.
void ScreenChange(benchmark::State& state, const char* term) {
  Sink sink;
  TerminalConsole console(sink.Options(term));
  console.Video().cursor_visible = false;
  console.Present();
  long bytes = 0;
  int variant = 0;
  for (auto _ : state) {
    FillBusyScreen(console.Video(), ++variant % 2 + 1);
    bytes += sink.Present(console);
  }
  CountBytes(state, bytes);
}

// The PC colour of an attribute as the terminal's colour number.
constexpr short kTerminalColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
short Foreground(uint8_t attr) {
  return static_cast<short>(kTerminalColour[attr & 7] + ((attr & 8) ? 8 : 0));
}
short Background(uint8_t attr) {
  return kTerminalColour[(attr >> 4) & 7];
}

// A plain ncursesw program: every PC attribute its own colour pair, every
// cell drawn with mvadd_wch, refresh after each change.
class MinimalCurses {
 public:
  explicit MinimalCurses(const Sink& sink, const char* term) : sink_(sink) {
    TerminalOptions o = sink.Options(term);
    screen_ = ::newterm(const_cast<char*>(term), o.out, o.in);
    ::set_term(screen_);
    ::raw();
    ::noecho();
    ::start_color();
    // Sixteen colours as pairs of their own; with eight, the bright ones bold.
    if (::has_colors() && COLORS >= 16 && COLOR_PAIRS >= 128)
      colours_ = 16;
    else if (::has_colors() && COLORS >= 8 && COLOR_PAIRS >= 64)
      colours_ = 8;
    for (int a = 1; a < 128 && colours_; ++a) {
      const auto attr = static_cast<uint8_t>(a);
      if (colours_ == 8 && (attr & 8)) continue;
      ::init_pair(static_cast<short>(a), Foreground(attr), Background(attr));
    }
  }
  ~MinimalCurses() {
    ::endwin();
    ::delscreen(screen_);
  }
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    wchar_t wc[2] = {static_cast<wchar_t>(morvan::platform::Cp437ToUnicode(ch)), L'\0'};
    cchar_t c;
    const bool bright = colours_ == 8 && (attr & 8);
    const short pair = colours_ ? static_cast<short>(attr & (bright ? 0x77 : 0x7F)) : 0;
    ::setcchar(&c, wc, bright ? A_BOLD : A_NORMAL, pair, nullptr);
    ::mvadd_wch(row - 1, col - 1, &c);
  }
  long Refresh() {
    const long before = sink_.Written();
    ::refresh();
    return sink_.Written() - before;
  }
  long Repaint() {
    ::clearok(curscr, TRUE);
    return Refresh();
  }

 private:
  const Sink& sink_;
  screen* screen_ = nullptr;
  int colours_ = 0;
};

// Fills a minimal program's screen like FillBusyScreen.
void FillBusyScreen(MinimalCurses& m, int variant) {
  VideoMemory v;
  FillBusyScreen(v, variant);
  for (int row = 1; row <= kScreenRows; ++row)
    for (int col = 1; col <= kScreenCols; ++col)
      m.Put(row, col, v.CharAt(row, col), v.AttrAt(row, col));
}

void MinimalTypedCharacter(benchmark::State& state, const char* term) {
  Sink sink;
  MinimalCurses m(sink, term);
  FillBusyScreen(m, 0);
  m.Refresh();
  long bytes = 0;
  int n = 0, col = 20;
  for (auto _ : state) {
    m.Put(10, col, static_cast<uint8_t>('A' + n % 26), 0x1F);
    if (++col > 60) col = 20;
    ::move(9, col - 1);
    ++n;
    bytes += m.Refresh();
  }
  CountBytes(state, bytes);
}

void MinimalFullRepaint(benchmark::State& state, const char* term) {
  Sink sink;
  MinimalCurses m(sink, term);
  FillBusyScreen(m, 0);
  m.Refresh();
  long bytes = 0;
  for (auto _ : state) bytes += m.Repaint();
  CountBytes(state, bytes);
}

// The fewest bytes: the characters in UTF-8, the cursor placed at the start
// of each row, and at each change of colour the terminal's own controls
// for the foreground and background that changed.
long FewestBytesOfScreen(const char* term, int variant) {
  int err = 0;
  if (::setupterm(const_cast<char*>(term), -1, &err) != OK) return 0;
  auto cap = [](const char* name) {
    char* s = ::tigetstr(const_cast<char*>(name));
    return s && s != reinterpret_cast<char*>(-1) ? std::string(s) : std::string();
  };
  const std::string setaf = cap("setaf"), setab = cap("setab"), cup = cap("cup");
  VideoMemory v;
  FillBusyScreen(v, variant);
  long bytes = 0;
  int fg = -1, bg = -1;
  for (int row = 1; row <= kScreenRows; ++row) {
    bytes += static_cast<long>(std::strlen(::tiparm(cup.c_str(), row - 1, 0)));
    for (int col = 1; col <= kScreenCols; ++col) {
      const uint8_t attr = v.AttrAt(row, col);
      if (!setaf.empty() && Foreground(attr) != fg) {
        fg = Foreground(attr);
        bytes += static_cast<long>(std::strlen(::tiparm(setaf.c_str(), fg)));
      }
      if (!setab.empty() && Background(attr) != bg) {
        bg = Background(attr);
        bytes += static_cast<long>(std::strlen(::tiparm(setab.c_str(), bg)));
      }
      bytes += static_cast<long>(
          morvan::platform::Cp437ToUtf8(std::string(1, static_cast<char>(v.CharAt(row, col))))
              .size());
    }
  }
  return bytes;
}

void FewestFullRepaint(benchmark::State& state, const char* term) {
  const long bytes = FewestBytesOfScreen(term, 0);
  long total = 0;
  for (auto _ : state) total += bytes;
  CountBytes(state, total);
}

// A typed character: the character itself, where the cursor already is, in
// the colour the last one was written in.
void FewestTypedCharacter(benchmark::State& state, const char*) {
  long total = 0;
  for (auto _ : state) total += 1;
  CountBytes(state, total);
}

const char* const kTerms[] = {"xterm-256color", "screen", "vt100"};

int Register() {
  for (const char* term : kTerms) {
    benchmark::RegisterBenchmark((std::string("TypedCharacter/") + term).c_str(), TypedCharacter,
                                 term);
    benchmark::RegisterBenchmark((std::string("FullRepaint/") + term).c_str(), FullRepaint, term);
    benchmark::RegisterBenchmark((std::string("ScreenChange/") + term).c_str(), ScreenChange, term);
    benchmark::RegisterBenchmark((std::string("MinimalTypedCharacter/") + term).c_str(),
                                 MinimalTypedCharacter, term);
    benchmark::RegisterBenchmark((std::string("MinimalFullRepaint/") + term).c_str(),
                                 MinimalFullRepaint, term);
    benchmark::RegisterBenchmark((std::string("FewestTypedCharacter/") + term).c_str(),
                                 FewestTypedCharacter, term);
    benchmark::RegisterBenchmark((std::string("FewestFullRepaint/") + term).c_str(),
                                 FewestFullRepaint, term);
  }
  return 0;
}
const int kRegistered = Register();

}  // namespace

BENCHMARK_MAIN();
