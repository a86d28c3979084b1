/*
 * Shapes strings to a fixed width, cuts them, raises their case or reads a number from their
 * start. The width functions clamp the width to 0 first and then truncate, so the result has
 * exactly that many bytes and the unsigned subtractions cannot wrap.
 */
#include "toolkit/text_shaping.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace morvan {

std::string CentreText(const std::string& text, int width) {
  width = std::max(width, 0);
  std::string t = text.substr(0, static_cast<size_t>(width));
  // An odd space goes to the right: "ABC" in width 6 gets 1 before and 2 after.
  size_t before = (static_cast<size_t>(width) - t.size()) / 2;
  std::string out(before, ' ');
  out += t;
  out.resize(static_cast<size_t>(width), ' ');
  return out;
}

std::string CutAtChar(const std::string& in, int code) {
  size_t p = in.find(static_cast<char>(code));
  return p == std::string::npos ? in : in.substr(0, p);
}

std::string PadRight(const std::string& in, int width, int code) {
  width = std::max(width, 0);
  std::string out = in.substr(0, static_cast<size_t>(width));
  out.resize(static_cast<size_t>(width), static_cast<char>(code));
  return out;
}

std::string PadLeft(const std::string& in, int width, int code) {
  width = std::max(width, 0);
  std::string t = in.substr(0, static_cast<size_t>(width));
  // Text that is too long keeps its left end: "12345" in width 3 gives "123".
  return std::string(static_cast<size_t>(width) - t.size(), static_cast<char>(code)) + t;
}

std::string UpperAscii(const std::string& in) {
  std::string out = in;
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Reads one sign, digits and one point, with no exponent: " -1.5.2" gives -1.5 and "1e3" gives 1.
double ParseLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string s;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) s.push_back(text[i++]);
  bool digits = false, point = false;
  while (i < text.size()) {
    char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    s.push_back(c);
    ++i;
  }
  // A lone sign or point gives 0, as does a number of more than 40 characters, sign and point
  // included.
  if (!digits || s.size() > 40) return 0;
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace morvan
