/*
 * Holds the console's default wait on a key or a file descriptor, and the clock text.
 */
#include "platform/console.h"

#include <poll.h>

#include <cstdio>

namespace morvan::platform {

Console::Wakeup Console::WaitForKeyOrFile(int fd, short events, int timeout_ms) {
  Present();
  if (KeyPending()) return Wakeup::kKey;
  pollfd file{fd, events, 0};
  // A negative timeout would make poll wait without end, so it counts as zero.
  if (::poll(&file, 1, timeout_ms > 0 ? timeout_ms : 0) > 0) return Wakeup::kFile;
  return KeyPending() ? Wakeup::kKey : Wakeup::kTimeout;
}

std::string FormatTimeOfDay(double seconds) {
  long s = static_cast<long>(seconds);
  if (s < 0) s = 0;
  // 90061 seconds wrap to 3661, shown as 01:01:01.
  s %= 24 * 3600;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

}  // namespace morvan::platform
