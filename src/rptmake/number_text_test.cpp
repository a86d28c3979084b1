/*
 * Pins down the exact text of the number helpers and the conversion between floats and four-byte
 * MBF singles. Values are compared for equality, with no tolerance, apart from one range check at
 * the end, so a change in rounding, padding or sign handling fails here.
 */
#include "rptmake/number_text.h"

#include <gtest/gtest.h>

#include "designs/mbf_single.h"

namespace morvan::rptmake {
namespace {

TEST(NumberTextTest, DigitsSignedAndFiveDigits) {
  EXPECT_EQ(Digits(0), "0");
  EXPECT_EQ(Digits(-12), "-12");
  EXPECT_EQ(Signed(7), " 7");
  EXPECT_EQ(Signed(0), " 0");
  EXPECT_EQ(Signed(-3), "-3");
  EXPECT_EQ(FiveDigits(61000), "61000");
  EXPECT_EQ(FiveDigits(42), "00042");
  // Six digits lose the leading one: 100001 % 100000 is 1, padded to five places.
  EXPECT_EQ(FiveDigits(100001), "00001");
  EXPECT_EQ(FiveDigits(-5), "00000");
}

TEST(NumberTextTest, SingleTextIsTheShortestFormOfSevenDigits) {
  EXPECT_EQ(SingleText(8.5f), "8.5");
  EXPECT_EQ(SingleText(11.0f), "11");
  EXPECT_EQ(SingleText(13.2f), "13.2");
  EXPECT_EQ(SingleText(0.5f), ".5");
  EXPECT_EQ(SingleText(-0.25f), "-.25");
  EXPECT_EQ(SingleText(0.0f), "0");
  EXPECT_EQ(SingleText(1.0f / 3.0f), ".3333333");
  EXPECT_EQ(SingleText(1234567.0f), "1234567");
  // Nine digits do not fit in seven, so the value is rounded and takes an exponent.
  EXPECT_EQ(SingleText(123456789.0f), "1.234568E+08");
}

TEST(MbfSingleTest, DecodesKnownValues) {
  struct Case {
    std::string bytes;
    float value;
  };
  // The explicit lengths are needed because the bytes contain zeros: without them a string would
  // end at the first one.
  const Case cases[] = {
      {std::string("\x00\x00\x00\x81", 4), 1.0f},
      {std::string("\x00\x00\x80\x81", 4), -1.0f},
      {std::string("\x00\x00\x00\x80", 4), 0.5f},
      {std::string("\x00\x00\x08\x84", 4), 8.5f},
      {std::string("\x00\x00\x30\x84", 4), 11.0f},
      {std::string("\x00\x00\x00\x00", 4), 0.0f},
      // Exponent 0 is zero whatever the mantissa says.
      {std::string("\xFF\xFF\xFF\x00", 4), 0.0f},
      {std::string("\x00\x00", 2), 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(MbfSingleToFloat(c.bytes), c.value);
}

TEST(MbfSingleTest, EncodesAndRoundTrips) {
  EXPECT_EQ(FloatToMbfSingle(8.5f), std::string("\x00\x00\x08\x84", 4));
  EXPECT_EQ(FloatToMbfSingle(0.0f), std::string(4, '\0'));
  // Fractions, a negative number and very small and large magnitudes must each come back as
  // exactly the same float.
  for (float v : {13.2f, 0.1f, -7.75f, 132.0f, 1e-30f, 3e30f})
    EXPECT_EQ(MbfSingleToFloat(FloatToMbfSingle(v)), v) << v;
  // The largest MBF numbers lie within the range of a float.
  EXPECT_GT(MbfSingleToFloat(std::string("\xFF\xFF\x7F\xFF", 4)), 1e38f);
}

}  // namespace
}  // namespace morvan::rptmake
