#include "designs/colour_file.h"

#include <cctype>
#include <vector>

#include "formpnt/formpnt_channels.h"
#include "toolkit/dos_name.h"
#include "toolkit/text_shaping.h"

namespace morvan::formpnt {
namespace {

constexpr int kValues = 3 * kColourEntries;

// The leading number of a line, or false when it has none.
bool LeadingNumber(const std::string& line, int& value) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (line[i] == '-' || line[i] == '+') ++i;
  if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  value = static_cast<int>(ParseLeadingInt(line));
  return true;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == 26) break;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string FileName(Context& ctx, const std::string& system_name) {
  return ctx.DataFile(system_name + ".CLR");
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
  std::vector<std::string> lines = Lines(bytes);
  for (int n = 0; n < kValues && n < static_cast<int>(lines.size()); ++n) {
    int value = 0;
    if (!LeadingNumber(lines[static_cast<size_t>(n)], value)) continue;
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

ColourScheme LoadColours(Context& ctx, const std::string& system_name) {
  const ColourScheme defaults = DefaultColours(ctx.config);
  if (!IsScreenOrSystemName(system_name)) return defaults;
  const std::string name = FileName(ctx, system_name);
  if (!ctx.files.Exists(name)) {
    SaveColours(ctx, system_name, defaults);
    return defaults;
  }
  std::string bytes;
  ctx.channels.Open(kColourFileChannel, name, platform::FileMode::kInput);
  try {
    for (int n = 0; n < kValues && !ctx.channels.AtEnd(kColourFileChannel); ++n)
      bytes += ctx.channels.LineInput(kColourFileChannel) + "\n";
  } catch (...) {
    ctx.channels.Close(kColourFileChannel);
    throw;
  }
  ctx.channels.Close(kColourFileChannel);
  return ParseColourFile(bytes, defaults);
}

void SaveColours(Context& ctx, const std::string& system_name, const ColourScheme& scheme) {
  if (!IsScreenOrSystemName(system_name)) return;
  ctx.files.WriteWholeFile(FileName(ctx, system_name), FormatColourFile(scheme));
}

}  // namespace morvan::formpnt
