/*
 * Builds the printer that the setting file asks for, reading the file afresh on each call. The
 * file is first reduced to a trimmed first line and a time-out; that line alone then decides which
 * printer class is made.
 */
#include "platform/installed_printer.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/pipe_printer.h"
#include "platform/spool_printer.h"

namespace morvan::platform {
namespace {

std::string Trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  // For "  AB\r", first is 2 and the last kept position 3, so 2 characters remain.
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

struct Setting {
  std::string where;  // the first line, trimmed
  int timeout_seconds = PipePrinter::kDefaultTimeoutSeconds;
};

// "TIMEOUT=n" with n from 1 to 3600; anything else leaves the default.
int TimeoutOf(const std::string& line, int fallback) {
  std::string text;
  // Blanks go even from inside the text, so " timeout = 1 2" reads as "TIMEOUT=12".
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') text.push_back(static_cast<char>(std::toupper(c)));
  constexpr std::string_view kName = "TIMEOUT=";
  if (text.compare(0, kName.size(), kName) != 0) return fallback;
  const std::string digits = text.substr(kName.size());
  // Four digits at most keeps std::stoi from overflowing: "0030" gives 30, "00030" the fallback.
  if (digits.empty() || digits.size() > 4 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return fallback;
  const int seconds = std::stoi(digits);
  return seconds >= 1 && seconds <= 3600 ? seconds : fallback;
}

Setting ReadSetting(FileSystem& files) {
  Setting setting;
  const auto path = files.Resolve(kPrinterSettingFile);
  if (!path) return setting;
  // If the open fails, line stays empty and the result is the same as without a file.
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  setting.where = Trimmed(line);
  if (std::getline(in, line)) setting.timeout_seconds = TimeoutOf(line, setting.timeout_seconds);
  return setting;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::unique_ptr<Printer> InstalledPrinter(FileSystem& files, Console& console) {
  const Setting setting = ReadSetting(files);
  const std::string& where = setting.where;
  if (where.empty()) return std::make_unique<SpoolPrinter>(files, kDefaultSpoolFile);
  // Words drops blanks after the bar and knows no quoting, so no argument can contain a blank.
  if (where[0] == '|')
    return std::make_unique<PipePrinter>(Words(where.substr(1)), console, setting.timeout_seconds);
  return std::make_unique<SpoolPrinter>(files, where);
}

}  // namespace morvan::platform
