/*
 * Checks both name tests at their length limits and with characters on either side of what they
 * accept.
 */
#include "toolkit/dos_name.h"

#include <gtest/gtest.h>

namespace morvan {
namespace {

TEST(DosNameTest, SafeFileNames) {
  struct Case {
    std::string name;
    size_t max;
    bool ok;
  };
  // The NUL case gives its length of 3 explicitly; built from the bare literal, the string would
  // end at "A" and be accepted. Bytes above 127, as in the last case, are allowed.
  const Case cases[] = {
      {"PAY", 8, true},        {"pay-1_x", 8, true},     {"ABCDEFGH", 8, true},
      {"ABCDEFGHI", 8, false}, {"ABCDEFGHIJ", 10, true}, {"", 8, false},
      {"A/B", 8, false},       {"..\\X", 8, false},      {"C:X", 8, false},
      {"A*", 8, false},        {"A?", 8, false},         {std::string("A\0B", 3), 8, false},
      {"A\tB", 8, false},      {"A\x7f", 8, false},      {"\x81\xe1", 8, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeFileName(c.name, c.max), c.ok) << c.name;
  }
}

TEST(DosNameTest, ScreenOrSystemNames) {
  EXPECT_TRUE(IsScreenOrSystemName("PAY"));
  EXPECT_TRUE(IsScreenOrSystemName("SCR12345"));
  // Nine characters, one more than the limit that SCR12345 just meets.
  EXPECT_FALSE(IsScreenOrSystemName("SCR123456"));
  EXPECT_FALSE(IsScreenOrSystemName(""));
  EXPECT_FALSE(IsScreenOrSystemName("pay"));
  EXPECT_FALSE(IsScreenOrSystemName("PA Y"));
  EXPECT_FALSE(IsScreenOrSystemName("PA-Y"));
  EXPECT_FALSE(IsScreenOrSystemName("A*"));
}

}  // namespace
}  // namespace morvan
