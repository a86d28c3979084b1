/*
 * Checks how LogLines splits a message, including lengths exactly at and one past the first line's
 * limit.
 */
#include "rptmake/generation_errors.h"

#include <gtest/gtest.h>

namespace morvan::rptmake {
namespace {

TEST(LogLinesTest, SeventyNineThenTwoBlanksAndSeventySeven) {
  // 160 is 79 + 77 + 4, which gives a full first line, a full continuation and a short rest.
  const std::string m(160, 'x');
  auto lines = LogLines(m);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(79, 'x'));
  EXPECT_EQ(lines[1], "  " + std::string(77, 'x'));
  EXPECT_EQ(lines[2], "  xxxx");
  EXPECT_EQ(LogLines(std::string(79, 'y')), std::vector<std::string>{std::string(79, 'y')});
  EXPECT_EQ(LogLines(std::string(80, 'y')).back(), "  y");
}

}  // namespace
}  // namespace morvan::rptmake
