/*
 * Checks how statement text is split into lines and written back, and holds the block-file parser
 * and formatter against the same input.
 */
#include "designs/statement_file.h"

#include <gtest/gtest.h>

#include "designs/block_file.h"

namespace morvan {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

TEST(StatementFileTest, LinesEndAtAnyLineEndAndAreCutAtTheirFirstNul) {
  // The literal is split after \x1a because the a of "after" would otherwise be read as another
  // hex digit; the s suffix keeps the bytes behind the NUL.
  const std::string bytes =
      "A = 1\r\nB\0junk\rC\n\nD\r\n\x1a"
      "after the end\r\n"s;
  EXPECT_EQ(ParseStatementFile(bytes, 300), (Lines{"A = 1", "B", "C", "", "D"}));
  EXPECT_EQ(ParseStatementFile(bytes, 2), (Lines{"A = 1", "B"}));
  EXPECT_EQ(ParseBlockFile(bytes), (Lines{"A = 1", "B", "C", "D"}));
  EXPECT_TRUE(ParseStatementFile("", 300).empty());
}

TEST(StatementFileTest, OnlyNonEmptyLinesAreWritten) {
  const Lines lines{"X = 1", "", "  ", "Y"};
  EXPECT_EQ(FormatStatementFile(lines), "X = 1\r\n  \r\nY\r\n");
  EXPECT_EQ(FormatBlockFile(lines), FormatStatementFile(lines));
  EXPECT_EQ(ParseStatementFile(FormatStatementFile(lines), 300), (Lines{"X = 1", "  ", "Y"}));
}

}  // namespace
}  // namespace morvan
