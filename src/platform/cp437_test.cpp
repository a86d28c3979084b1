/*
 * Checks the conversions between code page 437, Unicode and UTF-8 with sample glyphs, a round trip
 * of single bytes, whole strings and input that cannot be converted. The round trip only compares
 * the functions with one another, so the literal glyphs and UTF-8 strings in the other tests are
 * what pin the real values. The tests share no state.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace morvan::platform {
namespace {

TEST(Cp437, SampleBytesShowAsThePcDrawsThem) {
  struct Case {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},        {1, U'☺'},   {3, U'♥'},   {13, U'♪'},  {24, U'↑'},  {25, U'↓'},
      {26, U'→'},       {27, U'←'},  {31, U'▼'},  {32, U' '},  {65, U'A'},  {126, U'~'},
      {127, U'⌂'},      {128, U'Ç'}, {158, U'₧'}, {169, U'⌐'}, {170, U'¬'}, {174, U'«'},
      {175, U'»'},      {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'}, {180, U'┤'},
      {186, U'║'},      {187, U'╗'}, {188, U'╝'}, {191, U'┐'}, {192, U'└'}, {196, U'─'},
      {197, U'┼'},      {200, U'╚'}, {201, U'╔'}, {205, U'═'}, {207, U'╧'}, {209, U'╤'},
      {215, U'╫'},      {216, U'╪'}, {217, U'┘'}, {218, U'┌'}, {219, U'█'}, {224, U'α'},
      {225, U'ß'},      {240, U'≡'}, {247, U'≈'}, {249, U'∙'}, {250, U'·'}, {254, U'■'},
      {255, U'\u00A0'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.byte)), c.glyph) << "byte " << c.byte;
}

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughUtf8) {
  // Starts at 1 because byte 0 shows as a space and would come back as 32.
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string utf8 = Cp437ToUtf8(one);
    EXPECT_EQ(Utf8ToCp437(utf8), one) << "byte " << b;
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(utf8, cp), utf8.size());
    EXPECT_EQ(cp, Cp437ToUnicode(static_cast<uint8_t>(b)));
  }
}

TEST(Cp437, SessionLabelInUtf8) {
  // The literal is split after \xFA because a hex escape takes every hex digit that follows, and D
  // and B are hex digits.
  EXPECT_EQ(Cp437ToUtf8(" MORVAN\xFA"
                        "DB "),
            " MORVAN\xC2\xB7"
            "DB ");
  // The length is given because the leading NUL would otherwise end the string at once.
  EXPECT_EQ(Cp437ToUtf8(std::string("\x00\x18\xD9", 3)), " \xE2\x86\x91\xE2\x94\x98");
}

TEST(Cp437, CharactersWithoutACodeAndMalformedInputAreDropped) {
  EXPECT_EQ(Utf8ToCp437("a\xE2\x82\xAC"
                        "b"),
            "ab");                                   // euro sign: no code
  EXPECT_EQ(Utf8ToCp437("\xF0\x9F\x98\x80!"), "!");  // emoji
  // C3 promises a second byte, but '(' cannot continue a character, so only C3 is dropped.
  EXPECT_EQ(Utf8ToCp437("x\xC3(y"), "x(y");          // broken sequence
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"
                        "z"),
            "z");                              // overlong '/'
  EXPECT_EQ(Utf8ToCp437("\xE2\x94"), "");      // cut off at the end
  EXPECT_EQ(Utf8ToCp437("\xCE\xB2"), "\xE1");  // beta as sharp s
  EXPECT_FALSE(UnicodeToCp437(0x20AC).has_value());
}

TEST(Cp437, DecodeReportsAnIncompleteCharacter) {
  char32_t cp = 0;
  EXPECT_EQ(DecodeUtf8("\xE2\x94", cp), 0u);
  EXPECT_EQ(DecodeUtf8("", cp), 0u);
  EXPECT_EQ(DecodeUtf8("\xFF", cp), 1u);
  EXPECT_EQ(cp, 0xFFFDu);
}

}  // namespace
}  // namespace morvan::platform
