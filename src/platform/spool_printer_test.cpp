/*
 * Runs the spool printer against real files in a fresh temporary directory for each test.
 * Successful writes are checked by reading the spool file back, failures by the number that
 * ErrorOf takes from the thrown error.
 */
#include "platform/spool_printer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace morvan::platform {
namespace {

// Gives 0 when the write succeeds; an exception of another type passes through and fails the test.
int ErrorOf(SpoolPrinter& printer, const std::string& bytes) {
  try {
    printer.Write(bytes);
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(SpoolPrinter, AppendsEveryByteToTheSpoolFile) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  SpoolPrinter printer(files);
  printer.Write("LINE 1\r\n");
  // The explicit length keeps the zero byte, which would otherwise end the string. The literal is
  // split because E is a hex digit and would join the escape before it. With the 8 bytes of the
  // first write this makes 13.
  printer.Write(
      std::string("\x1b"
                  "E\x00\xFA\x0c",
                  5));
  EXPECT_EQ(dir.Read("PRINTER.PRN"), std::string("LINE 1\r\n\x1b"
                                                 "E\x00\xFA\x0c",
                                                 13));
}

TEST(SpoolPrinter, AnExistingSpoolFileInAnotherCaseIsContinued) {
  morvan::testing::TempDir dir;
  dir.Write("printer.prn", "old ");
  FileSystem files(dir.path());
  SpoolPrinter printer(files);
  printer.Write("new");
  EXPECT_EQ(dir.Read("printer.prn"), "old new");
  EXPECT_FALSE(dir.Exists("PRINTER.PRN"));
}

TEST(SpoolPrinter, FailuresArePrinterErrors) {
  morvan::testing::TempDir dir;
  FileSystem files(dir.path());
  SpoolPrinter missing_dir(files, "NODIR\\PRINTER.PRN");
  EXPECT_EQ(ErrorOf(missing_dir, "x"), kDeviceUnavailable);
  // This device opens normally but fails writes with ENOSPC, so the error comes from the write,
  // not the open.
  SpoolPrinter full(files, "/dev/full");
  EXPECT_EQ(ErrorOf(full, "x"), kDeviceIoError);
}

TEST(SpoolPrinter, ALinkAtTheSpoolNameIsRefusedNotFollowed) {
  morvan::testing::TempDir dir;
  dir.Write("outside.txt", "keep me");
  FileSystem files(dir.path());
  // A link to an existing file and a dangling one (which would create its target).
  std::filesystem::create_symlink(dir.path() + "/outside.txt", dir.path() + "/PRINTER.PRN");
  std::filesystem::create_symlink(dir.path() + "/made.txt", dir.path() + "/OTHER.PRN");
  for (const char* name : {"PRINTER.PRN", "OTHER.PRN"}) {
    SpoolPrinter printer(files, name);
    // O_NOFOLLOW makes open fail with ELOOP, which the printer maps to this number.
    EXPECT_EQ(ErrorOf(printer, "x"), kPermissionDenied) << name;
  }
  EXPECT_EQ(dir.Read("outside.txt"), "keep me");
  EXPECT_FALSE(dir.Exists("made.txt"));
}

}  // namespace
}  // namespace morvan::platform
