// Damaged screen files: loading, redisplaying and printing a screen whose
// .SD, .FD or .CLR file was damaged either works or ends in a run-time error
// or the painter's own corruption message; it never crashes or hangs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "designs/screen_file.h"
#include "formpnt/files/colour_scheme.h"
#include "formpnt/files/field_file.h"
#include "formpnt/files/field_file_check.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/painter/painter_display.h"
#include "formpnt/print/definition_print.h"
#include "formpnt/screen_name_screen.h"
#include "formpnt/testing/painter_test_fixture.h"
#include "platform/run_time_error.h"
#include "tests/support/byte_mutator.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

std::string DemoFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(morvan::testing::DemoDataDir()) / "DATA" / name,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loads EMPLOYEE with the given files, shows it and prints its definition.
size_t LoadShowAndPrint(const std::string& sd, const std::string& fd, const std::string& clr) {
  PainterMachine m;
  m.Write("EMPLOYEE.SD", sd);
  m.Write("EMPLOYEE.FD", fd);
  FormpntState state(m.ctx());
  state.screen_name = "EMPLOYEE";
  try {
    state.colours = ParseColourFile(clr, ColourScheme{});
    LoadScreenFile(m.ctx(), m.ctx().DataFile("EMPLOYEE.SD"), state.def);
    Redisplay(state);
    m.Keys("P\r\r\r\r\r\r");
    m.Run([&] { RunDefinitionPrint(state, false); });
  } catch (const platform::RunTimeError&) {
  } catch (const FieldFileFault&) {
  }
  return m.printer.output.size();
}

TEST(ScreenFilesFuzzTest, DamagedScreenFileShowsAndPrints) {
  const std::string sd = DemoFile("EMPLOYEE.SD"), fd = DemoFile("EMPLOYEE.FD");
  const std::string clr = FormatColourFile(ColourScheme{});
  ASSERT_GT(LoadShowAndPrint(sd, fd, clr), 1000u);
  morvan::testing::ByteMutator mutate(4711);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    LoadShowAndPrint(mutate.OneIn(10) ? mutate.Random(3000) : mutate.Mutate(sd, 8), fd, clr);
  }
}

TEST(ScreenFilesFuzzTest, DamagedFieldAndColourFilesShowAndPrint) {
  const std::string sd = DemoFile("EMPLOYEE.SD"), fd = DemoFile("EMPLOYEE.FD");
  const std::string clr = FormatColourFile(ColourScheme{});
  morvan::testing::ByteMutator mutate(815);
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string bad_fd = mutate.OneIn(10) ? mutate.Random(2000) : mutate.Mutate(fd, 8);
    const std::string bad_clr = mutate.OneIn(4) ? mutate.Random(200) : mutate.Mutate(clr, 8);
    LoadShowAndPrint(sd, bad_fd, bad_clr);
  }
}

// Allocation and release on a damaged free chain either work or report the
// corruption; they never loop or write past the file.
TEST(ScreenFilesFuzzTest, DamagedFreeChainAllocatesOrReportsCorruption) {
  const std::string fd = DemoFile("EMPLOYEE.FD");
  morvan::testing::ByteMutator mutate(99);
  for (int i = 0; i < 150; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    PainterMachine m;
    // Damage lands mostly in the header record, where the chain starts.
    std::string bad = fd;
    if (mutate.OneIn(3)) {
      bad = mutate.Mutate(fd, 8);
    } else {
      for (int k = 0; k < 1 + mutate.Below(4); ++k)
        bad[static_cast<size_t>(mutate.Below(73))] = static_cast<char>(mutate.Below(256));
    }
    m.Write("EMPLOYEE.FD", bad);
    FieldFile file(m.ctx(), kFieldFileChannel);
    m.Keys("\r\r\r\r");
    m.Run([&] {
      try {
        file.Open(m.ctx().DataFile("EMPLOYEE.FD"), false);
        for (int k = 0; k < 5; ++k) {
          const int record = file.Allocate();
          EXPECT_GE(record, 2);
          if (k % 2) file.Release(record);
        }
        for (int r = 1; r < 40; ++r) file.Read(r);
      } catch (const platform::RunTimeError&) {
      } catch (const FieldFileFault&) {
      }
    });
  }
}

// A damaged .FD (cut short, emptied, garbage or changed bytes) at amend:
// either it is reported and the user goes on with the damaged fields
// dropped, or it is whole; either way the pair that the save then writes
// is consistent, and nothing crashes.
TEST(ScreenFilesFuzzTest, DamagedFieldFileAtAmendSavesAConsistentPair) {
  const std::string sd = DemoFile("EMPLOYEE.SD"), fd = DemoFile("EMPLOYEE.FD");
  morvan::testing::ByteMutator mutate(2718);
  int reported = 0;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    std::string bad;
    switch (mutate.Below(4)) {
      case 0:
        bad = fd.substr(0, static_cast<size_t>(mutate.Below(static_cast<int>(fd.size()))));
        break;
      case 1:
        bad = mutate.Random(1000);
        break;
      default:
        bad = mutate.Mutate(fd, 6);
    }
    PainterMachine m;
    m.Write("EMPLOYEE.SD", sd);
    m.Write("EMPLOYEE.FD", bad);
    FormpntState state(m.ctx());
    m.Keys("employee\r\r");                // Amend
    m.Keys("c\r").Keys("\r");              // Continue when asked; no change
    m.Keys(kCtrlE).Keys("\r").Keys(kEsc);  // save and exit
    m.Run([&] {
      try {
        ScreenNameScreen(state);
      } catch (const platform::RunTimeError&) {
      }
    });
    if (m.console.Showed(25, "are damaged")) ++reported;
    if (!m.console.Showed(23, "COMMAND: Save to screen name:")) continue;  // never painted
    ScreenDefinition saved;
    LoadScreenFile(m.ctx(), m.ctx().DataFile("EMPLOYEE.SD"), saved);
    EXPECT_FALSE(CheckFieldFile(m.Read("EMPLOYEE.FD"), saved).damaged);
  }
  EXPECT_GT(reported, 30);
}

}  // namespace
}  // namespace morvan::formpnt
