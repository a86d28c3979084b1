#pragma once
// Test support for the code generation: a definition source held in memory
// and a fixture that runs layout lines through the generator and keeps every
// numbered line it writes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/run_time_error.h"
#include "rptmake/report_code.h"

namespace morvan::rptmake::testing {

class MemorySource : public DefinitionSource {
 public:
  std::map<int, FieldDefinitionRecord> records;
  std::set<int> field_statements;
  std::map<int, ReportLoop> loops;
  std::set<std::pair<int, int>> loop_statements;
  std::map<std::string, DictionaryField> dictionary;
  int statement_queries = 0;

  FieldDefinitionRecord ReadField(int record) override {
    if (record < 1) platform::Raise(platform::kBadRecordNumber, "GET");
    auto it = records.find(record);
    return it != records.end() ? it->second : DecodeReportFieldDefinition("");
  }
  bool FieldHasStatements(int field_number) override {
    ++statement_queries;
    return field_statements.count(field_number) != 0;
  }
  std::optional<ReportLoop> ReadLoop(int loop) override {
    auto it = loops.find(loop);
    if (it == loops.end()) return std::nullopt;
    return it->second;
  }
  bool LoopHasStatements(int loop, int kind) override {
    return loop_statements.count({loop, kind}) != 0;
  }
  std::optional<DictionaryField> LookUpTemporary(const std::string& name) override {
    auto it = dictionary.find(name);
    if (it == dictionary.end()) return std::nullopt;
    return it->second;
  }
};

// A character field of the given width, not an array element, not totalled.
inline FieldDefinitionRecord CharField(const std::string& name, const std::string& file, int width,
                                       const std::string& description = "D") {
  FieldDefinitionRecord f;
  f.name = name;
  f.file = file;
  f.width = width;
  f.type = "AN";
  f.description = description;
  return f;
}

// The text part a line is written as (no number): the indentation, the code
// and a comment in column 41, on a second line when the code reaches it.
inline std::vector<std::string> Expect(int indent, const std::string& code,
                                       const std::string& comment = "") {
  std::string text = std::string(static_cast<size_t>(indent), ' ') + code;
  if (comment.empty()) return {text.empty() ? " " : text};
  if (text.size() < 40) return {text + std::string(40 - text.size(), ' ') + "&&" + comment};
  return {text, std::string(40, ' ') + "&&" + comment};
}

class ReportCodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GenerationContext& c = state.context;
    c.subscript_open = "[";
    c.subscript_close = "]";
    c.inline_if_name = "IIF";
    c.array_declare_word = "DECLARE";
    c.parameter_word = "PARAMETERS";
    c.record_locking = "N";
    c.decl_line_counter = 2000;
    state.markers.section = '#';
    state.markers.loop = '~';
    state.markers.field = '\xB2';
    state.markers.date = "DD/MM/YY";
    state.markers.time = "HH:MM:SS";
    state.markers.page = "PPPP";
  }

  void NonClipper() {
    state.clipper = false;
    state.context.subscript_open = "(";
    state.context.subscript_close = ")";
    state.context.array_declare_word = "DIMENSION";
  }

  // Field k of the position table at a layout position, its record at 20 + k.
  void PlaceField(int k, int line, int column, const FieldDefinitionRecord& f) {
    state.table.line[static_cast<size_t>(k - 1)] = line;
    state.table.column[static_cast<size_t>(k - 1)] = column;
    state.table.record[static_cast<size_t>(k - 1)] = 20 + k;
    source.records[20 + k] = f;
  }

  ReportCode& Code() {
    if (!code) {
      LineWriterSettings settings;
      settings.clipper = state.clipper;
      settings.subscript_open = state.context.subscript_open;
      settings.subscript_close = state.context.subscript_close;
      settings.report_proc_prefix = state.context.report_proc_prefix;
      out = std::make_unique<LineWriter>(settings, written);
      code = std::make_unique<ReportCode>(state, *out, source,
                                          [this](const std::string& m) { errors.push_back(m); });
    }
    return *code;
  }

  // The layout pass over these lines; returns the text parts written.
  std::vector<std::string> Pass(const std::vector<std::string>& layout) {
    Code().BeginLayoutPass();
    for (size_t i = 0; i < layout.size(); ++i)
      Code().GenerateLine(static_cast<int>(i) + 1, layout[i]);
    Code().EndLayoutPass();
    return Texts();
  }

  // Every numbered line written so far, without its line end.
  std::vector<std::string> Lines() const { return written.Lines(); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& l : Lines()) t.push_back(l.substr(5));
    return t;
  }

  // Lines of the given numbers, in number order (the order the program
  // generator assembles them in).
  std::vector<std::string> Band(long from, long to) const {
    std::multimap<long, std::string> sorted;
    for (const auto& l : Lines()) {
      long n = std::stol(l.substr(0, 5));
      if (n >= from && n < to) sorted.emplace(n, l.substr(5));
    }
    std::vector<std::string> t;
    for (const auto& [n, text] : sorted) t.push_back(text);
    return t;
  }

  GenerationState state;
  MemorySource source;
  GeneratedText written;
  std::vector<std::string> errors;
  std::unique_ptr<LineWriter> out;
  std::unique_ptr<ReportCode> code;
};

// Builds an expected listing from pieces.
class Listing {
 public:
  Listing& L(int indent, const std::string& code, const std::string& comment = "") {
    for (auto& t : Expect(indent, code, comment)) lines_.push_back(t);
    return *this;
  }
  // "IF " + condition, RETURN one step in, "ENDIF".
  Listing& ReturnIf(int indent, const std::string& condition) {
    return L(indent, "IF " + condition).L(indent + 2, "RETURN").L(indent, "ENDIF");
  }
  // "DO prt_line" and the abort test at this indentation.
  Listing& Print(int indent) { return L(indent, "DO prt_line").ReturnIf(indent, "abort_print"); }
  Listing& Text(int indent, const std::string& literal) {
    return L(indent, "print_line = print_line + \"" + literal + "\"");
  }
  const std::vector<std::string>& lines() const { return lines_; }
  operator std::vector<std::string>() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace morvan::rptmake::testing
