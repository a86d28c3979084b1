#pragma once
// The console on a real terminal, through ncursesw. Video memory is drawn at
// the top left of the terminal with the code page 437 glyphs and the PC's
// colours (see docs/platform.md); keys are read raw from the terminal and
// decoded by KeyDecoder.
//
// The terminal is restored on every way out: the destructor, Suspend (before
// a shell or another program), SIGTERM, SIGHUP, SIGINT and SIGQUIT (turned
// into ProgramEnded at the next wait, so that the program unwinds and closes
// its files), a second such signal or a crash (an emergency reset from the
// signal handler) and exit(). When the terminal has gone, every wait throws
// ProgramEnded{1}.
//
// Only one TerminalConsole that handles signals may exist at a time.

#include <poll.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/terminal_painter.h"

struct screen;  // ncurses

namespace morvan::platform {

// The terminal cannot be used; what() says why, in words for the user.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  // The terminal's input and output. Null: standard input and output when
  // both are terminals, else /dev/tty.
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  // Terminal type; null: $TERM.
  const char* term = nullptr;
  // A fixed size instead of the terminal's own (for output that is no
  // terminal, such as the benchmark's sink); 0: ask the terminal.
  int rows = 0;
  int cols = 0;
  // Take SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH and the crash signals.
  bool handle_signals = true;
  // How long a lone ESC waits for the rest of a sequence (ms); -1: as
  // $ESCDELAY says, 25 without it.
  int escape_wait_ms = -1;
};

class TerminalConsole : public Console {
 public:
  // Opens the terminal; on failure writes the reason to standard error and
  // returns null.
  static std::unique_ptr<TerminalConsole> Open(const TerminalOptions& options = {});

  // Throws TerminalUnavailable.
  explicit TerminalConsole(const TerminalOptions& options = {});
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  VideoMemory& Video() override { return video_; }
  bool IsColour() const override { return colour_mode_ != ColourMode::kMonochrome; }
  void Present() override;

  bool KeyPending() override;
  bool WaitForKey(int timeout_ms) override;
  Wakeup WaitForKeyOrFile(int fd, short events, int timeout_ms) override;
  std::string TakeKey() override;
  void DiscardTypeAhead() override;
  void Beep() override;

  double SecondsSinceMidnight() override;
  void Sleep(int ms) override;

  void Suspend() override;
  void Resume() override;
  void SuspendForHandOver() override;

  // Makes the next Present draw every cell again, as after the terminal was
  // disturbed by other output.
  void Repaint();

 private:
  enum class ColourMode { kMonochrome, kEight, kSixteen };

  void OpenTerminal(const TerminalOptions& options);
  void SetUpColours();
  void PrepareGlyphs();
  void PrepareResetSequence();
  void Restore();

  // Reads what the terminal sent, waiting at most wait_ms (-1: until input,
  // a signal or the end of the escape wait). Keys typed while the terminal
  // is too small are dropped with a beep: nobody can see what they would do.
  // Reads what input there is, waiting at most wait_ms (-1: as long as it
  // takes) for some; with extra, also until that file is ready (its revents
  // tell).
  void Pump(int wait_ms, pollfd* extra = nullptr);
  void HandleSignals();
  void ThrowIfEnding() const;
  void UpdateSize();
  void ClearThroughCurses();
  void DrawCells();
  void PlaceCursor();
  void ShowCursor();
  void SendCursorShape();
  // The painter's bytes to the terminal.
  void SendPainted();
  // Bytes straight to the terminal, after what ncurses has sent.
  void WriteRaw(const std::string& bytes);
  void ShowTooSmallNotice();
  // How a PC attribute byte looks on this terminal; blank: the cell shows no
  // character.
  CellLook LookFor(uint8_t attr, bool& blank) const;

  screen* screen_ = nullptr;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  bool own_streams_ = false;
  int in_fd_ = -1;
  int out_fd_ = -1;
  bool handle_signals_ = false;
  int fixed_rows_ = 0, fixed_cols_ = 0;

  VideoMemory video_;
  std::array<uint8_t, kVideoBytes> shown_{};  // what the terminal shows
  bool shown_valid_ = false;
  int shown_cursor_ = -1;  // curs_set state sent last (-1: unknown)
  int shown_shape_ = -1;   // DECSCUSR shape sent last (-1: unknown)
  bool too_small_ = false;
  bool suspended_ = false;
  ColourMode colour_mode_ = ColourMode::kMonochrome;
  std::array<std::string, 256> glyphs_;  // each byte's glyph in the locale's encoding
  std::array<CellLook, 256> looks_{};
  std::array<bool, 256> blank_{};
  TerminalPainter painter_;
  // Curses is to clear the terminal before the next picture (at the start,
  // after a resize, a repaint or a shell).
  bool clear_pending_ = true;
  // The terminal shows what the painter sent since curses last drew:
  // curses' own picture of the screen is out of date.
  bool curses_picture_stale_ = false;
  std::string set_shape_;  // terminfo Ss, when the terminal has it

  KeyDecoder decoder_;
  int escape_wait_ms_ = KeyDecoder::kEscapeWaitMs;
  long long last_input_ms_ = 0;
  int ending_status_ = 0;  // non-zero: the program must end (signal, terminal gone)
};

}  // namespace morvan::platform
