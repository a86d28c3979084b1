/*
 * Checks the colour scheme first in memory, then through files on a test machine. The cases centre
 * on what replaces bad or missing values, since a damaged file has to load all the same.
 */
#include "formpnt/files/colour_scheme.h"

#include <gtest/gtest.h>

#include "formpnt/testing/formpnt_test_machine.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

TEST(ColourSchemeTest, DefaultsFromTheConfiguredColours) {
  SessionConfig config;
  config.foreground = 7;
  config.background = 1;
  ColourScheme s = DefaultColours(config);
  const ColourEntry normal{7, 0, 1}, swapped{1, 0, 7}, underline{14, 0, 1};
  EXPECT_EQ(s[kScreenColour], normal);
  EXPECT_EQ(s[kInverseColour], swapped);
  EXPECT_EQ(s[kUnderlineColour], underline);
  EXPECT_EQ(s[kDefaultSayColour], normal);
  EXPECT_EQ(s[kSayColour1], swapped);
  EXPECT_EQ(s[kSayColour2], underline);
  EXPECT_EQ(s[kQuestionHighlight], swapped);
  // 7 * 16 for the background, 1 for the foreground and 8 for intense make 121.
  EXPECT_EQ(EntryAttribute({1, 1, 7}), 7 * 16 + 1 + 8);
}

TEST(ColourSchemeTest, FileRoundTripAndDamagedValuesTakeTheDefaults) {
  SessionConfig config;
  ColourScheme defaults = DefaultColours(config);
  ColourScheme s = defaults;
  s[3] = {4, 1, 2};
  s[10] = {14, 0, 7};
  std::string bytes = FormatColourFile(s);
  // Each entry takes three lines: foreground, intense, background.
  EXPECT_EQ(bytes.substr(0, 9), "7\r\n0\r\n0\r\n");
  EXPECT_EQ(ParseColourFile(bytes, defaults), s);

  // A short file, a value that is no number, values out of range.
  ColourScheme damaged = ParseColourFile("3\n2\n9\nx\n1\n6\n15\n0\n-1\n", defaults);
  // Values are replaced singly: 3 is kept, while intense 2 and background 9 are out of range and
  // become 0.
  EXPECT_EQ(damaged[0], (ColourEntry{3, 0, 0}));
  EXPECT_EQ(damaged[1], (ColourEntry{0, 1, 6}));
  // Foreground 15 is refused too, so the default 14 stands, and -1 becomes 0.
  EXPECT_EQ(damaged[2], (ColourEntry{14, 0, 0}));
  for (int e = 3; e < kColourEntries; ++e)
    EXPECT_EQ(damaged[static_cast<size_t>(e)], defaults[static_cast<size_t>(e)]);
}

TEST(ColourFileTest, AMissingFileIsWrittenAtOnceAndAShortOneStillLoads) {
  FormpntMachine f;
  ColourScheme s = LoadColours(f.ctx(), "DEMO");
  EXPECT_EQ(s, DefaultColours(f.ctx().config));
  EXPECT_EQ(f.Read("DEMO.CLR"), FormatColourFile(s));

  // Three lines fill entry 0 only; entry 1 must come from the defaults.
  f.Write("PAY.CLR", "2\r\n1\r\n3\r\n");
  s = LoadColours(f.ctx(), "PAY");
  EXPECT_EQ(s[0], (ColourEntry{2, 1, 3}));
  EXPECT_EQ(s[1], DefaultColours(f.ctx().config)[1]);

  // Names that are no system names never become file names.
  EXPECT_EQ(LoadColours(f.ctx(), "../X"), DefaultColours(f.ctx().config));
  EXPECT_EQ(LoadColours(f.ctx(), ""), DefaultColours(f.ctx().config));
  EXPECT_FALSE(f.Exists(".CLR"));
}

}  // namespace
}  // namespace morvan::formpnt
