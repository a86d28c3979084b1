// The print of the demo screen EMPLOYEE (demo/DATA) on the printer and on
// the display, line for line against the listings in testdata/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designs/screen_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/formpnt_channels.h"
#include "formpnt/print/definition_print.h"
#include "formpnt/testing/painter_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Reads the file in binary so that its line ends reach the comparison unchanged. A file that
// cannot be opened gives an empty string, and the test then fails on the number of lines.
std::string ReadSource(const std::string& relative) {
  std::ifstream in(fs::path(morvan::testing::SourceDir()) / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file of the demo data as demo/build-data.sh makes it.
std::string ReadDemoData(const std::string& name) {
  std::ifstream in(fs::path(morvan::testing::DemoDataDir()) / "DATA" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Text after the last end mark counts as a line only when there is some, so a closing line end
// adds no empty line, while empty lines in between are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Compares line by line up to the shorter list, then the lengths, so that a missing line is
// reported without reading past the end.
void ExpectSameLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  for (size_t i = 0; i < std::min(got.size(), want.size()); ++i)
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(got.size(), want.size());
}

class DemoScreenPrintTest : public ::testing::Test {
 protected:
  DemoScreenPrintTest() : state(m.ctx()) {
    for (const char* name : {"EMPLOYEE.SD", "EMPLOYEE.FD"}) m.Write(name, ReadDemoData(name));
    state.screen_name = "EMPLOYEE";
    LoadScreenFile(m.ctx(), m.ctx().DataFile("EMPLOYEE.SD"), state.def);
  }
  // Must stay before state, which is built on this machine's context: members are constructed in
  // the order of their declaration.
  PainterMachine m;
  FormpntState state;
};

TEST_F(DemoScreenPrintTest, OnThePrinter) {
  m.Keys("P\r\r");
  m.Run([&] { RunDefinitionPrint(state, false); });
  // The printer ends its lines with CR LF and the listing with LF alone. A CR in the listing file
  // would stay on its line and make it differ.
  ExpectSameLines(SplitLines(m.printer.output, "\r\n"),
                  SplitLines(ReadSource("src/formpnt/testdata/employee_printer.txt"), "\n"));
}

// The pages as the display showed them: rows 1-23 of each page (blanks at
// their ends dropped), each page after a line "=== page".
TEST_F(DemoScreenPrintTest, OnTheDisplay) {
  m.Keys("S\r\r\r\r\r\r");
  m.Run([&] { RunDefinitionPrint(state, false); });
  std::vector<std::string> pages;
  auto add_page = [&](const morvan::testing::ScreenRecorder::Snapshot& s) {
    pages.push_back("=== page");
    for (int r = 1; r <= 23; ++r) {
      std::string row = s.Row(r);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased.
      row.erase(row.find_last_not_of(' ') + 1);
      pages.push_back(row);
    }
  };
  // The first screen with the next-page question is passed over, and each later one is taken as a
  // page of the listing.
  bool painted_screen = true;
  for (const auto& s : m.console.snapshots) {
    if (s.when != "key") continue;
    const std::string question = s.Row(24);
    if (question.find("Next page or End print") != std::string::npos) {
      if (!painted_screen) add_page(s);
      painted_screen = false;
    } else if (question.find("End of print. Press 'return' to continue") != std::string::npos) {
      add_page(s);
      break;
    }
  }
  ExpectSameLines(pages, SplitLines(ReadSource("src/formpnt/testdata/employee_display.txt"), "\n"));
}

}  // namespace
}  // namespace morvan::formpnt
