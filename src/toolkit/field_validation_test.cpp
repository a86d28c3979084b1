/*
 * Checks the day number conversion and the number and date helpers directly, without a console.
 * Most tests run a table of cases through one function and print the input on failure. The
 * expected texts are exact, spaces included, since they are what the field shows.
 */
#include "toolkit/field_validation.h"

#include <gtest/gtest.h>

#include "toolkit/day_numbers.h"
#include "toolkit/field_entry.h"

namespace morvan {
namespace {

// The cases around the end of February fix the leap year rule: 28/02/1900 and 01/03/1900 are
// neighbours, while 2000 has a 29 February between them.
TEST(DayNumberTest, FormulaBothWays) {
  struct Case {
    int d, m, y;
    double n;
  } cases[] = {
      {1, 1, 1900, 694024}, {25, 9, 2737, 999999},  {31, 12, 1899, 694023}, {28, 2, 1900, 694082},
      {1, 3, 1900, 694083}, {29, 2, 2000, 730607},  {1, 3, 2000, 730608},   {31, 12, 1999, 730547},
      {1, 1, 2000, 730548}, {22, 12, 2026, 740400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.d, c.m, c.y), c.n) << c.d << "/" << c.m << "/" << c.y;
    int d, m, y;
    DateFromDayNumber(c.n, d, m, y);
    EXPECT_EQ(d, c.d) << c.n;
    EXPECT_EQ(m, c.m) << c.n;
    EXPECT_EQ(y, c.y) << c.n;
  }
}

TEST(DayNumberTest, EveryDayRoundTripsAndFollowsTheLastOne) {
  int d, m, y;
  for (double n = 690000; n <= 1000000; n += 1) {
    // ASSERT is used so that the first bad day stops the loop, which covers 310001 days and runs
    // one past the last date kept.
    DateFromDayNumber(n, d, m, y);
    ASSERT_EQ(DayNumber(d, m, y), n);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 31);
  }
  // Day number 0 means no date and gives zero for day, month and year.
  DateFromDayNumber(0, d, m, y);
  EXPECT_EQ(d + m + y, 0);
}

TEST(NumericCheckTest, MessagesInOrder) {
  struct Case {
    const char* text;
    int width, decimals;
    const char* error;
  } cases[] = {
      {"1234", 5, 0, ""},
      {"12345", 5, 0, " : Numeric input error- Too many significant digits"},
      {"12345.", 5, 0, " : Numeric input error- Too many significant digits"},
      {"1234.", 5, 0, ""},
      {"1.2", 5, 0, " : Numeric input error- No decimals allowed"},
      {"1.2.3", 8, 2, " : Numeric input error- Extra decimal point"},
      {"1.234", 8, 2, " : Numeric input error- Too many decimals"},
      {"12345.67", 8, 2, " : Numeric input error- Too many significant digits"},
      {"1234.67", 8, 2, ""},
      {".5", 8, 2, ""},
      {"", 5, 0, ""},
      {"1", 1, 3, " : Numeric input error- Too many significant digits"},  // counts clamp at 0
  };
  // The order of the checks shows where two would apply: "12345." in width 5 has no digits after
  // its point, so it fails for its length and not for decimals.
  for (const auto& c : cases)
    EXPECT_EQ(NumericInputError(c.text, c.width, c.decimals), c.error) << c.text;
}

TEST(NumericCheckTest, Hint) {
  EXPECT_EQ(NumericInputHint(5, 0), "Input should be (-)9999");
  EXPECT_EQ(NumericInputHint(8, 2), "Input should be (-)9999.99");
  // The count of whole digits is 2 - 3 - 2 = -3, so no nines stand before the point.
  EXPECT_EQ(NumericInputHint(2, 3), "Input should be (-).999");  // clamped, no crash
  EXPECT_EQ(NumericInputHint(0, 0), "Input should be (-)");
}

TEST(NumericDisplayTest, Formats) {
  struct Case {
    double value;
    int width, decimals;
    bool sign_before;
    const char* shown;
  } cases[] = {
      {1234, 5, 0, true, " 1234"},     {-1234, 5, 0, true, "-1234"},
      {0, 5, 0, true, "    0"},        {12.5, 8, 2, true, "   12.50"},
      {-12.5, 8, 2, true, "  -12.50"}, {-12.5, 8, 2, false, "  12.50-"},
      {12.5, 8, 2, false, "  12.50 "}, {0.5, 5, 2, true, " 0.50"},
      {-0.5, 5, 2, true, "-0.50"},     {1.005, 6, 1, true, "   1.0"},
      {2.25, 6, 1, true, "   2.3"},    {12345, 5, 0, false, "%12345 "},
      {7, 1, 3, true, "7.000"},        {-7, 1, 3, true, "%-7.000"},
  };
  // Halves round away from zero: 2.25 with 1 decimal is scaled to 22.5, becomes 23 and shows as
  // 2.3. In width 1 with 3 decimals, 7 fills the only place before the point, so -7 overflows and
  // gets the percent sign.
  for (const auto& c : cases)
    EXPECT_EQ(NumericDisplay(c.value, c.width, c.decimals, c.sign_before), c.shown) << c.value;
}

TEST(DateCheckTest, CasesOfDayFirstOrder) {
  struct Case {
    const char* typed;
    DateCheck::Result result;
    const char* answer;
    bool capped;
  } cases[] = {
      {"29022000", DateCheck::kValid, "29/02/2000", false},
      {"29021900", DateCheck::kInvalid, "29/02/1900", false},
      {"31042000", DateCheck::kInvalid, "31/04/2000", false},
      {"290200", DateCheck::kInvalid, "29/02/1900", false},
      {"010170", DateCheck::kValid, "01/01/1970", false},
      {"01012800", DateCheck::kValid, "25/09/2737", true},
      {"26092737", DateCheck::kValid, "25/09/2737", true},
      {"25092737", DateCheck::kValid, "25/09/2737", false},
      {"01132000", DateCheck::kInvalid, "01/13/2000", false},
      {"00012000", DateCheck::kInvalid, "00/01/2000", false},
      {"12345", DateCheck::kTooShort, "", false},
      {"1234567", DateCheck::kTooShort, "", false},
      {"", DateCheck::kCleared, "", false},
      {"00000000", DateCheck::kCleared, "", false},
  };
  // The pair 26092737 and 25092737 marks the limit: both give the last date, but only the later
  // one counts as capped. 290200 is invalid because it is read as 1900, which had no 29 February.
  for (const auto& c : cases) {
    DateCheck check = CheckDate(c.typed, true);
    EXPECT_EQ(check.result, c.result) << c.typed;
    EXPECT_EQ(check.answer, c.answer) << c.typed;
    EXPECT_EQ(check.capped, c.capped) << c.typed;
  }
  EXPECT_EQ(CheckDate("25092737", true).day_number, 999999);
  EXPECT_EQ(CheckDate("01011900", true).day_number, 694024);
}

TEST(DateCheckTest, MonthFirstOrder) {
  EXPECT_EQ(CheckDate("02292000", false).result, DateCheck::kValid);
  EXPECT_EQ(CheckDate("29022000", false).result, DateCheck::kInvalid);
  // The replacement date must follow the order of the typed one, here month first.
  EXPECT_EQ(CheckDate("12312999", false).answer, "09/25/2737");
  EXPECT_EQ(DateLengthMessage(false), "Date must be 6 or 8 characters ie. mmddyy or mmddyyyy");
  EXPECT_EQ(DateLengthMessage(true), "Date must be 6 or 8 characters ie. ddmmyy or ddmmyyyy");
}

TEST(DateTextTest, DigitsInBothOrders) {
  // The day below 10 must keep its leading zero, or the slashes would fall in the wrong places.
  EXPECT_EQ(DateDigits(694024, true), "01011900");
  EXPECT_EQ(DateDigits(999999, false), "09252737");
  EXPECT_EQ(DateDigits(0, true), "");
  EXPECT_EQ(DateWithSlashes("29022000"), "29/02/2000");
}

}  // namespace
}  // namespace morvan
