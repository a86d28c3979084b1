/*
 * Checks that formatted keys are printable and parse back to the same bytes, and that malformed
 * text is refused with a reason.
 */
#include "keyed/key_text.h"

#include <gtest/gtest.h>

namespace morvan::keyed {
namespace {

using namespace std::string_literals;

TEST(KeyTextTest, RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The s suffix keeps the NUL, which stands inside the key here and so must survive, unlike the
  // twenty trailing ones added below.
  all += "\0tail"s;
  std::string text = FormatKeyText(all + std::string(20, '\0'));
  for (char c : text) EXPECT_TRUE(c >= 32 && c <= 126);
  std::string back, error;
  ASSERT_TRUE(ParseKeyText(text, back, error)) << error;
  EXPECT_EQ(back, all);
}

TEST(KeyTextTest, FormsAndRefusals) {
  EXPECT_EQ(FormatKeyText("C\0\x01\\\xFF"s + std::string(5, '\0')), "C\\x00\\x01\\\\\\xFF");
  EXPECT_EQ(FormatKeyText(std::string(4, '\0')), "");
  std::string key, error;
  ASSERT_TRUE(ParseKeyText("CNAME\\x00\\x0aPAY\\xfF", key, error));
  EXPECT_EQ(key, "CNAME\0\nPAY\xFF"s);
  // The last entry holds two raw bytes above 126, not escape text.
  for (const char* bad : {"a\\", "a\\x4", "a\\xZZ", "a\\n", "tab\there", "\xC3\xA9"}) {
    EXPECT_FALSE(ParseKeyText(bad, key, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(KeyHex("A\0\xFF"s), "4100FF");
}

}  // namespace
}  // namespace morvan::keyed
