// Damaged configuration files: reading them and starting a program either
// works or raises a run-time error; it never crashes.
#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "shell/config_reader.h"
#include "shell/start_up.h"
#include "tests/support/byte_mutator.h"
#include "tests/support/test_machine.h"

namespace morvan {
namespace {

TEST(ConfigFuzzTest, DamagedConfigurationStartsOrRaises) {
  const char* const kFiles[] = {"FD01", "TABLE.KYS", "SCREEN.KYS"};
  testing::ByteMutator mutate(20240601);
  for (int i = 0; i < 600; ++i) {
    testing::TestMachine m;
    m.InstallDemoConfig();
    const std::string name = kFiles[i % 3];
    const std::string damaged =
        mutate.OneIn(8) ? mutate.Random(400) : mutate.Mutate(m.Read(name), 6);
    m.Write(name, damaged);
    SCOPED_TRACE("case " + std::to_string(i) + " " + name);
    try {
      StartUp(m.ctx, ProgramSpec{"FORMPNT", i % 2 ? 110 : 2, nullptr});
      ScreenHeader(m.ctx, "SCREEN LAYOUTS", 3);
    } catch (const platform::RunTimeError&) {
    }
  }
}

}  // namespace
}  // namespace morvan
