#pragma once
// Test fixtures of the statement layer: a fake machine with the default
// configuration started the way the statement programs start, and a small
// system file. Header-only; for tests only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designs/dictionary_records.h"
#include "platform/control_flow.h"
#include "shell/start_up.h"
#include "tests/support/test_machine.h"

namespace morvan::testing {

// A field of the fixture dictionary.
inline FieldDefinition Field(const std::string& name, const std::string& file, char array) {
  FieldDefinition f;
  f.name = name;
  f.file = file;
  f.description = name + " of " + file;
  f.type = "NU";
  f.width = 8;
  f.array = array;
  f.max_elements = array == 'Y' ? 12 : 0;
  return f;
}

// The fields of system DEMO, all of database file WORK: AMOUNT and NAME
// plain, TOTALS an array. The cross-reference keys "D" + "WORK" sort after
// every field key.
inline std::vector<FieldDefinition> DemoFields() {
  return {Field("AMOUNT", "WORK", 'N'), Field("NAME", "WORK", 'N'), Field("TOTALS", "WORK", 'Y')};
}

// Writes data directory + system + ".SY" with a header and the fields.
inline void MakeSystemFile(Context& ctx, const std::string& system, const std::string& description,
                           const std::vector<FieldDefinition>& fields) {
  const int channel = 30;
  std::string file = ctx.DataFile(system + ".SY");
  ASSERT_EQ(ctx.engine.Create(channel, file, 110, "U"), 0);
  ASSERT_EQ(ctx.engine.Add(channel, EncodeSystemHeader({description}), 1), 0);
  for (const FieldDefinition& f : fields) {
    ASSERT_EQ(ctx.engine.Add(channel, EncodeFieldDefinition(f), 1), 0);
    ASSERT_EQ(ctx.engine.Add(channel, EncodeCrossReference({f.file, f.name}), 1), 0);
  }
  ctx.engine.Close(channel);
}

// A machine with the default configuration, started up as the statement
// library starts (two screen keys items, arrays of 300).
struct StatementsMachine {
  StatementsMachine() {
    m.InstallDemoConfig();
    static const ProgramSpec spec{"CODEBANK", 2, nullptr};
    StartUp(m.ctx, spec);
  }
  Context& ctx() { return m.ctx; }
  platform::FakeConsole& console() { return m.console; }
  TestMachine m;
};

}  // namespace morvan::testing
