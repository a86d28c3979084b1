#pragma once
// Test fixtures of the report processing tests: a fake machine with the
// default configuration started as RPTPROC, a printer that can press keys
// while it prints, and writers for report files and a small system file.
// Header-only; used by the *_test.cpp files of this directory only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "designs/dictionary_records.h"
#include "designs/report_definition.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "rptproc/rptproc_program.h"
#include "shell/start_up.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_dir.h"
#include "toolkit/context.h"

namespace morvan::rptproc::testing {

// Records what is printed; when key_after is reached, the key is pressed.
class KeyPressingPrinter : public platform::RecordingPrinter {
 public:
  explicit KeyPressingPrinter(platform::FakeConsole& console) : console_(console) {}
  int writes = 0;
  int key_after = -1;  // press the key after this many successful writes
  std::string key = "\t";
  void Write(std::string_view bytes) override {
    RecordingPrinter::Write(bytes);
    if (++writes == key_after) console_.Key(key);
  }

 private:
  platform::FakeConsole& console_;
};

struct Machine {
  morvan::testing::TempDir dir;
  morvan::testing::ScreenRecorder console;
  platform::FileSystem files{dir.path()};
  platform::FakeLauncher launcher;
  KeyPressingPrinter printer{console};
  platform::Platform platform{console, files, launcher, printer};
  Context ctx{platform};

  // The default configuration of demo/ and the DATA directory, then the
  // start-up of RPTPROC.
  Machine() {
    namespace fs = std::filesystem;
    for (const char* name : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
      fs::copy_file(fs::path(morvan::testing::SourceDir()) / "demo" / name,
                    fs::path(dir.path()) / name, fs::copy_options::overwrite_existing);
    fs::create_directories(fs::path(dir.path()) / "DATA");
    StartUp(ctx, Spec());
  }
};

inline FieldDefinitionRecord Field(const std::string& name, const std::string& description,
                                   int identifier) {
  FieldDefinitionRecord f;
  f.name = name;
  f.description = description;
  f.type = "AN";
  f.width = 10;
  f.statement_field = identifier;
  return f;
}

// A report definition file: record 2 the header, records 3-14 the position
// table, and each field's record from record 15 on, in the order given;
// slot k (1-100) of each field gets layout line k.
inline std::string ReportDefinitionBytes(
    const ReportHeader& header, const std::vector<std::pair<int, FieldDefinitionRecord>>& fields) {
  FieldPositionTable table;
  std::string fields_bytes;
  int record = 15;
  for (const auto& [slot, field] : fields) {
    table.line[static_cast<size_t>(slot - 1)] = slot;
    table.column[static_cast<size_t>(slot - 1)] = 1;
    table.record[static_cast<size_t>(slot - 1)] = record++;
    fields_bytes += EncodeReportFieldDefinition(field);
  }
  std::string bytes(kReportRecordLength, '\0');
  bytes += EncodeReportHeader(header);
  for (const std::string& r : EncodeFieldPositionTable(table)) bytes += r;
  return bytes + fields_bytes;
}

inline ReportHeader Header(const std::string& description, const std::string& system,
                           const std::string& system_description) {
  ReportHeader h;
  h.description = description;
  h.system_name = system;
  h.system_description = system_description;
  h.line_count = 3;
  h.line_width = 80;
  return h;
}

// DATA/<report>.RD and DATA/<report>.RL.
inline void WriteReport(Machine& m, const std::string& report, const ReportHeader& header,
                        const std::vector<std::pair<int, FieldDefinitionRecord>>& fields) {
  m.dir.Write("DATA/" + report + ".RD", ReportDefinitionBytes(header, fields));
  m.dir.Write("DATA/" + report + ".RL", "LAYOUT\r\n");
}

// DATA/<system>.SY with a header and plain (not array) numeric fields.
inline void WriteSystem(Machine& m, const std::string& system, const std::string& description,
                        const std::vector<std::string>& field_names) {
  keyed::Engine engine(m.files);
  ASSERT_EQ(engine.Create(30, "DATA\\" + system + ".SY", 110, "U"), 0);
  ASSERT_EQ(engine.Add(30, EncodeSystemHeader({description}), 1), 0);
  for (const std::string& name : field_names) {
    FieldDefinition f;
    f.name = name;
    f.file = "WORK";
    f.description = name;
    f.type = "NU";
    f.width = 8;
    ASSERT_EQ(engine.Add(30, EncodeFieldDefinition(f), 1), 0);
  }
  engine.Close(30);
}

}  // namespace morvan::rptproc::testing
