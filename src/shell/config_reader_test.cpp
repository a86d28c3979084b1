/*
 * Tests the readers of the configuration files, the session label, the directory messages and the
 * start-up that uses them. Each test gets a fresh TestMachine and either installs the demo files
 * or writes its own, then runs a reader and inspects the Context. The expected key tables are
 * spelled out here by entry number, so a change to an installed file must be repeated in them.
 */
#include "shell/config_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>

#include "platform/run_time_error.h"
#include "shell/start_up.h"
#include "tests/support/default_keys.h"
#include "tests/support/test_machine.h"

namespace morvan {
namespace {

class ConfigReaderTest : public ::testing::Test {
 protected:
  testing::TestMachine m;
  // Refers into m, so m must be declared first.
  Context& ctx = m.ctx;
};

TEST_F(ConfigReaderTest, DemoTableKeys) {
  m.InstallDemoConfig();
  ReadTableKeys(ctx);
  EXPECT_EQ(ctx.key_names.cancel_key, "ESC");
  EXPECT_EQ(ctx.key_names.control_key, "CTRL");
  EXPECT_EQ(ctx.key_names.date_order, "E");
  EXPECT_EQ(ctx.key_names.message_time, 3);
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kLeftMarker), "[");
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kEscape), "\x1B");
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kInterrupt), "-");  // Alt+X scan code 45
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kDelete), std::string(1, '\0'));
  // The entry is one NUL byte; a key of two NUL bytes must not count as a match for it.
  EXPECT_FALSE(ctx.keys.Matches(KeyRole::kDelete, std::string("\0\0", 2)));
  // The typing set is a whole line: it holds the quote and the comma.
  const std::string& typing = ctx.keys.Entry(KeyRole::kTypingCharacters);
  EXPECT_NE(typing.find('"'), std::string::npos);
  EXPECT_NE(typing.find(','), std::string::npos);
  EXPECT_EQ(typing.front(), ' ');
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kCapitalsAndDigits), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kAllowedWhenFull).size(), 17u);
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kAllowedWhenFull)[0], '\r');
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kColourOptions), ">");
  // The table stores just the scan character, here 72 or 'H'. IsExtended tells the arrow key from
  // the typed letter.
  EXPECT_TRUE(ctx.keys.IsExtended(KeyRole::kUp, platform::ExtKey(72)));
}

// The default key table as installed with the suite: a plain key is its code,
// an extended key (X + scan code) its scan character.
constexpr int X = 1000;
// Indexed by entry number, with index 0 unused. Values from X up mark extended keys, which works
// because a plain code is below 256: X + 72 is scan code 72. Only entries 1 to 50 are given; 51 to
// 60 are strings and are built in the test.
const int kDefaultEntries[61] = {
    0,       '[',    ']',    250,    21,     X + 119, X + 117, 22,     0,      25,     0,
    8,       27,     4,      19,     13,     0,       12,      X + 72, X + 80, X + 77, X + 75,
    X + 14,  X + 71, X + 79, X + 82, 0,      11,      X + 83,  127,    X + 73, X + 77, X + 75,
    13,      0,      X + 81, X + 60, X + 81, X + 116, X + 115, X + 73, X + 81, X + 82, 22,
    X + 115, 1,      9,      X + 48, X + 45, X + 37,  X + 73};

// Builds a string from inclusive code ranges, so {'A', 'Z'} gives 26 characters. The loop counts
// in int because codes such as 253 do not fit a signed char.
std::string Codes(std::initializer_list<std::pair<int, int>> ranges) {
  std::string s;
  for (auto [from, to] : ranges)
    for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(c));
  return s;
}

TEST_F(ConfigReaderTest, DemoTableKeysHoldTheDefaultTable) {
  m.InstallDemoConfig();
  ReadTableKeys(ctx);
  EXPECT_EQ(ctx.key_names.keyboard, "PC KEYBOARD");
  EXPECT_EQ(ctx.key_names.cancel_key, "ESC");
  EXPECT_EQ(ctx.key_names.control_key, "CTRL");
  EXPECT_EQ(ctx.key_names.date_order, "E");
  EXPECT_EQ(ctx.key_names.sign_position, "B");
  EXPECT_EQ(ctx.key_names.message_time, 3);

  // One element more than there are entries, so that entry numbers serve as indexes.
  std::array<std::string, 61> expected;
  for (int e = 1; e <= 50; ++e) {
    // Takes the extended mark off again, since the file holds the bare character: 1072 becomes 72,
    // while '[' stays as it is.
    const int code = kDefaultEntries[e] >= X ? kDefaultEntries[e] - X : kDefaultEntries[e];
    expected[static_cast<size_t>(e)] = std::string(1, static_cast<char>(code));
  }
  // The gaps matter: among the codes left out are those that SCREEN.KYS uses for items 3 to 6 and
  // 47 to 52, such as 176 to 178 and 249. The ranges add up to 206 characters.
  expected[51] = Codes({{32, 126},
                        {128, 168},
                        {171, 173},
                        {179, 218},
                        {224, 239},
                        {241, 246},
                        {248, 248},
                        {250, 253}});
  expected[52] = "0123456789";
  expected[53] = Codes({{'A', 'Z'}, {'a', 'z'}, {' ', ' '}});
  expected[54] = "0123456789.-";
  expected[55] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  expected[56] =
      testing::Bytes({13, 80, 27, 72, 12, 60, 19, 75, 8, 127, 119, 71, 117, 79, 83, 21, 14});
  expected[57] = testing::Bytes({8, 127});
  expected[58] = std::string(1, '\0');
  expected[59] = std::string(1, static_cast<char>(62));  // F4
  expected[60] = std::string(1, '\0');
  // A second machine, so that setting the default keys cannot overwrite those just read from the
  // file.
  testing::TestMachine fixture;
  testing::SetDefaultKeys(fixture.ctx);
  for (int e = 1; e <= KeyTable::kEntries; ++e) {
    SCOPED_TRACE("entry " + std::to_string(e));
    const KeyRole role = static_cast<KeyRole>(e);
    EXPECT_EQ(ctx.keys.Entry(role), expected[static_cast<size_t>(e)]);
    // The tests' own copy of the table agrees with the installed file.
    EXPECT_EQ(fixture.ctx.keys.Entry(role), ctx.keys.Entry(role));
    // Comparing entries cannot show whether a key is plain or extended, so this is asked
    // separately. Entries with code 0 are left out of both checks.
    if (e <= 50 && kDefaultEntries[e] >= X) {
      const std::string key = platform::ExtKey(kDefaultEntries[e] - X);
      EXPECT_TRUE(ctx.keys.IsExtended(role, key));
    } else if (e <= 50 && kDefaultEntries[e] != 0) {
      EXPECT_TRUE(ctx.keys.IsPlain(role, expected[static_cast<size_t>(e)]));
    }
  }
  EXPECT_EQ(fixture.ctx.key_names.message_time, ctx.key_names.message_time);
}

TEST_F(ConfigReaderTest, DemoScreenKeysHoldTheDefaultItems) {
  m.InstallDemoConfig();
  ReadScreenKeys(ctx, ScreenKeys::kItems);
  using platform::ExtKey;
  std::array<std::string, 111> expected;
  // An item not set below is expected to be one NUL byte, not an empty string.
  expected.fill(std::string(1, '\0'));
  auto set = [&](int item, std::string value) { expected[static_cast<size_t>(item)] = value; };
  // Fills consecutive items from first on: starting at 7 with ten scan codes sets items 7 to 16.
  auto ext_run = [&](int first, std::initializer_list<int> scans) {
    for (int scan : scans) set(first++, ExtKey(scan));
  };
  auto plain_run = [&](int first, std::initializer_list<int> codes) {
    for (int code : codes) set(first++, std::string(1, static_cast<char>(code)));
  };
  set(1, "#");
  set(2, "~");
  plain_run(3, {178, 176, 249, 177});
  ext_run(7, {59, 60, 61, 62, 63, 64, 65, 66, 67, 68});
  plain_run(21, {1, 3, 4, 5, 6, 7});
  ext_run(27, {35});
  // Nine codes for items 29 to 37, which stops just short of item 38, the one written as text.
  plain_run(29, {9, 10, 12, 14, 16, 17, 18, 19, 20});
  set(38, "\x1A");  // the text CTRL&Z
  set(44, testing::Bytes({178, 176, 249, 177}));
  plain_run(47, {240, 247, 174, 175, 169, 170});
  set(53, "DD/MM/YY");
  set(54, "HH:MM:SS");
  set(55, "PPPP");
  ext_run(56, {120, 121, 122, 123, 124, 125, 126, 127, 128, 129});
  // The sixth code, 34, is the quotation mark and lands in item 75, which is why that line of the
  // file cannot be quoted.
  ext_run(70, {30, 46, 32, 18, 33, 34});
  ext_run(76, {84});
  ext_run(78, {23, 36, 38, 49, 25, 16, 19, 31, 20, 44});
  set(95, testing::Bytes({176, 249, 177}));
  set(97, "#");
  for (int i = 1; i <= ScreenKeys::kItems; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(ctx.screen_keys.Item(static_cast<ScreenKey>(i)), expected[static_cast<size_t>(i)]);
  }

  // One item a line, each quoted but item 38 (the text) and item 75 (NUL and a
  // quote); nothing follows item 110.
  const std::string file = m.Read("SCREEN.KYS");
  std::vector<std::string> lines;
  // Steps over the two bytes of each line end. Text after the last line end would not get into
  // lines, so the size check below has to catch it.
  for (size_t at = 0, end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(file.substr(at, end - at));
  // Must be an ASSERT: the loop below indexes 110 lines and may not run with fewer.
  ASSERT_EQ(lines.size(), 110u);
  EXPECT_EQ(file.size(), file.rfind("\r\n") + 2);
  for (int i = 1; i <= 110; ++i) {
    const std::string& line = lines[static_cast<size_t>(i - 1)];
    if (i == 38) {
      EXPECT_EQ(line, "CTRL&Z");
    } else if (i == 75) {
      // The length is given because the literal starts with NUL and would otherwise be taken as
      // empty.
      EXPECT_EQ(line, std::string("\0\"", 2));
    } else {
      // The size test keeps a line of one lone quote from passing as both its front and its back.
      EXPECT_TRUE(line.size() >= 2 && line.front() == '"' && line.back() == '"') << "item " << i;
    }
  }
}

TEST_F(ConfigReaderTest, CommasInWholeLineEntriesButNotInItems) {
  // The six values of KeyNames share one line here, which shows that items end at a comma as well
  // as at a line end.
  std::string t = "\"K\",\"ESC\",\"CTRL\",\"A\",\"T\",12\r\n";
  for (int e = 1; e <= 49; ++e)
    t += "\"" + std::string(1, static_cast<char>('A' + e % 26)) + "\"\r\n";
  // From here the reads lag behind the lines: entry 51 gets Y, entry 52 the line meant for 51,
  // entry 53 the text 52, and so on until entry 60 gets 59 and the last line stays unread.
  t += "X,Y\r\n";        // entry 50: an item, cut at the comma
  t += "a,b,\"c\"\r\n";  // entry 51: the whole line
  t += "52\r\n53\r\n54\r\n55\r\n";
  for (int e = 56; e <= 60; ++e) t += "\"" + std::to_string(e) + "\"\r\n";
  m.Write("TABLE.KYS", t);
  ReadTableKeys(ctx);
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kFiveRowsUp), "X");
  // The rest of entry 50's line ("Y") is the next item read... as a whole line.
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kTypingCharacters), "Y");
  EXPECT_EQ(ctx.keys.Entry(KeyRole::kDigits), "a,b,\"c\"");
  EXPECT_EQ(ctx.key_names.date_order, "A");
  EXPECT_EQ(ctx.key_names.message_time, 12);
}

TEST_F(ConfigReaderTest, ScreenKeysDemoAndCtrlZ) {
  m.InstallDemoConfig();
  ReadScreenKeys(ctx, 110);
  EXPECT_EQ(ctx.screen_keys.DirectivePrefix(), "#");
  EXPECT_EQ(ctx.screen_keys.FieldDelimiter(), "~");
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kFieldStart), "\xB2");
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kClearToEndOfScreenCommand), platform::ExtKey(59));
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kRedisplayCommand), "\x1A");
  // Item 75 of the file, NUL and a quotation mark, read without quotes around it.
  EXPECT_EQ(ctx.screen_keys.Item(CommandAlternative(ScreenKey::kDeleteGraphicsCommand)),
            platform::ExtKey('"'));
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kProtected), "\xB2\xB0\xF9\xB1");
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kDatePicture), "DD/MM/YY");
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kGraphicsCharacter), "#");
  EXPECT_TRUE(ctx.screen_keys.KeyIs(ScreenKey::kCommandListCommand, platform::ExtKey(35)));
  // Item 100 holds one NUL byte, yet a key of the same byte does not match it: a NUL item stands
  // for no key.
  EXPECT_FALSE(ctx.screen_keys.KeyIs(static_cast<ScreenKey>(100), std::string(1, '\0')));
}

TEST_F(ConfigReaderTest, TwoScreenKeysOnly) {
  m.InstallDemoConfig();
  ReadScreenKeys(ctx, 2);
  EXPECT_EQ(ctx.screen_keys.FieldDelimiter(), "~");
  // Item 3 was not read, so it is still the empty string and not the file's value.
  EXPECT_EQ(ctx.screen_keys.Item(ScreenKey::kFieldStart), "");
}

TEST_F(ConfigReaderTest, SessionConfigFromDemo) {
  m.InstallDemoConfig();
  ReadSessionConfig(ctx);
  EXPECT_EQ(ctx.config.data_prefix, "DATA\\");
  EXPECT_EQ(ctx.config.session_date, "22/12/26");
  EXPECT_EQ(ctx.config.sheet_length, 66);
  EXPECT_EQ(ctx.config.lines_per_page, 60);
  EXPECT_EQ(ctx.config.normal_control, "\x12");
  EXPECT_EQ(ctx.config.normal_width, 80);
  EXPECT_EQ(ctx.config.condensed_width, 132);
  EXPECT_EQ(ctx.config.dialect, "C");
  // The reader copies the colours from ctx.config to ctx.colour, both the current and the session
  // pair.
  EXPECT_EQ(ctx.colour.foreground, 7);
  EXPECT_EQ(ctx.colour.session_background, 1);
}

TEST_F(ConfigReaderTest, PrefixIsConcatenatedAsItStands) {
  // The last line is empty, so the dialect is empty too and the label falls back to FOXBASE, just
  // as it does for F below.
  m.Write("FD01",
          "DATA\r\nPAY\r\n01/01/90\r\n0\r\nSUB\r\nx\r\n0\r\n66\r\n60\r\n\"\",80\r\n\"\",132\r\n"
          "7\r\n0\r\n\r\n");
  ReadSessionConfig(ctx);
  // No separator is put in: DATA, PAY and .sy join to DATAPAY.sy.
  EXPECT_EQ(ctx.DataFile(ctx.config.default_system + ".sy"), "DATAPAY.sy");
  // Written in capitals and looked up with a small extension, so the lookup has to ignore case.
  m.Write("DATAPAY.SY", "x");
  EXPECT_TRUE(m.files.Exists(ctx.DataFile("PAY.sy")));
  EXPECT_EQ(BuildSessionLabel(ctx.config),
            " MORVAN\xFA"
            "DB [FOXBASE] ");
  ctx.config.dialect = "F";
  EXPECT_EQ(BuildSessionLabel(ctx.config),
            " MORVAN\xFA"
            "DB [FOXBASE] ");
  ctx.config.dialect = "C";
  EXPECT_EQ(BuildSessionLabel(ctx.config),
            " MORVAN\xFA"
            "DB [CLIPPER] ");
}

// The data directory as the prefix names it, by its absolute path.
TEST_F(ConfigReaderTest, TheDataDirectoryProblemNamesTheDirectory) {
  // Writing a file below DATA brings the directory into being.
  m.Write("DATA/.keep", "");
  m.Write("PLAIN", "a file, not a directory");
  const std::string here = ShownDirectory(m.files);
  const std::pair<const char*, std::string> cases[] = {
      {"DATA\\", ""},
      {"data\\", ""},
      {"", ""},
      {"DATA", ""},  // names are concatenated: the current directory holds DATAPAY.sy
      {"MISSING\\", "Data directory " + here + "/MISSING not found"},
      {"DATA\\SUB\\", "Data directory " + here + "/DATA/SUB not found"},
      {"PLAIN\\", "Data directory " + here + "/PLAIN not found"},
  };
  for (const auto& [prefix, problem] : cases) {
    m.ctx.config.data_prefix = prefix;
    EXPECT_EQ(DataDirectoryProblem(m.ctx), problem) << prefix;
  }
  if (::geteuid() != 0) {  // the superuser may write anywhere
    // Read and execute rights let the directory still be found, so the message must be about
    // writing and not about a missing directory.
    std::filesystem::permissions(m.dir.path() + "/DATA", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
    m.ctx.config.data_prefix = "DATA\\";
    EXPECT_EQ(DataDirectoryProblem(m.ctx), "Data directory " + here + "/DATA cannot be written");
    // Gives the rights back, since without them DATA/.keep could not be deleted when the directory
    // is cleared.
    std::filesystem::permissions(m.dir.path() + "/DATA", std::filesystem::perms::owner_all);
  }
}

TEST_F(ConfigReaderTest, MissingOrShortFilesRaiseRunTimeErrors) {
  try {
    ReadTableKeys(ctx);
    // Reached only if the reader did not raise.
    FAIL();
  } catch (const platform::RunTimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  // Prefix and default system are there; the read of the session date meets the end of the file.
  m.Write("FD01", "DATA\\\r\nPAY\r\n");
  try {
    ReadSessionConfig(ctx);
    FAIL();
  } catch (const platform::RunTimeError& e) {
    EXPECT_EQ(e.number(), 62);
  }
  EXPECT_FALSE(ctx.channels.IsOpen(1));  // closed again after the failure
}

TEST_F(ConfigReaderTest, ByteTwentySixEndsTheFile) {
  // Byte 26 stands before the second item, so asking for two items runs past the end although the
  // text goes on.
  m.Write("SCREEN.KYS", "\"#\"\r\n\x1A\"~\"\r\n");
  EXPECT_THROW(ReadScreenKeys(ctx, 2), platform::RunTimeError);
}

TEST_F(ConfigReaderTest, StartUpAndHeader) {
  m.InstallDemoConfig();
  ProgramSpec spec{"FORMPNT", 110, nullptr};
  StartUp(ctx, spec);
  EXPECT_EQ(ctx.program_name, "FORMPNT");
  EXPECT_FALSE(ctx.video.cursor_visible);
  EXPECT_EQ(ctx.video.cursor_shape, (platform::CursorShape{6, 7}));
  ScreenHeader(ctx, "SCREEN LAYOUTS", 3);
  const std::string label =
      " MORVAN\xFA"
      "DB [CLIPPER] ";
  // The column is (80 - length) / 2 rounded down: 21 characters give 29, and the 14 of the title
  // below give 33.
  EXPECT_EQ(m.console.Text(1, 29, static_cast<int>(label.size())), label);
  // The background is the high hex digit and the foreground the low one: 7 on 1 is 0x17, reversed
  // 0x71.
  EXPECT_EQ(ctx.video.AttrAt(1, 29), 0x71);  // reverse of white on blue
  EXPECT_EQ(m.console.Text(1, 3, 4), "Date");
  EXPECT_EQ(m.console.Text(1, 74, 4), "Time");
  EXPECT_EQ(m.console.Text(2, 1, 8), "22/12/26");
  EXPECT_EQ(m.console.Text(3, 33, 14), "SCREEN LAYOUTS");
  EXPECT_EQ(ctx.video.AttrAt(3, 33), 0x1F);
  EXPECT_EQ(ctx.video.AttrAt(10, 10), 0x17);

  testing::TestMachine mono;
  mono.InstallDemoConfig();
  // Has to come before StartUp, which picks the cursor shape by the kind of display.
  mono.console.SetColour(false);
  StartUp(mono.ctx, spec);
  EXPECT_EQ(mono.ctx.video.cursor_shape, (platform::CursorShape{11, 12}));
}

}  // namespace
}  // namespace morvan
