#include "platform/installed_printer.h"

#include <gtest/gtest.h>

#include "platform/fake_console.h"
#include "platform/pipe_printer.h"
#include "platform/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace morvan::platform {
namespace {

int ErrorOf(Printer& printer, const std::string& bytes) {
  try {
    printer.Write(bytes);
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(InstalledPrinter, SpoolsToPrinterPrnUnlessTheSettingNamesAnotherFile) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  FakeConsole console;
  InstalledPrinter(files, console)->Write("one\r\n");
  EXPECT_EQ(dir.Read("PRINTER.PRN"), "one\r\n");

  dir.Write("printer.cfg", "  \r\n");
  InstalledPrinter(files, console)->Write("two");
  EXPECT_EQ(dir.Read("PRINTER.PRN"), "one\r\ntwo");

  dir.Write("SPOOL/.keep", "");
  dir.Write("PRINTER.CFG", "SPOOL\\LISTING.TXT\r\nignored\r\n");
  InstalledPrinter(files, console)->Write("three");
  EXPECT_EQ(dir.Read("SPOOL/LISTING.TXT"), "three");
}

TEST(InstalledPrinter, APipeSettingHandsEachJobToTheCommand) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  const std::string out = dir.path() + "/job.txt";
  dir.Write("PRINTER.CFG", "|/usr/bin/tee " + out + "\n");
  FakeConsole console;
  auto printer = InstalledPrinter(files, console);
  printer->Write("line 1\r\n");
  printer->Write("line 2\r\n\x0c");  // the end of the job: the command has finished
  EXPECT_EQ(dir.Read("job.txt"), "line 1\r\nline 2\r\n\x0c");
  printer->Write("second job\x0c");
  EXPECT_EQ(dir.Read("job.txt"), "second job\x0c");
}

TEST(PipePrinter, FailuresArePrinterErrors) {
  FakeConsole console;
  PipePrinter relative({"tee"}, console);  // never looked up on a search path
  EXPECT_EQ(ErrorOf(relative, "x"), kDeviceFault);
  PipePrinter missing({"/no/such/command"}, console);
  EXPECT_EQ(ErrorOf(missing, "x"), kDeviceFault);
  PipePrinter none({}, console);
  EXPECT_EQ(ErrorOf(none, "x"), kDeviceFault);
  PipePrinter failing({"/bin/false"}, console);
  EXPECT_EQ(ErrorOf(failing, std::string(200000, 'x') + "\x0c"), kDeviceFault);
  PipePrinter fine({"/bin/cat"}, console);
  EXPECT_EQ(ErrorOf(fine, std::string(200000, 'x') + "\x0c"), 0);
}

// A command that never reads its input and never ends: the job ends as a
// device time-out after the time-out without progress, or at the interrupt
// key; keys typed meanwhile are used up. Times are the console's virtual clock.
TEST(PipePrinter, AHangingCommandEndsAsADeviceTimeout) {
  struct Case {
    const char* what;
    std::string job;
    int timeout_seconds;
    void (*script)(FakeConsole&);
    long long ends_after_ms;
  };
  const std::string small = "a page\r\n\x0c";          // fits the pipe: the wait is for the end
  const std::string large = std::string(300000, 'x');  // the pipe fills: the wait is to write
  const Case cases[] = {
      {"end of a small job", small, 30, [](FakeConsole& c) { c.Pause(100); }, 30000},
      {"writing a large job", large, 30, [](FakeConsole& c) { c.Pause(100); }, 30000},
      {"a time-out of its own", small, 5, [](FakeConsole& c) { c.Pause(100); }, 5000},
      {"interrupt key", large, 30, [](FakeConsole& c) { c.Pause(2).Keys("\t").Pause(100); }, 2000},
      {"keys typed meanwhile", small, 30,
       [](FakeConsole& c) { c.Pause(1).Keys("AR\r").Pause(100); }, 30000},
  };
  for (const Case& c : cases) {
    FakeConsole console;
    c.script(console);
    const long long start = console.now_ms();
    {
      PipePrinter printer({"/bin/sleep", "1000"}, console, c.timeout_seconds);
      EXPECT_EQ(ErrorOf(printer, c.job), kDeviceTimeout) << c.what;
      EXPECT_EQ(console.now_ms() - start, c.ends_after_ms) << c.what;
      EXPECT_EQ(console.KeysLeft(), 0u) << c.what;
      // The job is over: the next one starts a new command.
      console.Pause(100);
      EXPECT_EQ(ErrorOf(printer, small), kDeviceTimeout) << c.what;
    }
  }
}

TEST(InstalledPrinter, TheSettingsSecondLineSetsTheTimeout) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  const std::pair<const char*, long long> lines[] = {
      {"TIMEOUT=7", 7000},  {" timeout = 12 ", 12000}, {"TIMEOUT=0", 30000},
      {"TIMEOUT=x", 30000}, {"other", 30000},
  };
  for (const auto& [line, ends_after_ms] : lines) {
    dir.Write("PRINTER.CFG", std::string("|/bin/sleep 1000\r\n") + line + "\r\n");
    FakeConsole console;
    console.Pause(100);
    EXPECT_EQ(ErrorOf(*InstalledPrinter(files, console), "page\x0c"), kDeviceTimeout) << line;
    EXPECT_EQ(console.now_ms() - FakeConsole().now_ms(), ends_after_ms) << line;
  }
}

}  // namespace
}  // namespace morvan::platform
