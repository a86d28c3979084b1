#pragma once
// The code of the report procedures: the rfields procedure, the code for each
// layout line (literal text, placeholders, fields, memo continuation, report
// loops) in the band of its section, and the closing of the footer, body,
// totals and header procedures. Every line goes through the line writer.
// Faults in the definitions are passed to the error report and the
// generation goes on.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rptmake/code_text.h"
#include "rptmake/definition_source.h"
#include "rptmake/generation_state.h"
#include "rptmake/line_writer.h"

namespace morvan::rptmake {

using ErrorReport = std::function<void(const std::string& message)>;

// A group of lines made once for each indentation it is written at, as a
// field's code writes the same group at two indentations.
class GroupAtEachIndentation {
 public:
  explicit GroupAtEachIndentation(std::vector<LineGroup::Line> lines) : lines_(std::move(lines)) {}
  LineGroup& At(int indentation) {
    const bool own = indentation >= 0 && indentation < 2 * kLevels && indentation % 2 == 0;
    std::unique_ptr<LineGroup>& group =
        groups_[own ? static_cast<size_t>(indentation) / 2 : kLevels];
    return group ? *group : Make(group);
  }

 private:
  LineGroup& Make(std::unique_ptr<LineGroup>& group);
  static constexpr int kLevels = 8;  // indentations 0, 2, ... 14
  std::vector<LineGroup::Line> lines_;
  // The last one for every other indentation, made again as it changes.
  std::array<std::unique_ptr<LineGroup>, kLevels + 1> groups_;
};

class ReportCode {
 public:
  ReportCode(GenerationState& state, LineWriter& out, DefinitionSource& source, ErrorReport report);

  // The head of rfields from line 61000; keeps the number reached.
  void WriteRfieldsHead();
  // Section counters, the body current, indentation 2.
  void BeginLayoutPass();
  // The code of layout line number (1-based).
  void GenerateLine(int number, std::string_view text);
  // Pending memos, an open loop, the current section's counter.
  void EndLayoutPass();
  // Footer (when it has lines), body, totals (when they have lines), header.
  void CloseProcedures();
  // The declarations and initial values of temporary fields, RETURN.
  void WriteRfieldsTail();

 private:
  // Step T: the literal text met since the last field.
  void WriteText(std::string_view text, bool end_of_line);
  // Literal text in chunks of at most 80 characters, one line each.
  void WriteLiteral(std::string_view text);
  void WriteLiteralChunk(std::string_view chunk);
  // Step F: returns the columns the field covers (at least 1).
  int WriteField(int line, int column);
  // Step M.
  void WriteMemoContinuation();
  // Steps L1 and L2.
  void StartLoop();
  void EndLoop();
  std::string_view LoopSeek(CodeText& buffer, std::string_view operation) const;
  // The loop file's call that gets a record by number: "WITH 0" + with.
  std::string_view RecordCall(CodeText& buffer, std::string_view with) const;
  // The call that reads a file by the given index order, composed in buffer.
  std::string_view SeekCall(CodeText& buffer, std::string_view file, long order,
                            std::string_view operation) const;
  void WriteProcedureEnd(long counter);
  // The loop that prints empty lines to the end of the page (the footer's
  // printable lines, the header's form length).
  void WriteBlankLines(std::string_view limit, bool restart_count);
  // "IF " + condition, RETURN one step in, "ENDIF".
  void WriteReturnIf(std::string_view condition);

  // The first characters of the placeholders, as the pass starts: a text
  // without any of them holds no placeholder.
  struct PlaceholderStarts {
    explicit PlaceholderStarts(const LayoutMarkers& m);
    bool MayBeIn(std::string_view text) const;
    char first[3] = {};
    int count = 0;
  };

  GenerationState& s_;
  GenerationContext& c_;
  LineWriter& out_;
  DefinitionSource& source_;
  ErrorReport report_;
  // The lines after each layout line, and the two tests that end a
  // procedure early.
  GroupAtEachIndentation print_call_{
      {{0, "DO prt_line"}, {0, "IF abort_print"}, {2, "RETURN"}, {0, "ENDIF"}}};
  GroupAtEachIndentation return_if_abort_{{{0, "IF abort_print"}, {2, "RETURN"}, {0, "ENDIF"}}};
  GroupAtEachIndentation return_if_master_{{{0, "IF ret_master"}, {2, "RETURN"}, {0, "ENDIF"}}};
  PlaceholderStarts placeholder_starts_{s_.markers};
  std::string chunk_line_;  // reused for every literal line
  std::string if_line_;     // reused for every "IF " line
  std::string loop_text_;   // a loop line with its marker blanked
  // Reused for the code of each field: its reference, a line, its comment
  // and a cell of the total array.
  CodeText reference_;
  CodeText line_;
  CodeText comment_;
  CodeText cell_;
  CodeText condition_;  // the condition of a memo continuation
};

// A text as a single-quoted literal of the generated language; a quote inside
// it is written as CHR(39).
std::string SingleQuoted(std::string_view text);
// The term list of a printer sequence: CHR(c) for positions 1 to n, joined by
// "+", code 0 where the sequence is shorter.
std::string ChrTerms(std::string_view sequence, int n);

}  // namespace morvan::rptmake
