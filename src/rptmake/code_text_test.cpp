/*
 * Checks CodeText against strings built the ordinary way, both for its number forms and for what
 * it holds while its buffer grows.
 */
#include "rptmake/code_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "rptmake/number_text.h"

namespace morvan::rptmake {
namespace {

TEST(CodeTextTest, NumbersAreWrittenAsDigitsAndSignedWriteThem) {
  CodeText text;
  // With a 64-bit long, LONG_MIN takes 20 characters with its sign, just the room asked for a
  // number.
  for (long n : {0L, 7L, -3L, 1234567890L, LONG_MAX, LONG_MIN}) {
    EXPECT_EQ(Compose(text, DigitsOf{n}), Digits(n));
    EXPECT_EQ(Compose(text, '(', SignedOf{n}, ')'), "(" + Signed(n) + ")");
  }
}

TEST(CodeTextTest, KeepsWhatItHoldsAsItGrows) {
  CodeText text;
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    const std::string piece = "piece " + std::to_string(i) + ", ";
    Append(text, "piece ", DigitsOf{i}, ", ");
    expected += piece;
  }
  // The 300 pieces make 3190 bytes, so all of them are added again at once and the buffer doubles
  // from 4096 to 8192.
  Append(text, std::string_view(expected).substr(0, 5000));
  expected += expected.substr(0, 5000);
  EXPECT_EQ(text.view(), expected);
  EXPECT_EQ(Compose(text, "again"), "again");
}

}  // namespace
}  // namespace morvan::rptmake
