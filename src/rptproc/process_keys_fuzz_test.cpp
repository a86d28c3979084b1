// Damaged keys in a report processing file (.RV): loading a field's lines
// and saving new lines over them works or is refused cleanly.
#include <gtest/gtest.h>

#include "platform/control_flow.h"
#include "rptproc/field_statements.h"
#include "rptproc/testing/rptproc_test_fixture.h"
#include "tests/support/byte_mutator.h"

namespace morvan::rptproc {
namespace {

TEST(ProcessKeysFuzzTest, DamagedStatementKeysLoadAndSave) {
  morvan::testing::ByteMutator mutate(6174);
  testing::Machine m;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string file = "DATA\\F" + std::to_string(i) + ".RV";
    ASSERT_EQ(m.ctx.engine.Create(kProcessChannel, file, kKeyLength, "U"), 0);
    for (int p = 1; p <= 30; ++p) {
      std::string key = StatementKey(1 + p % 3, p * 9 % 256, "STORE " + std::to_string(p));
      if (mutate.OneIn(3)) key = mutate.Mutate(key, 4).substr(0, kKeyLength);
      if (!key.empty()) m.ctx.engine.Add(kProcessChannel, key, 1);
    }
    for (int identifier : {0, 1, 2, 0x0201, 65535}) {
      m.console.Keys("\r\r");
      try {
        FieldStatements loaded;
        LoadFieldStatements(m.ctx, identifier, loaded);
        ASSERT_EQ(loaded.lines.size(), static_cast<size_t>(kStatementLineCount));
        StatementLines lines = loaded.lines;
        lines[static_cast<size_t>(mutate.Below(kStatementLineCount))] = "X = 1";
        SaveFieldStatements(m.ctx, identifier, loaded, lines);
      } catch (const platform::ScriptExhausted&) {
      }
    }
    m.ctx.engine.Close(kProcessChannel);
  }
}

}  // namespace
}  // namespace morvan::rptproc
