/*
 * Reads the Name=Value text of the generation context into a struct and writes the results back
 * into the same text. Parsing keeps the raw lines beside the decoded members; formatting walks
 * those lines, swaps in current values for the output items and appends the items it did not meet.
 * Changes to other members, such as declared_files, therefore do not reach the written text.
 */
#include "designs/generation_context.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace morvan {

namespace {

// Accepts what strtod accepts, so "1e3" is 1000. Text with no number, and infinities or NaN,
// become 0, which keeps the later integer casts defined.
double LeadingNumber(const std::string& text) {
  const char* s = text.c_str();
  while (*s == ' ' || *s == '\t') ++s;
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (end == s || !std::isfinite(v)) return 0.0;
  return v;
}

// Limits come before the cast because converting an out-of-range double to long is undefined, and
// long may have 32 bits. Rounding is downwards, so "-1.5" gives -2.
long LeadingWhole(const std::string& text) {
  double v = LeadingNumber(text);
  if (v > 2147483647.0) return 2147483647L;
  if (v < -2147483647.0) return -2147483647L;
  return static_cast<long>(std::floor(v));
}

int LeadingInt16(const std::string& text) {
  long v = LeadingWhole(text);
  return static_cast<int>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
}

std::string StripCr(std::string s) {
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

// A final newline does not produce an extra empty line, but blank lines inside the text are kept:
// "a\n\nb\n" gives "a", "" and "b". Formatting relies on this to avoid growing the file.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(StripCr(text.substr(start)));
      break;
    }
    lines.push_back(StripCr(text.substr(start, nl - start)));
    start = nl + 1;
  }
  return lines;
}

// The items that the report generator writes back, in the order they are
// appended when the file lacks them.
std::vector<std::pair<std::string, std::string>> OutputItems(const GenerationContext& c) {
  std::string loops;
  for (int f : c.loop_used) loops.push_back(f ? '1' : '0');
  std::vector<std::pair<std::string, std::string>> out = {
      {"GeneratedSize", FormatReal(c.generated_size)},
      {"DeclLineCounter", std::to_string(c.decl_line_counter)},
      {"LoopUsed", loops},
      {"HighestTotalElement", std::to_string(c.highest_total_element)},
      {"ReportName", c.report_name},
      {"HasFooter", std::to_string(c.has_footer)},
      {"HasTotals", std::to_string(c.has_totals)},
  };
  // Left out when no log is set, so an unset value neither appends an item nor replaces an
  // existing line.
  if (c.error_log) out.emplace_back("ErrorLog", *c.error_log);
  return out;
}

}  // namespace

// Names compare exactly, including case; with duplicates the first one is returned.
int GenerationContext::FindDeclaredFile(const std::string& name) const {
  for (size_t i = 0; i < declared_files.size(); ++i)
    if (declared_files[i].name == name) return static_cast<int>(i) + 1;
  return 0;
}

DeclaredFile ParseDeclaredFile(const std::string& value) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty parts are kept, including one after a trailing bar, so "A|1|x|0|" still has five parts
  // with an empty mode.
  for (;;) {
    size_t bar = value.find('|', start);
    parts.push_back(
        value.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // A description holding '|' keeps it: the name and kind are the first two
  // parts, the order and mode the last two.
  if (parts.size() > 5) {
    std::string description = parts[2];
    // Rejoins the parts between the kind and the order. "NOTES|3|a|b|c|0|" splits into seven
    // parts; indexes 3 and 4 are added to "a", giving "a|b|c".
    for (size_t i = 3; i + 2 < parts.size(); ++i) description += "|" + parts[i];
    parts = {parts[0], parts[1], description, parts[parts.size() - 2], parts.back()};
  }
  // Pads a short value with empty parts, so "BAD" alone gives that name with kind and order 0.
  parts.resize(5);
  DeclaredFile f;
  f.name = parts[0];
  f.kind = LeadingInt16(parts[1]);
  f.description = parts[2];
  f.order = LeadingInt16(parts[3]);
  f.mode = parts[4];
  return f;
}

std::string FormatDeclaredFile(const DeclaredFile& f) {
  return f.name + "|" + std::to_string(f.kind) + "|" + f.description + "|" +
         std::to_string(f.order) + "|" + f.mode;
}

std::string FormatReal(float value) {
  if (!std::isfinite(value)) return "0";
  char buf[64];
  // Without a precision, to_chars writes the shortest digits that read back as the same float, and
  // it ignores the locale.
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

GenerationContext ParseGenerationContext(const std::string& text) {
  GenerationContext c;
  c.lines = SplitLines(text);
  // Lines are applied in order, so a repeated name takes its last value, while each DeclaredFile
  // line adds an entry.
  for (const std::string& line : c.lines) {
    if (line.empty() || line[0] == '#') continue;
    // Splits at the first '=' so that the value may itself contain one.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    if (name == "ProgramName")
      c.program_name = value;
    else if (name == "RunMode")
      c.run_mode = LeadingInt16(value);
    else if (name == "GeneratedSize")
      c.generated_size = static_cast<float>(LeadingNumber(value));
    else if (name == "ReportProcPrefix")
      c.report_proc_prefix = value;
    else if (name == "ProgramProcPrefix")
      c.program_proc_prefix = value;
    else if (name == "RecordLocking")
      c.record_locking = value;
    else if (name == "ArrayDeclareWord")
      c.array_declare_word = value;
    else if (name == "SubscriptOpen")
      c.subscript_open = value;
    else if (name == "SubscriptClose")
      c.subscript_close = value;
    else if (name == "ParameterWord")
      c.parameter_word = value;
    else if (name == "InlineIfName")
      c.inline_if_name = value;
    else if (name == "DeclaredFile")
      c.declared_files.push_back(ParseDeclaredFile(value));
    else if (name == "DeclLineCounter")
      c.decl_line_counter = LeadingWhole(value);
    else if (name == "LoopUsed") {
      for (int i = 0; i < kLoopFlags; ++i)
        c.loop_used[i] = static_cast<size_t>(i) < value.size() && value[i] == '1' ? 1 : 0;
    } else if (name == "HighestTotalElement")
      c.highest_total_element = LeadingInt16(value);
    else if (name == "ReportName")
      c.report_name = value;
    else if (name == "HasFooter")
      c.has_footer = LeadingInt16(value);
    else if (name == "HasTotals")
      c.has_totals = LeadingInt16(value);
    else if (name == "WorkFile")
      c.work_file = value;
    else if (name == "ProgramIndex")
      c.program_index = value;
    else if (name == "SystemIndex")
      c.system_index = value;
    else if (name == "ErrorLog")
      c.error_log = value;
  }
  return c;
}

std::string FormatGenerationContext(const GenerationContext& c) {
  const auto items = OutputItems(c);
  // The map serves lookup by name; the vector is kept because its order decides how missing items
  // are appended.
  std::map<std::string, std::string> values(items.begin(), items.end());
  std::set<std::string> written;
  std::string out;
  for (const std::string& line : c.lines) {
    size_t eq = line.find('=');
    if (!line.empty() && line[0] != '#' && eq != std::string::npos) {
      auto it = values.find(line.substr(0, eq));
      if (it != values.end()) {
        out += it->first + "=" + it->second + "\r\n";
        // Marks the item as present so the final loop does not append it again. A repeated name
        // has its value replaced on each of its lines.
        written.insert(it->first);
        continue;
      }
    }
    out += line + "\r\n";
  }
  for (const auto& [name, value] : items)
    if (!written.count(name)) out += name + "=" + value + "\r\n";
  return out;
}

}  // namespace morvan
