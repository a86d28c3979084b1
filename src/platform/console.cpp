#include "platform/console.h"

#include <cstdio>

namespace morvan::platform {

std::string FormatTimeOfDay(double seconds) {
  long s = static_cast<long>(seconds);
  if (s < 0) s = 0;
  s %= 24 * 3600;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

}  // namespace morvan::platform
