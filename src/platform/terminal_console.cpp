#include "platform/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

// ncursesw: wide-character interface.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <ncurses.h>
#include <term.h>

#include "platform/control_flow.h"
#include "platform/cp437.h"
#include "platform/posix_io.h"
#include "platform/terminfo_strings.h"

// term.h defines macros named like terminfo capabilities; none is used here.
#undef lines
#undef columns
#undef cursor_visible

namespace morvan::platform {

namespace {

// State the signal handlers reach. A signal handler can only see static
// storage; everything here is written before the handlers are installed or is
// a sig_atomic_t, and the handlers only set flags, write to the wake-up pipe
// and, in an emergency, reset the terminal with async-signal-safe calls.
volatile std::sig_atomic_t g_terminating_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
int g_wake_pipe[2] = {-1, -1};
int g_tty_fd = -1;
termios g_saved_termios;
volatile std::sig_atomic_t g_have_termios = 0;
char g_reset_sequence[256];
size_t g_reset_length = 0;
TerminalConsole* g_active = nullptr;
bool g_atexit_registered = false;

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_old_terminating[4];
struct sigaction g_old_crash[5];
bool g_crash_installed[5] = {};
struct sigaction g_old_winch;
struct sigaction g_old_pipe;

void EmergencyReset() {
  if (g_tty_fd < 0) return;
  if (g_reset_length > 0) {
    ssize_t ignored = ::write(g_tty_fd, g_reset_sequence, g_reset_length);
    (void)ignored;
  }
  if (g_have_termios) ::tcsetattr(g_tty_fd, TCSANOW, &g_saved_termios);
}

void Wake() {
  if (g_wake_pipe[1] >= 0) {
    char c = 1;
    ssize_t ignored = ::write(g_wake_pipe[1], &c, 1);
    (void)ignored;
  }
}

extern "C" void OnTerminatingSignal(int sig) {
  if (g_terminating_signal != 0) {
    // Asked twice (the program did not reach a wait): reset the terminal and
    // die of the signal.
    EmergencyReset();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  g_terminating_signal = sig;
  Wake();
}

extern "C" void OnResize(int) {
  g_resized = 1;
  Wake();
}

extern "C" void OnCrash(int sig) {
  EmergencyReset();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void RestoreAtExit() {
  if (g_active) g_active->Suspend();
}

long long MonotonicMs() {
  timespec ts;
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool Utf8Locale() {
  const char* codeset = ::nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// A user without any locale settings ("C") still has a UTF-8 terminal today;
// a locale that names another character set is kept.
void ChooseLocale() {
  std::setlocale(LC_ALL, "");
  // Numbers and sorting stay as the programs write them, whatever the user's
  // language.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_COLLATE, "C");
  if (Utf8Locale()) return;
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype && (std::strcmp(ctype, "C") == 0 || std::strcmp(ctype, "POSIX") == 0)) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C");
  }
}

// What a terminal without the glyph shows instead (plain ASCII).
wchar_t AsciiFallback(uint8_t b) {
  switch (b) {
    case 0:
      return L' ';
    case 24:
    case 30:
      return L'^';
    case 25:
    case 31:
      return L'v';
    case 26:
    case 16:
      return L'>';
    case 27:
    case 17:
      return L'<';
    case 179:
    case 186:
      return L'|';
    case 196:
    case 205:
      return L'-';
    case 176:
    case 177:
    case 178:
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254:
      return L'#';
    case 249:
    case 250:
      return L'.';
    case 255:
      return L' ';
    default:
      if (b >= 179 && b <= 218) return L'+';
      return b >= 32 && b < 127 ? static_cast<wchar_t>(b) : L'?';
  }
}

std::string Capability(const char* name) {
  char* s = ::tigetstr(const_cast<char*>(name));
  if (!s || s == reinterpret_cast<char*>(-1)) return "";
  return s;
}

// PC colour number (blue = 1, red = 4) to curses colour number.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How light each PC colour looks, 0 darkest (black, blue, green, cyan, red,
// magenta, brown, white).
constexpr int kLightness[8] = {0, 1, 4, 5, 2, 3, 6, 7};

constexpr const char kTooSmall[] = "Please enlarge the terminal to at least 80 x 25";

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const TerminalOptions& options) {
  try {
    return std::make_unique<TerminalConsole>(options);
  } catch (const TerminalUnavailable& e) {
    std::fprintf(stderr, "cannot use the terminal: %s\n", e.what());
    return nullptr;
  }
}

TerminalConsole::TerminalConsole(const TerminalOptions& options)
    : handle_signals_(options.handle_signals),
      fixed_rows_(options.rows),
      fixed_cols_(options.cols),
      escape_wait_ms_(options.escape_wait_ms >= 0
                          ? options.escape_wait_ms
                          : EscapeWaitFromSetting(std::getenv("ESCDELAY"))) {
  if (handle_signals_ && g_active) throw TerminalUnavailable("the terminal is in use already");
  ChooseLocale();
  try {
    OpenTerminal(options);
  } catch (...) {
    Restore();
    throw;
  }
}

TerminalConsole::~TerminalConsole() {
  Restore();
}

void TerminalConsole::OpenTerminal(const TerminalOptions& options) {
  in_ = options.in;
  out_ = options.out;
  if (!in_ || !out_) {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
      in_ = stdin;
      out_ = stdout;
    } else {
      int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) throw TerminalUnavailable("no terminal to run on (/dev/tty cannot be opened)");
      in_ = ::fdopen(fd, "r");
      int fd2 = ::dup(fd);
      out_ = fd2 >= 0 ? ::fdopen(fd2, "w") : nullptr;
      own_streams_ = true;
      if (!in_ || !out_) throw TerminalUnavailable("the terminal cannot be opened");
      ::fcntl(fd2, F_SETFD, FD_CLOEXEC);
    }
  }
  in_fd_ = ::fileno(in_);
  out_fd_ = ::fileno(out_);

  const char* term = options.term ? options.term : std::getenv("TERM");
  if (!term || !*term) throw TerminalUnavailable("the terminal type is not known: TERM is not set");
  {
    // Check the type first, for a message that says what is wrong.
    int err = 0;
    TERMINAL* saved = cur_term;
    if (::setupterm(const_cast<char*>(term), out_fd_, &err) != OK) {
      set_curterm(saved);
      if (err == -1) throw TerminalUnavailable("the terminal database cannot be found");
      if (err == 1)
        throw TerminalUnavailable(std::string("terminal type \"") + term +
                                  "\" is a printing terminal, not a screen");
      throw TerminalUnavailable(std::string("terminal type \"") + term + "\" is not known");
    }
    bool can_place_cursor = !Capability("cup").empty();
    TERMINAL* probe = cur_term;
    set_curterm(saved);
    del_curterm(probe);
    if (!can_place_cursor)
      throw TerminalUnavailable(std::string("terminal type \"") + term +
                                "\" cannot place the cursor; a full-screen terminal is needed");
  }

  if (handle_signals_) {
    if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_wake_pipe[0] = g_wake_pipe[1] = -1;
    g_tty_fd = out_fd_;
    g_have_termios = ::tcgetattr(out_fd_, &g_saved_termios) == 0 ? 1 : 0;
    g_terminating_signal = 0;
    g_resized = 0;
    // Installed before ncurses starts, so that it keeps its own hands off.
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = OnTerminatingSignal;
    for (int i = 0; i < 4; ++i) ::sigaction(kTerminatingSignals[i], &sa, &g_old_terminating[i]);
    sa.sa_handler = OnResize;
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &sa, &g_old_winch);
    sa.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &sa, &g_old_pipe);
    sa.sa_handler = OnCrash;
    sa.sa_flags = SA_RESETHAND;
    for (int i = 0; i < 5; ++i) {
      // Keep a handler someone else installed (the sanitizers have theirs).
      struct sigaction old {};
      ::sigaction(kCrashSignals[i], nullptr, &old);
      g_crash_installed[i] = old.sa_handler == SIG_DFL && !(old.sa_flags & SA_SIGINFO);
      if (g_crash_installed[i]) ::sigaction(kCrashSignals[i], &sa, &g_old_crash[i]);
    }
    g_active = this;
    if (!g_atexit_registered) {
      g_atexit_registered = true;
      std::atexit(RestoreAtExit);
    }
  }

  screen_ = ::newterm(term, out_, in_);
  if (!screen_)
    throw TerminalUnavailable(std::string("terminal type \"") + term + "\" cannot be used");
  ::set_term(screen_);
  ::raw();
  ::noecho();
  ::nonl();
  ::meta(stdscr, TRUE);
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, FALSE);
  ::typeahead(-1);  // never break off an update for input: we read it ourselves
  ::leaveok(stdscr, FALSE);
  ::scrollok(stdscr, FALSE);
  ::idlok(stdscr, FALSE);
  {
    // Flow control and the special characters off, so that Ctrl+S, Ctrl+Q,
    // Ctrl+V, Ctrl+O and Ctrl+Y reach the program, and Return is 13.
    termios t;
    if (::tcgetattr(out_fd_, &t) == 0) {
      t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
      t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO);
      t.c_cc[VMIN] = 1;
      t.c_cc[VTIME] = 0;
      ::tcsetattr(out_fd_, TCSANOW, &t);
      ::def_prog_mode();
    }
  }
  SetUpColours();
  PrepareGlyphs();
  painter_.Prepare();
  PrepareResetSequence();
  set_shape_ = Capability("Ss");
  UpdateSize();
  ::curs_set(0);
  shown_cursor_ = 0;
}

void TerminalConsole::SetUpColours() {
  colour_mode_ = ColourMode::kMonochrome;
  if (!::has_colors() || ::start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 128) {
    colour_mode_ = ColourMode::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    colour_mode_ = ColourMode::kEight;
  } else {
    return;
  }
  // Pair 0 keeps the terminal's own colours, which ncurses returns to after
  // every update at the least cost; black on black (that pair's number) is
  // drawn as a blank in another pair instead.
  ::use_default_colors();
  const int fgs = colour_mode_ == ColourMode::kSixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < fgs; ++fg) {
      int pair = bg * fgs + fg;
      if (pair == 0) continue;
      short f = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
      ::init_pair(static_cast<short>(pair), f, kCursesColour[bg]);
    }
  }
}

void TerminalConsole::PrepareGlyphs() {
  for (int b = 0; b < 256; ++b) {
    auto wc = static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(b)));
    // A glyph the locale cannot show in one cell gets its ASCII stand-in.
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const size_t n = ::wcwidth(wc) == 1 ? std::wcrtomb(bytes, wc, &state) : static_cast<size_t>(-1);
    if (n == static_cast<size_t>(-1) || n == 0)
      glyphs_[b] = std::string(1, static_cast<char>(AsciiFallback(static_cast<uint8_t>(b))));
    else
      glyphs_[b] = std::string(bytes, n);
  }
  for (int a = 0; a < 256; ++a) {
    bool blank = false;
    looks_[a] = LookFor(static_cast<uint8_t>(a), blank);
    blank_[a] = blank;
  }
}

void TerminalConsole::PrepareResetSequence() {
  if (!handle_signals_) return;
  std::string seq = TerminfoString("Se") + TerminfoString("sgr0") + TerminfoString("op") +
                    TerminfoString("cnorm") + TerminfoString("rmcup");
  if (seq.size() > sizeof g_reset_sequence) seq.clear();
  std::memcpy(g_reset_sequence, seq.data(), seq.size());
  g_reset_length = seq.size();
}

void TerminalConsole::Restore() {
  if (screen_) {
    if (!suspended_) {
      painter_.Normal();
      SendPainted();
      if (!set_shape_.empty()) WriteRaw(Capability("Se"));
      ::endwin();
    }
    ::delscreen(screen_);
    screen_ = nullptr;
  }
  if (handle_signals_ && g_active == this) {
    for (int i = 0; i < 4; ++i) ::sigaction(kTerminatingSignals[i], &g_old_terminating[i], nullptr);
    for (int i = 0; i < 5; ++i)
      if (g_crash_installed[i]) ::sigaction(kCrashSignals[i], &g_old_crash[i], nullptr);
    ::sigaction(SIGWINCH, &g_old_winch, nullptr);
    ::sigaction(SIGPIPE, &g_old_pipe, nullptr);
    g_tty_fd = -1;
    g_reset_length = 0;
    g_have_termios = 0;
    for (int& fd : g_wake_pipe) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
    g_active = nullptr;
  }
  if (own_streams_) {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    own_streams_ = false;
  }
  in_ = out_ = nullptr;
}

// ---------------------------------------------------------------- output

void TerminalConsole::UpdateSize() {
  int rows = fixed_rows_, cols = fixed_cols_;
  if (rows <= 0 || cols <= 0) {
    winsize ws{};
    if (::ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
      rows = ws.ws_row;
      cols = ws.ws_col;
    } else {
      rows = LINES;
      cols = COLS;
    }
  }
  if (rows != LINES || cols != COLS) ::resizeterm(rows, cols);
  too_small_ = LINES < kScreenRows || COLS < kScreenCols;
  Repaint();
}

void TerminalConsole::Repaint() {
  shown_valid_ = false;
  shown_cursor_ = -1;
  shown_shape_ = -1;
  clear_pending_ = true;
}

CellLook TerminalConsole::LookFor(uint8_t attr, bool& blank) const {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  CellLook look;
  if (attr & 0x80) look.attrs |= CellLook::kBlink;
  blank = false;
  switch (colour_mode_) {
    case ColourMode::kSixteen:
      look.fg = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
      look.bg = kCursesColour[bg];
      blank = fg == 0 && bg == 0;
      break;
    case ColourMode::kEight:
      look.fg = kCursesColour[fg & 7];
      look.bg = kCursesColour[bg];
      if (fg & 8) look.attrs |= CellLook::kBold;
      blank = (fg & 7) == 0 && bg == 0;
      break;
    case ColourMode::kMonochrome: {
      // A monochrome terminal shows what a mono adapter would make of the
      // colour pair: a background lighter than the foreground is reverse
      // video (0x70), blue writing is underlined (0x01), the same colour on
      // itself is invisible; intensity is bold.
      const int ink = fg & 7;
      if (ink == bg && !(fg & 8)) {
        blank = true;
        look.attrs = 0;
      } else if (kLightness[bg] > kLightness[ink]) {
        look.attrs |= CellLook::kReverse;
      } else if (ink == 1) {
        look.attrs |= CellLook::kUnderline;
      }
      if (fg & 8) look.attrs |= CellLook::kBold;
      return look;
    }
  }
  // Black on black: a blank on black, in one colour pair with white on black.
  if (blank) look.fg = kCursesColour[7];
  return look;
}

void TerminalConsole::ClearThroughCurses() {
  // Curses clears the screen (entering the full-screen mode where needed)
  // from a blank picture of its own; the painter then draws on it.
  ::erase();
  ::clearok(curscr, TRUE);
  ::refresh();
  painter_.AfterCurses();
  clear_pending_ = false;
  curses_picture_stale_ = false;
}

void TerminalConsole::DrawCells() {
  const auto& bytes = video_.Bytes();
  const bool corner_scrolls =
      !painter_.moves_safely_at_bottom_right() && LINES == kScreenRows && COLS == kScreenCols;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const int at = (row * kScreenCols + col) * 2;
      if (shown_valid_ && bytes[at] == shown_[at] && bytes[at + 1] == shown_[at + 1]) continue;
      shown_[at] = bytes[at];
      shown_[at + 1] = bytes[at + 1];
      // Writing the last cell of such a terminal would scroll it.
      if (corner_scrolls && row == kScreenRows - 1 && col == kScreenCols - 1) continue;
      const uint8_t attr = bytes[at + 1];
      painter_.MoveTo(row, col);
      painter_.Look(looks_[attr]);
      static const std::string kBlank = " ";
      painter_.Cell(blank_[attr] ? kBlank : glyphs_[bytes[at]], COLS);
    }
  }
  shown_valid_ = true;
}

void TerminalConsole::SendPainted() {
  std::string& bytes = painter_.buffer();
  if (bytes.empty()) return;
  WriteRaw(bytes);
  bytes.clear();
  curses_picture_stale_ = true;
}

void TerminalConsole::WriteRaw(const std::string& bytes) {
  std::fflush(out_);
  WriteAll(out_fd_, bytes);  // a failure: the terminal has gone; nothing to be done
}

void TerminalConsole::PlaceCursor() {
  // The cursor rests on its cell even while hidden, where the next
  // character most likely goes.
  if (VideoMemory::OnScreen(video_.cursor_row, video_.cursor_col))
    painter_.MoveTo(video_.cursor_row - 1, video_.cursor_col - 1);
}

void TerminalConsole::ShowCursor() {
  const bool on =
      video_.cursor_visible && VideoMemory::OnScreen(video_.cursor_row, video_.cursor_col);
  const bool block = video_.cursor_shape.end - video_.cursor_shape.start >= 3;
  const int want = !on ? 0 : (!set_shape_.empty() || !block) ? 1 : 2;
  if (want != shown_cursor_) {
    // curs_set writes at once, and curses keeps it in mind for its end.
    if (::curs_set(want) == ERR && want == 2) ::curs_set(1);
    shown_cursor_ = want;
  }
}

void TerminalConsole::SendCursorShape() {
  // Terminals that know the shape control get the PC's blinking block or
  // underline; the others only tell normal from very visible (curs_set 2).
  if (set_shape_.empty() || !video_.cursor_visible) return;
  const bool block = video_.cursor_shape.end - video_.cursor_shape.start >= 3;
  const int shape = block ? 1 : 3;
  if (shape == shown_shape_) return;
  WriteRaw(::tiparm(set_shape_.c_str(), shape));
  shown_shape_ = shape;
}

void TerminalConsole::ShowTooSmallNotice() {
  painter_.Normal();
  SendPainted();
  // Curses draws the notice; what the painter drew is not in its picture.
  if (curses_picture_stale_ || clear_pending_) ::clearok(curscr, TRUE);
  ::erase();
  ::attrset(A_NORMAL);
  std::string notice = kTooSmall;
  if (static_cast<int>(notice.size()) > COLS)
    notice.resize(static_cast<size_t>(COLS > 0 ? COLS : 0));
  ::mvaddnstr(0, 0, notice.c_str(), static_cast<int>(notice.size()));
  if (shown_cursor_ != 0) {
    ::curs_set(0);
    shown_cursor_ = 0;
  }
  ::refresh();
  painter_.AfterCurses();
  clear_pending_ = false;
  curses_picture_stale_ = false;
  shown_valid_ = false;
}

void TerminalConsole::Present() {
  if (!screen_ || suspended_) return;
  HandleSignals();
  if (too_small_) {
    ShowTooSmallNotice();
    return;
  }
  if (clear_pending_) ClearThroughCurses();
  DrawCells();
  PlaceCursor();
  SendPainted();
  ShowCursor();
  SendCursorShape();
}

void TerminalConsole::Beep() {
  if (screen_ && !suspended_) ::beep();
}

// ---------------------------------------------------------------- input

void TerminalConsole::HandleSignals() {
  if (!handle_signals_) return;
  if (g_terminating_signal != 0 && ending_status_ == 0) {
    int sig = g_terminating_signal;
    ending_status_ = sig == SIGHUP ? 1 : 128 + sig;
  }
  if (g_resized) {
    g_resized = 0;
    if (screen_ && !suspended_) UpdateSize();
  }
}

void TerminalConsole::ThrowIfEnding() const {
  if (ending_status_ != 0) throw ProgramEnded{ending_status_};
}

void TerminalConsole::Pump(int wait_ms, pollfd* extra) {
  const size_t keys_before = decoder_.KeysPending();
  if (decoder_.Incomplete()) {
    const long long left = last_input_ms_ + escape_wait_ms_ - MonotonicMs();
    if (left <= 0) {
      decoder_.Timeout();
      wait_ms = 0;
    } else if (wait_ms < 0 || wait_ms > left) {
      wait_ms = static_cast<int>(left);
    }
  }
  pollfd fds[3] = {{in_fd_, POLLIN, 0}, {g_wake_pipe[0], POLLIN, 0}, {-1, 0, 0}};
  const bool wake = handle_signals_ && g_wake_pipe[0] >= 0;
  nfds_t n = wake ? 2 : 1;
  if (extra) {
    fds[n] = *extra;
    fds[n].revents = 0;
    ++n;
  }
  int rc = ::poll(fds, n, wait_ms);
  if (rc < 0 && errno != EINTR && ending_status_ == 0) ending_status_ = 1;  // cannot wait at all
  if (extra) extra->revents = rc > 0 ? fds[n - 1].revents : 0;
  if (rc > 0 && wake && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (::read(g_wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  const bool had_resize = g_resized != 0;
  // What was typed before this resize was typed at the notice.
  const bool typed_blind = too_small_;
  HandleSignals();
  if (had_resize) Present();
  if (rc > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    char buf[256];
    ssize_t got = ::read(in_fd_, buf, sizeof buf);
    if (got > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(got)));
      last_input_ms_ = MonotonicMs();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone (end of input, EIO after a hang-up).
      if (ending_status_ == 0) ending_status_ = 1;
    }
  }
  if (decoder_.Incomplete() && MonotonicMs() - last_input_ms_ >= escape_wait_ms_)
    decoder_.Timeout();
  if (typed_blind && decoder_.KeysPending() > keys_before) {
    decoder_.DiscardKeys();
    Beep();
  }
}

bool TerminalConsole::KeyPending() {
  ThrowIfEnding();
  if (!decoder_.HasKey()) Pump(0);
  ThrowIfEnding();
  return decoder_.HasKey();
}

bool TerminalConsole::WaitForKey(int timeout_ms) {
  Present();
  const long long deadline = MonotonicMs() + (timeout_ms > 0 ? timeout_ms : 0);
  for (;;) {
    ThrowIfEnding();
    if (decoder_.HasKey()) return true;
    const long long left = deadline - MonotonicMs();
    if (left <= 0) {
      Pump(0);
      ThrowIfEnding();
      return decoder_.HasKey();
    }
    Pump(static_cast<int>(left));
  }
}

Console::Wakeup TerminalConsole::WaitForKeyOrFile(int fd, short events, int timeout_ms) {
  Present();
  const long long deadline = MonotonicMs() + (timeout_ms > 0 ? timeout_ms : 0);
  for (;;) {
    ThrowIfEnding();
    if (decoder_.HasKey()) return Wakeup::kKey;
    const long long left = deadline - MonotonicMs();
    pollfd file{fd, events, 0};
    Pump(left > 0 ? static_cast<int>(left) : 0, &file);
    ThrowIfEnding();
    if (file.revents != 0) return Wakeup::kFile;
    if (left <= 0) return decoder_.HasKey() ? Wakeup::kKey : Wakeup::kTimeout;
  }
}

std::string TerminalConsole::TakeKey() {
  Present();
  for (;;) {
    ThrowIfEnding();
    if (decoder_.HasKey()) return decoder_.TakeKey();
    Pump(-1);
  }
}

void TerminalConsole::DiscardTypeAhead() {
  ThrowIfEnding();
  Pump(0);
  decoder_.DiscardKeys();
}

// ---------------------------------------------------------------- time

double TerminalConsole::SecondsSinceMidnight() {
  timespec ts;
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(ts.tv_nsec) / 1e9;
}

void TerminalConsole::Sleep(int ms) {
  Present();
  // Input that comes meanwhile is read and kept as type-ahead.
  const long long deadline = MonotonicMs() + (ms > 0 ? ms : 0);
  for (;;) {
    ThrowIfEnding();
    const long long left = deadline - MonotonicMs();
    if (left <= 0) return;
    Pump(static_cast<int>(left));
  }
}

// ---------------------------------------------------------------- suspend

void TerminalConsole::Suspend() {
  if (!screen_ || suspended_) return;
  painter_.Normal();
  SendPainted();
  if (!set_shape_.empty()) WriteRaw(Capability("Se"));
  ::endwin();
  std::fflush(out_);
  suspended_ = true;
}

void TerminalConsole::SuspendForHandOver() {
  if (!screen_ || suspended_) return;
  // Only the terminal's modes go back to what they were; curses is not
  // ended, since that would leave the full-screen mode and show the
  // line-mode screen until the next program starts its own, which finds
  // normal attributes.
  painter_.Normal();
  SendPainted();
  if (!set_shape_.empty()) WriteRaw(Capability("Se"));
  std::fflush(out_);
  ::reset_shell_mode();
  suspended_ = true;
}

void TerminalConsole::Resume() {
  if (!screen_ || !suspended_) return;
  suspended_ = false;
  ::reset_prog_mode();
  ::refresh();
  painter_.Forget();
  UpdateSize();
  Present();
}

}  // namespace morvan::platform
