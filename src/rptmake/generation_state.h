#pragma once
// The report generator's program-wide state for one run: the context it was
// handed, the working values read at the start, and the state of the layout
// pass. Everything that outlives the run goes back into the context.

#include <array>
#include <string>
#include <vector>

#include "designs/generation_context.h"
#include "designs/program_definition.h"
#include "designs/report_definition.h"
#include "rptmake/printer_definitions.h"

namespace morvan::rptmake {

enum class Section { kBody = 0, kHeader = 1, kFooter = 2, kTotals = 3 };

// First numbers of each band: the procedure's fixed lines, its layout lines.
inline constexpr long kBodyFixed = 3000, kBodyLayout = 4100;
inline constexpr long kHeaderFixed = 10000, kHeaderLayout = 10100;
inline constexpr long kFooterFixed = 11000, kFooterLayout = 11100;
inline constexpr long kTotalsFixed = 12000, kTotalsLayout = 12100;
inline constexpr long kRfieldsHead = 61000;

inline constexpr size_t kMaxPendingMemos = 100;
inline constexpr size_t kMaxTemporaryFields = 300;

// The characters of SCREEN.KYS that mean something in a layout line. A NUL
// character or an empty text means the role has no character and matches
// nothing.
struct LayoutMarkers {
  char section = '\0';  // item 1, in column 1
  char loop = '\0';     // item 2, in column 1
  char field = '\0';    // item 3
  std::string date;     // item 53
  std::string time;     // item 54
  std::string page;     // item 55
};

struct PendingMemo {
  std::string reference;
  int column = 0;
  int width = 0;
  int lines = 0;
};

struct ReportLoopState {
  int started = 0;  // loops started so far
  int lines = 0;    // consecutive loop lines met (0: no loop open)
  int number = 0;   // the open loop
  std::string file;
  int file_index = 0;  // in the declared files, 0 when not declared
  int order = 0;
  bool before_statements = false;  // kind 1
  bool record_statements = false;  // kind 2
  bool locking = false;
};

struct GenerationState {
  GenerationContext context;

  // Working values.
  bool clipper = true;
  std::string data_path;
  ProgramInfo info;
  bool report_present = false;
  PrinterDefinition printer;
  ReportHeader header;
  FieldPositionTable table;
  LayoutMarkers markers;
  std::string separator = std::string(79, '*');

  // The layout pass.
  Section section = Section::kBody;
  std::array<long, 4> counters{kBodyLayout, kHeaderLayout, kFooterLayout, kTotalsLayout};
  int footer_lines = 0;
  std::string previous_file;
  std::vector<std::string> temporary_fields;
  std::vector<PendingMemo> memos;
  ReportLoopState loop;
  long rfields_tail = kRfieldsHead;

  long& Counter(Section s) { return counters[static_cast<size_t>(s)]; }
};

}  // namespace morvan::rptmake
