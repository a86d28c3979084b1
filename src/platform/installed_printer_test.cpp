#include "platform/installed_printer.h"

#include <gtest/gtest.h>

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
  InstalledPrinter(files)->Write("one\r\n");
  EXPECT_EQ(dir.Read("PRINTER.PRN"), "one\r\n");

  dir.Write("printer.cfg", "  \r\n");
  InstalledPrinter(files)->Write("two");
  EXPECT_EQ(dir.Read("PRINTER.PRN"), "one\r\ntwo");

  dir.Write("SPOOL/.keep", "");
  dir.Write("PRINTER.CFG", "SPOOL\\LISTING.TXT\r\nignored\r\n");
  InstalledPrinter(files)->Write("three");
  EXPECT_EQ(dir.Read("SPOOL/LISTING.TXT"), "three");
}

TEST(InstalledPrinter, APipeSettingHandsEachJobToTheCommand) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  const std::string out = dir.path() + "/job.txt";
  dir.Write("PRINTER.CFG", "|/usr/bin/tee " + out + "\n");
  auto printer = InstalledPrinter(files);
  printer->Write("line 1\r\n");
  printer->Write("line 2\r\n\x0c");  // the end of the job: the command has finished
  EXPECT_EQ(dir.Read("job.txt"), "line 1\r\nline 2\r\n\x0c");
  printer->Write("second job\x0c");
  EXPECT_EQ(dir.Read("job.txt"), "second job\x0c");
}

TEST(PipePrinter, FailuresArePrinterErrors) {
  PipePrinter relative({"tee"});  // never looked up on a search path
  EXPECT_EQ(ErrorOf(relative, "x"), kDeviceFault);
  PipePrinter missing({"/no/such/command"});
  EXPECT_EQ(ErrorOf(missing, "x"), kDeviceFault);
  PipePrinter none({});
  EXPECT_EQ(ErrorOf(none, "x"), kDeviceFault);
  PipePrinter failing({"/bin/false"});
  EXPECT_EQ(ErrorOf(failing, std::string(200000, 'x') + "\x0c"), kDeviceFault);
  PipePrinter fine({"/bin/cat"});
  EXPECT_EQ(ErrorOf(fine, "text\x0c"), 0);
}

}  // namespace
}  // namespace morvan::platform
