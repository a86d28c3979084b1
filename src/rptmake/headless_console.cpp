/*
 * Keeps a time of day that runs ahead of the local clock: Sleep adds to an offset, and
 * SecondsSinceMidnight adds that offset and wraps.
 */
#include "rptmake/headless_console.h"

#include <ctime>

namespace morvan::rptmake {

double HeadlessConsole::SecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  double s =
      local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9 + slept_;
  while (s >= 86400.0) s -= 86400.0;
  return s;
}

void HeadlessConsole::Sleep(int ms) {
  if (ms > 0) slept_ += ms / 1000.0;
}

}  // namespace morvan::rptmake
