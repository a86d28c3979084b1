/*
 * Checks line splitting with mixed line ends in one text: an empty line is kept, text after byte
 * 26 is dropped, and a last line without a line end still counts.
 */
#include "designs/report_layout.h"

#include <gtest/gtest.h>

namespace morvan {
namespace {

using Lines = std::vector<std::string>;

TEST(LayoutTextTest, LinesAsASequentialFileGivesThem) {
  const std::string text = "one\r\ntwo\nthree\rfour\r\n\r\nsix\x1Anot read\r\n";
  EXPECT_EQ(ParseLayoutFile(text, 100), (Lines{"one", "two", "three", "four", "", "six"}));
  EXPECT_EQ(ParseLayoutFile(text, 2), (Lines{"one", "two"}));
  EXPECT_TRUE(ParseLayoutFile(text, 0).empty());
  EXPECT_TRUE(ParseLayoutFile("", 5).empty());
  EXPECT_EQ(ParseLayoutFile("last line without end", 5), Lines{"last line without end"});
}

}  // namespace
}  // namespace morvan
