// Damaged report files: a generation from a damaged (or cut short) definition, layout,
// printer file, generation context or program definition keys ends normally
// or through the error screen; it never crashes or hangs.
#include <gtest/gtest.h>

#include "platform/control_flow.h"
#include "rptmake/testing/report_files_test_support.h"
#include "tests/support/byte_mutator.h"

namespace morvan::rptmake {
namespace {

using namespace testing;
using morvan::testing::ByteMutator;

enum Target { kDefinition, kLayout, kPrinters, kContextFile, kProgramKeys, kProcessingKeys, kEnd };

// The staff report of demo/DATA with one of its inputs damaged.
int RunDamaged(ByteMutator& mutate, Target target) {
  GeneratorMachine g;
  auto file = [&](Target t, const std::string& bytes) {
    if (t != target) return bytes;
    // A definition file may also be cut short anywhere, even inside its header.
    if (t == kDefinition && mutate.OneIn(3))
      return bytes.substr(0, static_cast<size_t>(mutate.Below(static_cast<int>(bytes.size()))));
    return mutate.OneIn(10) ? mutate.Random(static_cast<int>(bytes.size()) + 100)
                            : mutate.Mutate(bytes, 6);
  };
  auto keys = [&](Target t, const std::string& index) {
    std::vector<std::string> k = DemoIndexKeys(index);
    if (t == target)
      for (std::string& key : k)
        if (mutate.OneIn(2)) key = mutate.Mutate(key, 3).substr(0, 100);
    return k;
  };
  g.m.Write("DATA/STAFF.RD", file(kDefinition, DemoDataFile("STAFF.RD")));
  g.m.Write("DATA/STAFF.RL", file(kLayout, DemoDataFile("STAFF.RL")));
  g.m.Write("FD01A", file(kPrinters, g.m.Read("FD01A")));
  g.Index("DATA\\DEMO.SY", DemoIndexKeys("DEMO.SY"));
  g.Index("DATA\\PAYROLL.PD", keys(kProgramKeys, "PAYROLL.PD"));
  g.Index("DATA\\STAFF.RV", keys(kProcessingKeys, "STAFF.RV"));
  g.Context(file(kContextFile, kStaffContext));
  // Keys for the error screen, should one come up.
  g.m.console.Pause(1).Keys("xxxx");
  try {
    return g.Run();
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "still waiting for keys";
  }
  return -1;
}

TEST(ReportFilesFuzzTest, DamagedReportFilesGenerateOrFail) {
  ByteMutator mutate(1234);
  for (int i = 0; i < 60; ++i) {
    const Target target = static_cast<Target>(i % kEnd);
    SCOPED_TRACE("case " + std::to_string(i) + " target " + std::to_string(target));
    const int status = RunDamaged(mutate, target);
    EXPECT_TRUE(status == kNormalEndStatus || status == kAbortStatus) << status;
  }
}

}  // namespace
}  // namespace morvan::rptmake
