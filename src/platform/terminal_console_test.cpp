/*
 * Runs a TerminalConsole against a pseudo-terminal and checks the bytes it sends, the keys it
 * returns and the terminal modes it leaves behind. A reader thread in Pty keeps draining the
 * master side into a shared string, and Output() writes a marker behind the console's bytes to
 * know where to cut that string. Tests play both parts in turn: they type or resize on the master,
 * call the console, then compare. Many call Output() once merely to throw away earlier drawing, so
 * that the next call holds only the step under test.
 */
#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/control_flow.h"

namespace morvan::platform {
namespace {

// A pseudo-terminal: the console runs on its slave side, the test plays the
// terminal on the master side and collects everything the console sends.
class Pty {
 public:
  explicit Pty(int rows = 25, int cols = 80) {
    // O_NOCTTY keeps the pair from becoming the test process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pseudo-terminal slave");
    SetSize(rows, cols);
    // Each stream gets its own duplicate, so fclose leaves slave_ open for Output() and
    // SlaveModes().
    in_ = ::fdopen(::dup(slave_), "r");
    out_ = ::fdopen(::dup(slave_), "w");
    // Started in the body, when stop_, mu_ and seen_, declared after reader_, are already
    // constructed. Without a reader the console's writes would block once the terminal's buffer is
    // full.
    reader_ = std::thread([this] { Read(); });
  }
  ~Pty() {
    StopReading();
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }

  // The console is lent the streams that ~Pty closes, so a test declares its Pty before the
  // console and thus destroys it after.
  TerminalOptions Options(bool signals = false) const {
    TerminalOptions o;
    o.in = in_;
    o.out = out_;
    o.term = "xterm-256color";
    o.handle_signals = signals;
    return o;
  }
  void SetSize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  // A failed ASSERT_EQ leaves only this function; the calling test goes on.
  void Type(const std::string& bytes) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
  }
  // Everything the console has written so far (written before the call).
  std::string Output() {
    static int serial = 0;
    // The marker goes through the same slave, so it arrives behind all that the console has
    // written. The serial number keeps a marker left over from a timed-out call from being taken
    // for this one.
    const std::string marker = "\x01sync" + std::to_string(++serial) + "\x02";
    ssize_t n = ::write(slave_, marker.data(), marker.size());
    EXPECT_EQ(n, static_cast<ssize_t>(marker.size()));
    for (int i = 0; i < 2000; ++i) {  // bounded: at most two seconds
      {
        // Held for the search only and released before the sleep, so that the reader can append.
        std::lock_guard<std::mutex> lock(mu_);
        auto at = seen_.find(marker);
        if (at != std::string::npos) {
          std::string out = seen_.substr(0, at);
          // Drops the marker too: from "b" and its marker, "b" is returned and the next call
          // starts after both.
          seen_.erase(0, at + marker.size());
          return out;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "terminal output did not arrive";
    return "";
  }
  // Modes belong to the terminal, not to a descriptor, so slave_ shows what the console set
  // through its own streams.
  termios SlaveModes() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }
  // The terminal goes away, as when its window is closed.
  void HangUp() {
    // The reader must have ended before the descriptor it polls is closed.
    StopReading();
    ::close(master_);
    // Tells the destructor that the master is closed already.
    master_ = -1;
  }

 private:
  void Read() {
    char buf[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 10 ms limit lets the loop notice stop_ even when the console sends nothing.
      if (::poll(&p, 1, 10) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      std::lock_guard<std::mutex> lock(mu_);
      seen_.append(buf, static_cast<size_t>(n));
    }
  }
  void StopReading() {
    stop_ = true;
    // After HangUp the destructor comes here again; the thread is then no longer joinable.
    if (reader_.joinable()) reader_.join();
  }
  int master_ = -1, slave_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  // Guards seen_, which the reader fills and Output() cuts.
  std::mutex mu_;
  std::string seen_;
};

// A key without a character: a zero byte, then the scan code, so X(80) is "\0P". The zero needs
// the counted constructor, as a plain "\0" literal would give an empty string.
std::string X(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}

TEST(TerminalConsole, ControlKeysArriveAsTheyAreTyped) {
  Pty pty;
  TerminalConsole console(pty.Options());
  // Flow control, signals and the line discipline would swallow these.
  pty.Type("\x13\x11\x03\x1a\x16\x19\x0f\x1c\r\x1b[B\xc3\xa9");
  // 13 must not arrive as 10, which the line discipline's CR translation would make of it.
  for (int code : {19, 17, 3, 26, 22, 25, 15, 28, 13})
    EXPECT_EQ(console.TakeKey(), std::string(1, static_cast<char>(code))) << code;
  // ESC [ B is the down arrow, scan code 80.
  EXPECT_EQ(console.TakeKey(), X(80));
  // The two UTF-8 bytes C3 A9 are é, which is 0x82 in code page 437.
  EXPECT_EQ(console.TakeKey(), "\x82");
  EXPECT_FALSE(console.KeyPending());
}

TEST(TerminalConsole, DiscardTypeAheadDropsPendingKeys) {
  Pty pty;
  TerminalConsole console(pty.Options());
  pty.Type("ab\x1b[A");
  // Makes sure that typed input has arrived before it is discarded.
  ASSERT_TRUE(console.WaitForKey(2000));
  console.DiscardTypeAhead();
  pty.Type("c");
  EXPECT_EQ(console.TakeKey(), "c");
}

TEST(TerminalConsole, PresentDrawsGlyphsAndColoursAndThenOnlyTheChanges) {
  Pty pty;
  TerminalConsole console(pty.Options());
  EXPECT_TRUE(console.IsColour());
  auto& v = console.Video();
  v.cursor_visible = false;
  // Split after \xFA because D and B are hex digits and would be read as part of the escape.
  const std::string label =
      " MORVAN\xFA"
      "DB ";
  for (size_t i = 0; i < label.size(); ++i)
    v.Put(1, 30 + static_cast<int>(i), static_cast<uint8_t>(label[i]), 0x71);
  v.Put(5, 1, 0xDA, 0x14);  // red on blue
  v.Put(5, 2, 0xD9, 0x1F);  // bright white on blue
  v.Put(6, 1, 0x18, 0x07);
  console.Present();
  const std::string first = pty.Output();
  EXPECT_NE(first.find(" MORVAN\xC2\xB7"
                       "DB "),
            std::string::npos);
  EXPECT_NE(first.find("\xE2\x94\x8C"), std::string::npos);  // ┌
  EXPECT_NE(first.find("\xE2\x94\x98"), std::string::npos);  // ┘
  EXPECT_NE(first.find("\xE2\x86\x91"), std::string::npos);  // ↑
  // The PC numbers red 4 and blue 1, the terminal the other way round: 0x14 is foreground 4 on
  // background 1 and becomes 31 and 44.
  EXPECT_NE(first.find("\x1b[31m"), std::string::npos);      // PC red is red
  EXPECT_NE(first.find("\x1b[44m"), std::string::npos);      // PC blue is blue
  EXPECT_NE(first.find("\x1b[97m"), std::string::npos);      // intense white is bright

  console.Present();
  EXPECT_EQ(pty.Output(), "");  // nothing changed, nothing sent

  v.Put(6, 2, 'x', 0x07);
  console.Present();
  const std::string typed = pty.Output();
  EXPECT_NE(typed.find('x'), std::string::npos);
  // Room for a cursor move and colours, but far too little for redrawing 2000 cells.
  EXPECT_LE(typed.size(), 64u) << typed;
}

TEST(TerminalConsole, ATypedCharacterSendsOnlyWhatChangedOnTheTerminal) {
  Pty pty;
  TerminalConsole console(pty.Options());
  auto& v = console.Video();
  v.cursor_row = 6;
  v.cursor_col = 1;
  console.Present();
  // Leaves the terminal's cursor at row 6, column 2 with the colours of 0x1F on, the state the
  // next step builds on.
  v.Put(6, 1, 'a', 0x1F);
  v.cursor_col = 2;
  console.Present();
  pty.Output();

  // The cursor is where the character goes and the colours are on already.
  v.Put(6, 2, 'b', 0x1F);
  v.cursor_col = 3;
  console.Present();
  EXPECT_EQ(pty.Output(), "b");

  // Elsewhere, in other colours: one placement, the colour that differs, and
  // the cursor put back on its cell.
  v.Put(10, 5, 'c', 0x4F);
  console.Present();
  // 0x4F keeps the foreground 15 of 0x1F, so only the background is sent: PC red 4 is the
  // terminal's 1, hence 41.
  EXPECT_EQ(pty.Output(), "\x1b[10;5H\x1b[41mc\x1b[6;3H");

  // Curses' own picture never sends anything of its own meanwhile.
  pty.Type("k");
  EXPECT_EQ(console.TakeKey(), "k");
  console.Beep();
  EXPECT_EQ(pty.Output(), "\a");
}

TEST(TerminalConsole, AttributesOnEachKindOfTerminal) {
  // The expected text need only occur somewhere in what one changed cell sends. In 0x84 the top
  // bit is blinking and not part of the background, which stays black and is not sent.
  struct Case {
    const char* term;
    uint8_t attr;
    const char* expected;
  };
  const Case cases[] = {
      {"xterm-256color", 0x1F, "\x1b[97m\x1b[44m"},  // sixteen colours: bright white on blue
      {"xterm-256color", 0x00, "\x1b[2;2H "},        // black on black: a blank
      {"xterm", 0x1F, "\x1b[1m\x1b[44mx"},           // eight: intensity is bold
      {"xterm", 0x84, "\x1b[5m\x1b[31mx"},           // blinking red
      {"vt100", 0x70, "\x1b[7m"},                    // monochrome: reverse video
      {"vt100", 0x01, "\x1b[4m"},                    // blue writing underlined
      {"vt100", 0x0F, "\x1b[1m"},                    // intense
  };
  // Each from the blank screen's white on black.
  for (const Case& c : cases) {
    // A new terminal and console for each case, since the type is given at opening and colours
    // left on by one case would change the next one's output.
    Pty pty;
    TerminalOptions o = pty.Options();
    o.term = c.term;
    TerminalConsole console(o);
    console.Present();
    pty.Output();
    console.Video().Put(2, 2, 'x', c.attr);
    console.Present();
    const std::string out = pty.Output();
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.term << " " << int{c.attr} << out;
  }
}

TEST(TerminalConsole, AttributesAreNormalAgainBeforeAnotherProgramTakesOver) {
  Pty pty;
  TerminalConsole console(pty.Options());
  console.Video().Put(1, 1, 'a', 0x1F);
  console.Present();
  pty.Output();
  console.SuspendForHandOver();
  // rfind from position 0 asks whether the output starts with this: the reset must precede
  // anything else, as the cell left white on blue switched on.
  EXPECT_EQ(pty.Output().rfind("\x1b(B\x1b[m\x1b[39;49m", 0), 0u);

  console.Resume();
  pty.Output();
  console.Suspend();
  const std::string out = pty.Output();
  EXPECT_NE(out.find("\x1b(B\x1b[m"), std::string::npos);
  EXPECT_LT(out.find("\x1b(B\x1b[m"), out.find("\x1b[?1049l"));
}

TEST(TerminalConsole, ATerminalTooSmallShowsANotice) {
  // One row short of the 25 needed.
  Pty pty(24, 80);
  TerminalConsole console(pty.Options());
  console.Video().Put(1, 1, 'Q', 0x07);
  console.Present();
  const std::string out = pty.Output();
  EXPECT_NE(out.find("Please enlarge the terminal to at least 80 x 25"), std::string::npos);
  EXPECT_EQ(out.find('Q'), std::string::npos);
}

TEST(TerminalConsole, KeysTypedAtTheTooSmallNoticeAreDroppedWithABeep) {
  Pty pty(20, 70);
  TerminalConsole console(pty.Options(/*signals=*/true));
  console.Present();
  pty.Output();
  pty.Type("abc\x1b[A");
  // Asking for a key is what reads the input here, and so what drops it and beeps.
  EXPECT_FALSE(console.KeyPending());
  EXPECT_NE(pty.Output().find('\a'), std::string::npos);

  pty.SetSize(25, 80);
  // raise returns only after the handler has run, so the next Present can already take in the new
  // size.
  std::raise(SIGWINCH);
  console.Present();
  pty.Type("d");
  EXPECT_EQ(console.TakeKey(), "d");
}

TEST(TerminalConsole, ALongEscapeWaitMakesEscapeThenALetterAnAltKey) {
  Pty pty;
  TerminalOptions o = pty.Options();
  // Far longer than the gap between the two Type calls, so the ESC is still held back when the x
  // comes and the pair becomes Alt-X, scan code 45.
  o.escape_wait_ms = 5000;
  TerminalConsole console(o);
  pty.Type("\x1b");
  EXPECT_FALSE(console.KeyPending());
  pty.Type("x");
  EXPECT_EQ(console.TakeKey(), X(45));
}

TEST(TerminalConsole, ResizeRedrawsTheScreen) {
  // Starts one row too small, so the Q is first drawn after the enlargement.
  Pty pty(24, 80);
  TerminalConsole console(pty.Options(/*signals=*/true));
  console.Video().Put(1, 1, 'Q', 0x07);
  console.Present();
  pty.Output();
  pty.SetSize(30, 100);
  std::raise(SIGWINCH);  // the kernel sends it only to the terminal's own session
  console.Present();
  EXPECT_NE(pty.Output().find('Q'), std::string::npos);

  // Too small again: the notice replaces the screen, which is cleared first.
  pty.SetSize(24, 80);
  std::raise(SIGWINCH);
  console.Present();
  const std::string notice = pty.Output();
  EXPECT_NE(notice.find("\x1b[2J"), std::string::npos);
  EXPECT_LT(notice.find("\x1b[2J"), notice.find("Please enlarge"));
}

TEST(TerminalConsole, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  Pty pty;
  const termios before = pty.SlaveModes();
  // The later checks mean something only if the terminal starts in line mode.
  ASSERT_TRUE(before.c_lflag & ICANON);
  TerminalConsole console(pty.Options());
  console.Video().Put(3, 3, 'Z', 0x07);
  console.Present();
  EXPECT_FALSE(pty.SlaveModes().c_lflag & ICANON);
  EXPECT_FALSE(pty.SlaveModes().c_iflag & IXON);
  console.Suspend();
  termios during = pty.SlaveModes();
  EXPECT_TRUE(during.c_lflag & ICANON);
  EXPECT_TRUE(during.c_lflag & ECHO);
  pty.Output();
  // No Present follows before the output is read, so the Z must come from Resume itself.
  console.Resume();
  EXPECT_FALSE(pty.SlaveModes().c_lflag & ICANON);
  EXPECT_NE(pty.Output().find('Z'), std::string::npos);  // redrawn whole
}

TEST(TerminalConsole, TheTerminalIsRestoredAtTheEnd) {
  Pty pty;
  const termios before = pty.SlaveModes();
  {
    // The inner block destroys the console while the Pty is still there to be examined.
    TerminalConsole console(pty.Options(/*signals=*/true));
    console.Present();
  }
  const termios after = pty.SlaveModes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  const std::string out = pty.Output();
  EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos);  // main screen again
}

TEST(TerminalConsole, ASignalEndsTheProgramAtTheNextWait) {
  Pty pty;
  TerminalConsole console(pty.Options(/*signals=*/true));
  std::raise(SIGTERM);
  try {
    console.TakeKey();
    FAIL() << "no ProgramEnded";
  } catch (const ProgramEnded& e) {
    // The shell's convention for death by signal: SIGTERM is 15, so the status is 143.
    EXPECT_EQ(e.status, 128 + SIGTERM);
  }
}

TEST(TerminalConsole, AGoneTerminalEndsEveryWait) {
  Pty pty;
  TerminalConsole console(pty.Options());
  pty.HangUp();
  // The second round shows that the ended state lasts and is not used up by the first throw.
  for (int i = 0; i < 2; ++i) {
    try {
      console.TakeKey();
      FAIL() << "no ProgramEnded";
    } catch (const ProgramEnded& e) {
      EXPECT_EQ(e.status, 1);
    }
  }
}

TEST(TerminalConsole, AnUnusableTerminalIsReportedClearly) {
  Pty pty;
  TerminalOptions o = pty.Options();
  o.term = "no-such-terminal";
  try {
    TerminalConsole console(o);
    FAIL() << "opened";
  } catch (const TerminalUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-terminal"), std::string::npos);
  }
  o.term = "dumb";
  // Braces are needed: TerminalConsole(o) as a statement would declare a new console named o,
  // opened with default options.
  EXPECT_THROW(TerminalConsole{o}, TerminalUnavailable);
  o.term = "";
  EXPECT_THROW(TerminalConsole{o}, TerminalUnavailable);
}

}  // namespace
}  // namespace morvan::platform
