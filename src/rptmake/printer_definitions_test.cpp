/*
 * Runs the printer search on small definition files written to a temporary directory: a match, a
 * miss, files that yield no record and one cut off inside a record.
 */
#include "rptmake/printer_definitions.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace morvan::rptmake {
namespace {

std::string Printer(const std::string& name, const std::string& normal, char cpi) {
  // The pitch goes in as a raw byte, so 10 puts a line feed inside the quotes, which must be read
  // as data.
  std::string items = "\"" + name + "\",\"" + normal + "\",\"" + std::string(1, cpi) + "\"";
  // Each filler names its own position, so a value taken from the wrong item shows, as s5 instead
  // of s6.
  for (int i = 4; i <= 17; ++i) items += ",\"s" + std::to_string(i) + "\"";
  return items + "\r\n";
}

PrinterSearch Search(const std::string& file, const std::string& name) {
  testing::TempDir dir;
  dir.Write("FD01A", file);
  platform::FileSystem files(dir.path());
  platform::FileChannels ch(files);
  ch.Open(3, "FD01A", platform::FileMode::kInput);
  return FindPrinter(ch, 3, name);
}

TEST(PrinterDefinitionsTest, FindsTheNamedPrinter) {
  const std::string file =
      "2\r\n" + Printer("EPSON", "\x1BP", 10) + Printer("LASER", "\x1B(s10H", 12);
  PrinterSearch s = Search(file, "EPSON");
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.printer.normal_pitch, "\x1BP");
  EXPECT_EQ(s.printer.characters_per_inch, 10);
  EXPECT_EQ(s.printer.compressed_pitch, "s4");
  EXPECT_EQ(s.printer.bold_on, "s6");
  EXPECT_EQ(s.printer.expanded_off, "s11");
  // Not found: the last record read.
  s = Search(file, "NONE");
  EXPECT_FALSE(s.found);
  EXPECT_EQ(s.printer.name, "LASER");
  EXPECT_EQ(s.printer.characters_per_inch, 12);
}

TEST(PrinterDefinitionsTest, NoRecordsGiveEmptyValues) {
  // In the first file the count of 0 wins over the record after it.
  for (const std::string& file : {"0\r\n" + Printer("EPSON", "x", 10), std::string("junk\r\n"),
                                  std::string(""), std::string("-4\r\n")}) {
    PrinterSearch s = Search(file, "EPSON");
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.printer.name, "");
    EXPECT_EQ(s.printer.normal_pitch, "");
    EXPECT_EQ(s.printer.characters_per_inch, 0);
  }
}

TEST(PrinterDefinitionsTest, ACountBeyondTheRecordsStopsAtTheEnd) {
  // Three records announced, one and a half present.
  PrinterSearch s = Search("3\r\n" + Printer("EPSON", "x", 10) + "\"HALF\",\"y\"\r\n", "HALF");
  // HALF is not found although its name is present: its record ends after two items and is
  // dropped, leaving EPSON.
  EXPECT_FALSE(s.found);
  EXPECT_EQ(s.printer.name, "EPSON");
}

}  // namespace
}  // namespace morvan::rptmake
