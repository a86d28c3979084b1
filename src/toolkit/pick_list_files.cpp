// The directory pick lists: the files of one kind in a list window.

#include <set>

#include "toolkit/dos_name.h"
#include "toolkit/file_search.h"
#include "toolkit/pick_list.h"
#include "toolkit/text_shaping.h"

namespace morvan {
namespace {

enum class NameRule { kScreenOrSystem, kSafe };

// The name without its extension, as DOS lists it (capitals).
std::string BaseName(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  return UpperAscii(dot == std::string::npos ? file_name : file_name.substr(0, dot));
}

// Only names that open the very file listed are offered: no path or wildcard
// characters, no spaces or further dots, and short enough for the item.
bool Offered(const std::string& base, size_t width, NameRule rule) {
  if (base.find_first_of(" .") != std::string::npos) return false;
  return rule == NameRule::kScreenOrSystem ? IsScreenOrSystemName(base)
                                           : IsSafeFileName(base, width);
}

std::vector<std::string> ListFiles(Context& ctx, const std::string& directory,
                                   const std::string& pattern, size_t width, NameRule rule) {
  std::vector<std::string> items;
  std::set<std::string> seen;
  std::string name = directory + pattern;
  bool found = FindFirstFile(ctx, name);
  while (found && items.size() < static_cast<size_t>(kMaxPickItems)) {
    const std::string base = BaseName(name);
    if (Offered(base, width, rule) && seen.insert(base).second) {
      items.push_back(PadRight(base, static_cast<int>(width), ' '));
    }
    found = FindNextFile(ctx, name);
  }
  return items;
}

void PickFile(Context& ctx, int top, int left, int bottom, int right, const std::string& directory,
              const std::string& pattern, std::string& selection, int channel, int kind,
              size_t width, NameRule rule) {
  selection.clear();
  std::vector<std::string> items = ListFiles(ctx, directory, pattern, width, rule);
  if (items.empty()) return;
  int count = static_cast<int>(items.size());
  items.emplace_back();  // the empty item that ends the list
  std::string chosen;
  PickList(ctx, top, left, bottom, right, chosen, items, count, directory, channel, kind);
  // The name fills the first width characters; a name of full width is
  // followed by its description without a blank between them.
  selection = CutAtChar(chosen.substr(0, width), ' ');
}

}  // namespace

void PickSystem(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel) {
  PickFile(ctx, top, left, bottom, right, directory, pattern, selection, channel, 1, 10,
           NameRule::kScreenOrSystem);
}

void PickScreen(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel) {
  PickFile(ctx, top, left, bottom, right, directory, pattern, selection, channel, 2, 10,
           NameRule::kScreenOrSystem);
}

void PickReport(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel) {
  PickFile(ctx, top, left, bottom, right, directory, pattern, selection, channel, 3, 10,
           NameRule::kSafe);
}

void PickPlainFile(Context& ctx, int top, int left, int bottom, int right,
                   const std::string& directory, const std::string& pattern,
                   std::string& selection) {
  PickFile(ctx, top, left, bottom, right, directory, pattern, selection, 0, 0, 8, NameRule::kSafe);
}

}  // namespace morvan
