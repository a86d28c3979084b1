// Bytes the terminal presenter sends to the terminal: for one typed character
// and for a full repaint of a busy screen (all 2000 cells with varied
// characters and colours), on a 16-colour, an 8-colour and a monochrome
// terminal type. The output goes to a file whose growth is counted; the
// counters are bytes per iteration.

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/terminal_console.h"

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

const char* const kTerms[] = {"xterm-256color", "screen", "vt100"};

int Register() {
  for (const char* term : kTerms) {
    benchmark::RegisterBenchmark((std::string("TypedCharacter/") + term).c_str(), TypedCharacter,
                                 term);
    benchmark::RegisterBenchmark((std::string("FullRepaint/") + term).c_str(), FullRepaint, term);
    benchmark::RegisterBenchmark((std::string("ScreenChange/") + term).c_str(), ScreenChange, term);
  }
  return 0;
}
const int kRegistered = Register();

}  // namespace

BENCHMARK_MAIN();
