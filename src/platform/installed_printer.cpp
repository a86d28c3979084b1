#include "platform/installed_printer.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/pipe_printer.h"
#include "platform/spool_printer.h"

namespace morvan::platform {
namespace {

std::string FirstLine(FileSystem& files) {
  const auto path = files.Resolve(kPrinterSettingFile);
  if (!path) return "";
  std::ifstream in(*path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::unique_ptr<Printer> InstalledPrinter(FileSystem& files) {
  const std::string setting = FirstLine(files);
  if (setting.empty()) return std::make_unique<SpoolPrinter>(files, kDefaultSpoolFile);
  if (setting[0] == '|') return std::make_unique<PipePrinter>(Words(setting.substr(1)));
  return std::make_unique<SpoolPrinter>(files, setting);
}

}  // namespace morvan::platform
