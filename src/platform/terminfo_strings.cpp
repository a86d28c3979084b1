/*
 * Asks curses for the current terminal's capabilities and turns the answers into plain strings and
 * flags; looked-up and filled-in strings pass through the same padding filter.
 */
#include "platform/terminfo_strings.h"

#include <cstring>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#define NCURSES_NOMACROS 1
#include <ncurses.h>
#include <term.h>

namespace morvan::platform {

namespace {

std::string WithoutPadding(const char* s) {
  std::string out;
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a string
  // capability.
  if (!s || s == reinterpret_cast<const char*>(-1)) return out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        // The loop's own step then passes the '>', so "a$<5>b" gives "ab".
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

}  // namespace

std::string TerminfoString(const char* name) {
  return WithoutPadding(::tigetstr(const_cast<char*>(name)));
}

std::string TerminfoFormat(const std::string& capability, int first) {
  return WithoutPadding(::tiparm(capability.c_str(), first));
}

std::string TerminfoFormat(const std::string& capability, int first, int second) {
  return WithoutPadding(::tiparm(capability.c_str(), first, second));
}

bool TerminfoFlag(const char* name) {
  return ::tigetflag(const_cast<char*>(name)) > 0;
}

}  // namespace morvan::platform
