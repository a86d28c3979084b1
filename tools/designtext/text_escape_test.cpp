/*
 * Checks that Unescape gives back the bytes that the quoted and verbatim forms were made from,
 * that the written characters are the expected ones, and that text without a byte form is refused
 * with a fitting message.
 */
#include "tools/designtext/text_escape.h"

#include <gtest/gtest.h>

namespace morvan::designtext {
namespace {

TEST(TextEscapeTest, EveryByteSurvivesQuotedAndVerbatim) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  all += "  ";  // trailing blanks, which an editor could trim
  for (const std::string& text : {EscapeQuoted(all), EscapeVerbatim(all)}) {
    std::string back, error;
    ASSERT_TRUE(Unescape(text, back, error)) << error;
    EXPECT_EQ(back, all);
  }
  EXPECT_EQ(EscapeVerbatim("a "), "a\\x20");
}

TEST(TextEscapeTest, CodePage437IsShownAsUnicode) {
  EXPECT_EQ(EscapeQuoted("\xB2\xB0 \xFA"), "▓░ ·");
  EXPECT_EQ(EscapeQuoted("\"\\\x1B"), "\\\"\\\\\\x1B");
  // Plain runs before, between and after the escaped bytes, since the quoted form adds such runs
  // in one piece.
  EXPECT_EQ(EscapeQuoted("ab\"cd\\ef\xB2gh"), "ab\\\"cd\\\\ef▓gh");
  EXPECT_EQ(BareOrQuoted("EMPLOYEE"), "EMPLOYEE");
  // Each of these has its own reason for quotes: empty, a blank, '=', a leading '#' or '|', and a
  // byte above 126.
  for (const char* needs_quotes : {"", "TWO WORDS", "a=b", "#x", "|x", "\xB2"})
    EXPECT_EQ(BareOrQuoted(needs_quotes)[0], '"') << needs_quotes;
}

TEST(TextEscapeTest, RefusesWhatCannotBeBytes) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"a\\", "backslash ends"},
      {"\\q", "unknown escape"},
      {"\\x4", "two hexadecimal digits"},
      {"tab\there", "control character 9"},
      {"euro €", "U+20AC has no code page 437 byte"},
      {"\xC3", "malformed UTF-8"},
  };
  // Only a part of each message is compared, so the rest of its wording may change.
  for (const auto& c : cases) {
    std::string bytes, error;
    EXPECT_FALSE(Unescape(c.text, bytes, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
}  // namespace morvan::designtext
