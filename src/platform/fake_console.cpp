/*
 * Plays a script of keys and pauses against a virtual clock, so that waiting for a key costs no
 * real time. A pause at the front of the script hides the keys behind it until Advance has used it
 * up. The waiting calls present the screen first and throw ScriptExhausted when the script is
 * empty and nothing else ends the wait.
 */
#include "platform/fake_console.h"

#include <poll.h>

#include <algorithm>

#include "platform/control_flow.h"
#include "platform/posix_io.h"
#include "platform/run_time_error.h"

namespace morvan::platform {

std::string ExtKey(int scan) {
  std::string k(1, '\0');
  k.push_back(static_cast<char>(scan));
  return k;
}

FakeConsole& FakeConsole::Keys(const std::string& plain_keys) {
  for (char c : plain_keys) script_.emplace_back(std::string(1, c));
  return *this;
}

FakeConsole& FakeConsole::Key(const std::string& key) {
  script_.emplace_back(key);
  return *this;
}

FakeConsole& FakeConsole::Pause(double seconds) {
  script_.emplace_back(ToMs(seconds));
  return *this;
}

size_t FakeConsole::KeysLeft() const {
  return static_cast<size_t>(std::count_if(script_.begin(), script_.end(), [](const Event& e) {
    return std::holds_alternative<std::string>(e);
  }));
}

bool FakeConsole::KeyPending() {
  return !script_.empty() && std::holds_alternative<std::string>(script_.front());
}

// One step may use up several pauses: with 300 and 500 queued, 400 ms removes the first and leaves
// 400 of the second. A key at the front stops the loop, though the clock has already moved by the
// full amount.
void FakeConsole::Advance(long long ms) {
  now_ms_ += ms;
  // Pauses in the script elapse with the clock.
  while (ms > 0 && !script_.empty() && std::holds_alternative<long long>(script_.front())) {
    long long& left = std::get<long long>(script_.front());
    long long used = std::min(left, ms);
    left -= used;
    ms -= used;
    if (left == 0) script_.pop_front();
  }
}

bool FakeConsole::WaitForKey(int timeout_ms) {
  Present();
  if (KeyPending()) return true;
  if (script_.empty()) throw ScriptExhausted{};
  long long left = std::get<long long>(script_.front());
  // The step ends with the pause, so a key behind it is seen when it falls due: a pause of 200 and
  // a timeout of 1000 move the clock by 200.
  long long step = std::min<long long>(left, std::max(timeout_ms, 0));
  Advance(step);
  return KeyPending();
}

Console::Wakeup FakeConsole::WaitForKeyOrFile(int fd, short events, int timeout_ms) {
  Present();
  if (KeyPending()) return Wakeup::kKey;
  pollfd file{fd, events, 0};
  // Any positive result counts, including a hang-up or an error, which poll reports unasked.
  if (::poll(&file, 1, script_.empty() ? kIdleFileWaitMs : kRealFileWaitMs) > 0)
    return Wakeup::kFile;
  if (script_.empty()) throw ScriptExhausted{};
  const long long left = std::get<long long>(script_.front());
  Advance(std::min<long long>(left, std::max(timeout_ms, 0)));
  return KeyPending() ? Wakeup::kKey : Wakeup::kTimeout;
}

std::string FakeConsole::TakeKey() {
  Present();
  while (!KeyPending()) {
    if (script_.empty()) throw ScriptExhausted{};
    Advance(std::get<long long>(script_.front()));
  }
  std::string k = std::get<std::string>(script_.front());
  script_.pop_front();
  return k;
}

void FakeConsole::DiscardTypeAhead() {
  ++discards_;
  if (!discard_drops_keys_) return;
  while (KeyPending()) script_.pop_front();
}

double FakeConsole::SecondsSinceMidnight() {
  // The clock may run past midnight, so it wraps: 86400500 ms gives 0.5.
  return static_cast<double>(now_ms_ % (24LL * 3600 * 1000)) / 1000.0;
}

void FakeConsole::Sleep(int ms) {
  Advance(std::max(ms, 0));
}

std::optional<std::string> FakeLauncher::Find(const std::string& program) const {
  for (const auto& p : programs)
    if (NamesEqualIgnoringCase(p, program)) return "/fake/bin/" + p;
  return std::nullopt;
}

void FakeLauncher::Replace(const std::string& path) {
  throw ProgramReplaced{path};
}

void RecordingPrinter::Write(std::string_view bytes) {
  if (fail_with != 0 && fail_times != 0) {
    // A negative count is never lowered, so the failure lasts; with 2, two writes fail and the
    // third is recorded.
    if (fail_times > 0) --fail_times;
    Raise(fail_with, "printer");
  }
  output.append(bytes);
  if (pass_to) pass_to->Write(bytes);
}

}  // namespace morvan::platform
