#pragma once
// Test support for whole runs of the report generator: a fake machine with
// the default configuration, writers for the report's files (.RD records,
// .RL lines, keyed indexes) and the generation context, and golden files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designs/report_definition.h"
#include "keyed/engine.h"
#include "keyed/key_text.h"
#include "keyed/trum_call.h"
#include "rptmake/report_generator.h"
#include "rptmake/testing/program_form_test_support.h"
#include "tests/support/demo_index.h"
#include "tests/support/test_machine.h"

namespace morvan::rptmake::testing {

// The context the program generator writes for the demo report STAFF of the
// program PAYROLL (demo/DATA), with an item of its own that must survive.
inline constexpr char kStaffContext[] =
    "# generation context\r\n"
    "ProgramName=PAYROLL\r\nRunMode=1\r\nGeneratedSize=1500\r\nReportProcPrefix=\r\n"
    "ProgramProcPrefix=\r\nRecordLocking=N\r\nArrayDeclareWord=DECLARE\r\n"
    "SubscriptOpen=[\r\nSubscriptClose=]\r\nParameterWord=PARAMETERS\r\nInlineIfName=IIF\r\n"
    "DeclaredFile=DEPT|1|Departments|1|R\r\nDeclaredFile=EMPLOYEE|1|Employees|2|R\r\n"
    "DeclLineCounter=2000\r\nStage=REPORTS\r\n"
    "WorkFile=bmf.$$$\r\nProgramIndex=DATA\\PAYROLL.PD\r\nSystemIndex=DATA\\DEMO.SY\r\n";

// A field of a report definition: its place in the layout and its record.
struct PlacedField {
  int line = 0;
  int column = 0;
  FieldDefinitionRecord record;
};

// The bytes of a .RD file: record 1 (unused), the header, the field position
// table, then the field records from record 15 in the order given.
inline std::string DefinitionFile(const ReportHeader& header,
                                  const std::vector<PlacedField>& fields) {
  FieldPositionTable table;
  for (size_t k = 0; k < fields.size() && k < kMaxReportFields; ++k) {
    table.line[k] = fields[k].line;
    table.column[k] = fields[k].column;
    table.record[k] = 15 + static_cast<int>(k);
  }
  std::string bytes(kReportRecordLength, '\0');
  bytes += EncodeReportHeader(header);
  for (const std::string& r : EncodeFieldPositionTable(table)) bytes += r;
  for (const PlacedField& f : fields) bytes += EncodeReportFieldDefinition(f.record);
  return bytes;
}

// Layout lines as the text file holds them.
inline std::string LayoutFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

inline std::string KeyText(const std::string& key) {
  return keyed::FormatKeyText(key);
}

// Keys of a key list file (# comments and empty lines left out).
inline std::vector<std::string> KeysOfList(const std::string& text) {
  std::vector<std::string> keys;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string key, error;
    EXPECT_TRUE(keyed::ParseKeyText(line, key, error)) << error;
    keys.push_back(key);
  }
  return keys;
}

// A file of the demo data as demo/build-data.sh makes it ("STAFF.RD").
inline std::string DemoDataFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(morvan::testing::DemoDataDir()) / "DATA" / name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using morvan::testing::DemoIndexKeys;

inline std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::filesystem::path(morvan::testing::SourceDir()) / relative,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares text with a file of the source tree; with MORVAN_UPDATE_GOLDEN set
// the file is written instead.
inline void ExpectSourceFile(const std::string& relative, const std::string& actual) {
  const auto path = std::filesystem::path(morvan::testing::SourceDir()) / relative;
  if (std::getenv("MORVAN_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  const std::string expected = ReadSourceFile(relative);
  if (expected == actual) return;
  // Report the first line that differs.
  std::istringstream e(expected), a(actual);
  std::string el, al;
  int n = 1;
  while (true) {
    bool he = static_cast<bool>(std::getline(e, el)), ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) break;
    if (!he || !ha || el != al) {
      ADD_FAILURE() << relative << " differs at line " << n << "\nexpected: " << (he ? el : "<end>")
                    << "\nactual:   " << (ha ? al : "<end>");
      return;
    }
    ++n;
  }
  ADD_FAILURE() << relative << " differs";
}

struct GeneratorMachine {
  morvan::testing::TestMachine m;

  GeneratorMachine() {
    m.InstallDemoConfig();
    m.Write("bmf.$$$", "");
  }

  // FD01 with another dialect code (its last line).
  void Dialect(const std::string& code) {
    std::string fd01 = m.Read("FD01");
    while (!fd01.empty() && (fd01.back() == '\n' || fd01.back() == '\r')) fd01.pop_back();
    fd01 = fd01.substr(0, fd01.find_last_of('\n') + 1) + code + "\r\n";
    m.Write("FD01", fd01);
  }

  // A keyed index made the way the suite's other programs make it.
  void Index(const std::string& dos_name, const std::vector<std::string>& keys) {
    keyed::Engine engine(m.files);
    keyed::TrumRequest r;
    r.operation = "OC";
    r.channel = 9;
    r.file_name = dos_name;
    r.key_length = 110;
    r.duplicate_flag = "U";
    keyed::TrumCall(r, engine);
    ASSERT_EQ(r.status, TrumStatus::kDone) << dos_name << " engine error " << r.engine_error;
    ASSERT_EQ(engine.BeginBatch(9), keyed::kOk);  // one write for all the keys
    for (const std::string& k : keys) {
      r.operation = "SA";
      r.key = k;
      r.record = 1;
      keyed::TrumCall(r, engine);
      ASSERT_EQ(r.status, TrumStatus::kDone) << KeyText(k);
    }
    ASSERT_EQ(engine.CommitBatch(9), keyed::kOk);
    engine.CloseAll();
  }

  void Context(const std::string& text) { m.Write("GENCTX.DAT", text); }

  int Run() {
    failure.clear();
    return RunReportGenerator(m.platform, failure);
  }

  std::string WorkFile() const { return m.Read("bmf.$$$"); }
  bool Exists(const std::string& relative) const { return m.dir.Exists(relative); }

  std::string failure;
};

}  // namespace morvan::rptmake::testing
