// Damaged keys in a report processing file (.RV): loading a field's lines
// and saving new lines over them works or is refused cleanly. Damaged report
// definition files (.RD): a file cut short is reported as damaged, any other
// damage gives the fields that can be read; nothing crashes.
#include <gtest/gtest.h>

#include "designs/report_definition.h"
#include "platform/control_flow.h"
#include "rptproc/field_statements.h"
#include "rptproc/report_selection.h"
#include "rptproc/testing/rptproc_test_fixture.h"
#include "tests/support/byte_mutator.h"

namespace morvan::rptproc {
namespace {

// Each case builds a keyed file of 30 statement keys spread over fields 1 to 3, about a third of
// them damaged, then loads and saves five identifiers in turn. Later identifiers work on the file
// as the earlier saves left it.
TEST(ProcessKeysFuzzTest, DamagedStatementKeysLoadAndSave) {
  morvan::testing::ByteMutator mutate(6174);
  testing::Machine m;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string file = "DATA\\F" + std::to_string(i) + ".RV";
    ASSERT_EQ(m.ctx.engine.Create(kProcessChannel, file, kKeyLength, "U"), 0);
    for (int p = 1; p <= 30; ++p) {
      std::string key = StatementKey(1 + p % 3, p * 9 % 256, "STORE " + std::to_string(p));
      // Damage can change a key's length, so the result is cut back to kKeyLength, and a key left
      // empty is not added.
      if (mutate.OneIn(3)) key = mutate.Mutate(key, 4).substr(0, kKeyLength);
      if (!key.empty()) m.ctx.engine.Add(kProcessChannel, key, 1);
    }
    for (int identifier : {0, 1, 2, 0x0201, 65535}) {
      // Two Returns answer what the load or save may ask. A further question runs out of keys and
      // throws ScriptExhausted, which counts as an orderly end here.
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

TEST(ProcessKeysFuzzTest, DamagedDefinitionFilesAreReportedOrListed) {
  morvan::testing::ByteMutator mutate(4242);
  const ReportHeader header = testing::Header("DAMAGED", "", "");
  const std::string whole =
      testing::ReportDefinitionBytes(header, {{1, testing::Field("HOURS", "HOURS IN MONTH", 7)},
                                              {5, testing::Field("RATE", "RATE", 8)},
                                              {40, testing::Field("PAY", "PAY", 9)}});
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // Half the cases cut the file, at a length from 0 up to the whole size, so an empty file and
    // an uncut one can both occur.
    const std::string bytes =
        mutate.OneIn(2)
            ? whole.substr(0, static_cast<size_t>(mutate.Below(static_cast<int>(whole.size()) + 1)))
            : mutate.Mutate(whole, 6);
    testing::Machine m;
    // Writes the report's files first; the definition is then overwritten with the damaged bytes.
    testing::WriteReport(m, "DAMAGED", header, {});
    m.dir.Write("DATA/DAMAGED.RD", bytes);
    m.console.Keys("DAMAGED\r\r");
    try {
      SelectReport(m.ctx);
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::ProgramEnded&) {
    }
    // The message must appear exactly when ReportDefinitionCutShort holds for the same bytes, so a
    // false alarm fails as well as a missed one.
    EXPECT_EQ(m.console.Showed(24, "Report definition file DAMAGED.RD is damaged"),
              ReportDefinitionCutShort(bytes));
  }
}

}  // namespace
}  // namespace morvan::rptproc
