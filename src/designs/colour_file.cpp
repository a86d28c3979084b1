/*
 * Converts a colour scheme to and from text with one number per line, in the order foreground,
 * intense, background for each entry. Parsing starts from a copy of the defaults and overwrites a
 * value only when its line holds a number in range, so a short or damaged file still gives a
 * complete scheme. Formatting writes the values unchecked.
 */
#include "designs/colour_file.h"

#include <cctype>
#include <vector>

#include "designs/file_numbers.h"
#include "platform/text_input.h"

namespace morvan {
namespace {

constexpr int kValues = 3 * kColourEntries;

// The leading number of a line, or false when it has none.
bool LeadingNumber(const std::string& line, int& value) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (line[i] == '-' || line[i] == '+') ++i;
  // The cast matters: isdigit is undefined for a negative char. A sign without a digit after it is
  // no number.
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  value = static_cast<int>(ParseLeadingInt(line));
  return true;
}

// The first lines of the file, read as sequential text.
std::vector<std::string> Lines(const std::string& bytes, int most) {
  std::vector<std::string> lines;
  platform::TextInput in(bytes);
  while (static_cast<int>(lines.size()) < most && !in.AtEnd()) lines.push_back(in.Line());
  return lines;
}

}  // namespace

std::string FormatColourFile(const ColourScheme& scheme) {
  std::string out;
  for (const ColourEntry& e : scheme) {
    out += std::to_string(e.foreground) + "\r\n";
    out += std::to_string(e.intense) + "\r\n";
    out += std::to_string(e.background) + "\r\n";
  }
  return out;
}

ColourScheme ParseColourFile(const std::string& bytes, const ColourScheme& defaults) {
  ColourScheme scheme = defaults;
  std::vector<std::string> lines = Lines(bytes, kValues);
  for (int n = 0; n < kValues && n < static_cast<int>(lines.size()); ++n) {
    int value = 0;
    // The line still counts, so the values after it keep their places.
    if (!LeadingNumber(lines[static_cast<size_t>(n)], value)) continue;
    // Line n belongs to entry n / 3: n = 7 is the intense flag of entry 2.
    ColourEntry& e = scheme[static_cast<size_t>(n / 3)];
    switch (n % 3) {
      case 0:
        if ((value >= 0 && value <= 7) || value == kUnderlineForeground) e.foreground = value;
        break;
      case 1:
        if (value == 0 || value == 1) e.intense = value;
        break;
      default:
        if (value >= 0 && value <= 7) e.background = value;
        break;
    }
  }
  return scheme;
}

}  // namespace morvan
