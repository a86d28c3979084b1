/*
 * Checks the files of one import against each other once each has been decoded on its own.
 * CrossCheck first takes the report definitions among the texts, then the layouts whose definition
 * is only on disk, and hands each pair to CheckReport. Any partner file is looked up through
 * Files, in the texts before the disk, so a report can be checked against files that are not part
 * of the import. A partner that cannot be found or read drops the check that needs it and is not
 * an error. Problems go to the Diagnostics: errors for layout and field table that disagree,
 * warnings for the rest.
 */
#include "tools/designtext/cross_checks.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "designs/dictionary_records.h"
#include "designs/report_layout.h"
#include "platform/file_channels.h"
#include "platform/file_system.h"
#include "tools/designtext/report_items.h"
#include "tools/designtext/source_files.h"

namespace morvan::designtext {

namespace {

constexpr int kFieldMarkerItem = 3;  // SCREEN.KYS: the column where a report field begins
constexpr size_t kMostLayoutLines = 32767;

// Makes the key under which names are compared: "sales\rep.rd" and "SALES/REP.RD" both become
// "SALES/REP.RD". It serves for lookup and comparison, while messages and disk paths keep the name
// as given.
std::string Folded(const std::string& name) {
  std::string out;
  for (char c : name)
    out += c == '\\' ? '/' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A dot counts as the start of an extension only after the last slash: "A.B/REP" with ".RL" gives
// "A.B/REP.RL", not "A.RL".
std::string WithExtension(const std::string& name, const std::string& ext) {
  const size_t dot = name.rfind('.');
  const size_t slash = name.find_last_of("/\\");
  const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                               ? name.substr(0, dot)
                               : name;
  return stem + ext;
}

// The slash stays on the end, so that a file name can be appended directly; a bare name gives an
// empty string.
std::string DirPart(const std::string& name) {
  const size_t slash = name.find_last_of("/\\");
  return slash == std::string::npos ? "" : name.substr(0, slash + 1);
}

// Finds a file by name among the texts or gives its path on disk. It holds pointers into the
// vector it was built from, so that vector must outlive it and stay unchanged.
class Files {
 public:
  Files(const std::vector<CheckedFile>& files, std::string root) : root_(std::move(root)) {
    for (const auto& f : files) by_name_[Folded(f.section->name)] = &f;
  }
  const CheckedFile* InTexts(const std::string& name) const {
    auto it = by_name_.find(Folded(name));
    return it == by_name_.end() ? nullptr : it->second;
  }
  // Plain concatenation: root_ must be empty or end in a slash, which CrossCheck sees to. Only the
  // separators change here, the case of the name is kept.
  std::string OnDisk(const std::string& name) const {
    std::string path = root_;
    for (char c : name) path += c == '\\' ? '/' : c;
    return path;
  }

 private:
  std::string root_;
  std::map<std::string, const CheckedFile*> by_name_;
};

// The field marker of SCREEN.KYS: from the texts, else from root or the
// report's directory and those above it on disk.
std::optional<char> FieldMarker(const Files& files, const std::string& report_name) {
  std::vector<std::string> candidates{"SCREEN.KYS"};
  std::string dir = DirPart(report_name);
  while (!dir.empty()) {
    candidates.insert(candidates.begin(), dir + "SCREEN.KYS");
    dir.pop_back();
    dir = DirPart(dir);
  }
  for (const auto& name : candidates) {
    std::string bytes;
    // For each candidate the texts are asked before the disk. The first candidate found settles
    // the result, even if no marker can be read from it.
    if (const CheckedFile* f = files.InTexts(name)) {
      bytes = f->content->bytes;
    } else {
      try {
        bytes = ReadPlainFile(files.OnDisk(name)).bytes;
      } catch (const ExportError&) {
        continue;
      }
    }
    // Read as the programs read it: items of a sequential file.
    char dir_template[] = "/tmp/designtext-XXXXXX";
    if (!::mkdtemp(dir_template)) return std::nullopt;
    const std::string tmp = dir_template;
    std::optional<char> marker;
    {
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the channel below opens it.
      std::ofstream(tmp + "/SCREEN.KYS", std::ios::binary) << bytes;
      platform::FileSystem fs(tmp);
      platform::FileChannels channels(fs);
      try {
        channels.Open(1, "SCREEN.KYS", platform::FileMode::kInput);
        std::string item;
        // Each call overwrites item, so after the loop it holds item number kFieldMarkerItem. A
        // file with too few items leaves marker unset, by way of the catch or the empty test.
        for (int i = 1; i <= kFieldMarkerItem; ++i) item = channels.InputItem(1);
        if (!item.empty()) marker = item[0];
      } catch (const std::exception&) {
      }
      channels.CloseAll();
    }
    ::unlink((tmp + "/SCREEN.KYS").c_str());
    ::rmdir(tmp.c_str());
    return marker;
  }
  return std::nullopt;
}

// The layout's lines, each with the text line that gives it (0 on disk).
struct LayoutLine {
  std::string text;
  int line = 0;
};

// Sets section only when the layout comes from the texts, which tells the caller whether line
// numbers for messages exist. No value means that the layout could not be had; an empty list means
// a layout without lines.
std::optional<std::vector<LayoutLine>> Layout(const Files& files, const std::string& name,
                                              const Section*& section) {
  section = nullptr;
  std::vector<LayoutLine> lines;
  if (const CheckedFile* f = files.InTexts(name)) {
    section = f->section;
    for (const auto& item : f->section->items)
      if (item.keyword == "|" && !item.values.empty())
        lines.push_back({item.values[0].value, item.line});
    return lines;
  }
  const std::string path = files.OnDisk(name);
  try {
    platform::FileSystem fs(DirOf(path));
    if (!fs.Exists(BaseOf(path))) return std::nullopt;
    for (auto& text : ParseLayoutFile(fs.ReadWholeFile(BaseOf(path)), kMostLayoutLines))
      lines.push_back({std::move(text), 0});
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return lines;
}

// The field names the dictionary defines (in any file), or nothing when the
// dictionary is not at hand.
std::optional<std::set<std::string>> DictionaryNames(const Files& files, const std::string& name) {
  // Declared out here because content may point at it until the loop below is done.
  FileContent disk;
  const FileContent* content = nullptr;
  if (const CheckedFile* f = files.InTexts(name)) {
    content = f->content;
  } else {
    try {
      disk = ReadIndexFile(files.OnDisk(name));
    } catch (const ExportError&) {
      return std::nullopt;
    }
    content = &disk;
  }
  std::set<std::string> names;
  for (const auto& [key, record] : content->index.keys) {
    FieldDefinition f;
    // The index can hold other records too; a key that does not decode as a field definition is
    // passed over.
    if (DecodeFieldDefinition(std::string(key), f)) names.insert(f.name);
  }
  return names;
}

// The slot number is the first, unnamed value of a field item, so slot 12 matches the item whose
// first value is "12". Without such an item the message points at the section's header line.
int FieldItemLine(const Section& section, int slot) {
  for (const auto& item : section.items)
    if (item.keyword == "field" && !item.values.empty() && item.values[0].name.empty() &&
        item.values[0].value == std::to_string(slot))
      return item.line;
  return section.line;
}

void CheckReport(const Files& files, const std::string& rd_name, const Section* rd_section,
                 const std::string& rd_bytes, Diagnostics& diag) {
  const ReportItems items = DecodeReportItems(rd_bytes);
  auto where = [&](int slot) { return rd_section ? FieldItemLine(*rd_section, slot) : 0; };
  const std::string rd_text = rd_section ? rd_section->text_file : rd_name;

  if (rd_section) {
    std::map<int, const ReportSlot*> statements;
    for (const auto& slot : items.slots) {
      if (!slot.field) continue;
      // emplace keeps the first field with a number, so if three fields share statement 5, the
      // second and the third are each reported against the first.
      auto [it, fresh] = statements.emplace(slot.field->statement_field, &slot);
      if (!fresh)
        diag.Warning(rd_text, where(slot.slot),
                     "fields " + it->second->field->name + " and " + slot.field->name +
                         " share statement number " + std::to_string(slot.field->statement_field) +
                         " (their statements would be shared)");
    }
    if (!items.header.system_name.empty()) {
      // The dictionary is expected beside the report: "SALES/REP.RD" of system ABC looks for
      // "SALES/ABC.SY".
      const std::string dictionary = DirPart(rd_name) + items.header.system_name + ".SY";
      if (auto names = DictionaryNames(files, dictionary)) {
        for (const auto& slot : items.slots)
          if (slot.field && !slot.field->IsReportTotal() && !names->count(slot.field->name))
            diag.Warning(rd_text, where(slot.slot),
                         "field " + slot.field->name +
                             " is not defined in the dictionary of system " +
                             items.header.system_name);
      }
    }
  }

  const Section* rl_section = nullptr;
  const std::string rl_name = WithExtension(rd_name, ".RL");
  auto layout = Layout(files, rl_name, rl_section);
  // At least one of the two files must come from the texts, otherwise the import has no part in
  // how they fit together.
  if (!layout || (!rd_section && !rl_section)) return;
  const auto marker = FieldMarker(files, rd_name);
  if (!marker) return;
  std::set<std::pair<int, int>> entries;
  for (const auto& slot : items.slots) {
    if (slot.line <= 0) continue;
    // Recorded before the test for a field, so that a slot with a position but no field still
    // accounts for its marker in the loop further down.
    entries.insert({slot.line, slot.column});
    if (!slot.field) continue;
    const size_t l = static_cast<size_t>(slot.line);
    const bool marked = l <= layout->size() && slot.column >= 1 &&
                        static_cast<size_t>(slot.column) <= (*layout)[l - 1].text.size() &&
                        (*layout)[l - 1].text[static_cast<size_t>(slot.column - 1)] == *marker;
    if (!marked)
      diag.Error(rd_text, where(slot.slot),
                 "field " + slot.field->name + " points at line " + std::to_string(slot.line) +
                     " column " + std::to_string(slot.column) +
                     " of the layout, where no field marker is");
  }
  // The other direction: each marker in the layout must be the position of some slot. Indexes are
  // raised by 1 to match the numbers in entries.
  for (size_t l = 0; l < layout->size(); ++l) {
    const std::string& text = (*layout)[l].text;
    for (size_t c = 0; c < text.size(); ++c) {
      if (text[c] != *marker) continue;
      if (entries.count({static_cast<int>(l + 1), static_cast<int>(c + 1)})) continue;
      const std::string message = "layout line " + std::to_string(l + 1) + " column " +
                                  std::to_string(c + 1) +
                                  ": a field marker without a field table entry";
      // A layout from the texts has a line of its own to point at. For one from disk the message
      // goes to the definition's header line and names the layout file instead.
      if (rl_section)
        diag.Error(rl_section->text_file, (*layout)[l].line, message);
      else
        diag.Error(rd_text, rd_section ? rd_section->line : 0, message + " in " + rl_name);
    }
  }
}

}  // namespace

void CrossCheck(const std::vector<CheckedFile>& checked, const std::string& root,
                Diagnostics& diag) {
  Files files(checked, root.empty() || root.back() == '/' ? root : root + "/");
  // Definitions already checked, by folded name, so that a layout imported along with its
  // definition is not checked a second time.
  std::set<std::string> done;
  for (const auto& f : checked) {
    if (f.kind == "report-definition") {
      done.insert(Folded(f.section->name));
      CheckReport(files, f.section->name, f.section, f.content->bytes, diag);
    }
  }
  for (const auto& f : checked) {
    if (f.kind != "report-layout") continue;
    const std::string rd = WithExtension(f.section->name, ".RD");
    if (done.count(Folded(rd))) continue;
    // A layout without a readable definition on disk has nothing to be compared with and is passed
    // over.
    try {
      const std::string bytes = ReadPlainFile(files.OnDisk(rd)).bytes;
      CheckReport(files, rd, nullptr, bytes, diag);
    } catch (const ExportError&) {
    }
  }
}

}  // namespace morvan::designtext
