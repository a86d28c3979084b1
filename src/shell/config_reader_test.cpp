#include "shell/config_reader.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"
#include "shell/start_up.h"
#include "tests/support/test_machine.h"

namespace morvan {
namespace {

class ConfigReaderTest : public ::testing::Test {
 protected:
  testing::TestMachine m;
  Context& ctx = m.ctx;
};

TEST_F(ConfigReaderTest, DemoTableKeys) {
  m.InstallDemoConfig();
  ReadTableKeys(ctx);
  EXPECT_EQ(ctx.key_names.cancel_key, "ESC");
  EXPECT_EQ(ctx.key_names.control_key, "CTRL");
  EXPECT_EQ(ctx.key_names.date_order, "E");
  EXPECT_EQ(ctx.key_names.message_time, 3);
  EXPECT_EQ(ctx.keys.Entry(1), "[");
  EXPECT_EQ(ctx.keys.Entry(12), "\x1B");
  EXPECT_EQ(ctx.keys.Entry(48), "-");  // Alt+X scan code 45
  EXPECT_EQ(ctx.keys.Entry(10), std::string(1, '\0'));
  EXPECT_FALSE(ctx.keys.Matches(10, std::string("\0\0", 2)));
  // The typing set is a whole line: it holds the quote and the comma.
  const std::string& typing = ctx.keys.Entry(51);
  EXPECT_NE(typing.find('"'), std::string::npos);
  EXPECT_NE(typing.find(','), std::string::npos);
  EXPECT_EQ(typing.front(), ' ');
  EXPECT_EQ(ctx.keys.Entry(55), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  EXPECT_EQ(ctx.keys.Entry(56).size(), 17u);
  EXPECT_EQ(ctx.keys.Entry(56)[0], '\r');
  EXPECT_EQ(ctx.keys.Entry(59), ">");
  EXPECT_TRUE(ctx.keys.IsExtended(18, platform::ExtKey(72)));
}

TEST_F(ConfigReaderTest, CommasInWholeLineEntriesButNotInItems) {
  std::string t = "\"K\",\"ESC\",\"CTRL\",\"A\",\"T\",12\r\n";
  for (int e = 1; e <= 49; ++e) t += "\"" + std::string(1, static_cast<char>('A' + e % 26)) + "\"\r\n";
  t += "X,Y\r\n";        // entry 50: an item, cut at the comma
  t += "a,b,\"c\"\r\n";  // entry 51: the whole line
  t += "52\r\n53\r\n54\r\n55\r\n";
  for (int e = 56; e <= 60; ++e) t += "\"" + std::to_string(e) + "\"\r\n";
  m.Write("TABLE.KYS", t);
  ReadTableKeys(ctx);
  EXPECT_EQ(ctx.keys.Entry(50), "X");
  // The rest of entry 50's line ("Y") is the next item read... as a whole line.
  EXPECT_EQ(ctx.keys.Entry(51), "Y");
  EXPECT_EQ(ctx.keys.Entry(52), "a,b,\"c\"");
  EXPECT_EQ(ctx.key_names.date_order, "A");
  EXPECT_EQ(ctx.key_names.message_time, 12);
}

TEST_F(ConfigReaderTest, ScreenKeysDemoAndCtrlZ) {
  m.InstallDemoConfig();
  ReadScreenKeys(ctx, 110);
  EXPECT_EQ(ctx.screen_keys.DirectivePrefix(), "#");
  EXPECT_EQ(ctx.screen_keys.FieldDelimiter(), "~");
  EXPECT_EQ(ctx.screen_keys.Item(3), "\xB2");
  EXPECT_EQ(ctx.screen_keys.Item(7), platform::ExtKey(59));
  EXPECT_EQ(ctx.screen_keys.Item(38), "\x1A");
  EXPECT_EQ(ctx.screen_keys.Item(75), platform::ExtKey('"'));
  EXPECT_EQ(ctx.screen_keys.Item(44), "\xB2\xB0\xF9\xB1");
  EXPECT_EQ(ctx.screen_keys.Item(53), "DD/MM/YY");
  EXPECT_EQ(ctx.screen_keys.Item(97), "#");
  EXPECT_TRUE(ctx.screen_keys.KeyIs(27, platform::ExtKey(35)));
  EXPECT_FALSE(ctx.screen_keys.KeyIs(100, std::string(1, '\0')));
}

TEST_F(ConfigReaderTest, TwoScreenKeysOnly) {
  m.InstallDemoConfig();
  ReadScreenKeys(ctx, 2);
  EXPECT_EQ(ctx.screen_keys.FieldDelimiter(), "~");
  EXPECT_EQ(ctx.screen_keys.Item(3), "");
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
  EXPECT_EQ(ctx.colour.foreground, 7);
  EXPECT_EQ(ctx.colour.session_background, 1);
}

TEST_F(ConfigReaderTest, PrefixIsConcatenatedAsItStands) {
  m.Write("FD01", "DATA\r\nPAY\r\n01/01/90\r\n0\r\nSUB\r\nx\r\n0\r\n66\r\n60\r\n\"\",80\r\n\"\",132\r\n"
                  "7\r\n0\r\n\r\n");
  ReadSessionConfig(ctx);
  EXPECT_EQ(ctx.DataFile(ctx.config.default_system + ".sy"), "DATAPAY.sy");
  m.Write("DATAPAY.SY", "x");
  EXPECT_TRUE(m.files.Exists(ctx.DataFile("PAY.sy")));
  EXPECT_EQ(BuildSessionLabel(ctx.config), " MORVAN\xFA" "DB [FOXBASE] ");
  ctx.config.dialect = "F";
  EXPECT_EQ(BuildSessionLabel(ctx.config), " MORVAN\xFA" "DB [FOXBASE] ");
  ctx.config.dialect = "C";
  EXPECT_EQ(BuildSessionLabel(ctx.config), " MORVAN\xFA" "DB [CLIPPER] ");
}

TEST_F(ConfigReaderTest, MissingOrShortFilesRaiseRunTimeErrors) {
  try {
    ReadTableKeys(ctx);
    FAIL();
  } catch (const platform::RunTimeError& e) {
    EXPECT_EQ(e.number(), 53);
  }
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
  m.Write("SCREEN.KYS", "\"#\"\r\n\x1A\"~\"\r\n");
  EXPECT_THROW(ReadScreenKeys(ctx, 2), platform::RunTimeError);
}

TEST_F(ConfigReaderTest, StartUpAndHeader) {
  m.InstallDemoConfig();
  ProgramSpec spec{"FORMPNT", 110, 0, nullptr};
  StartUp(ctx, spec);
  EXPECT_EQ(ctx.program_name, "FORMPNT");
  EXPECT_FALSE(ctx.video.cursor_visible);
  EXPECT_EQ(ctx.video.cursor_shape, (platform::CursorShape{6, 7}));
  ScreenHeader(ctx, "SCREEN LAYOUTS", 3);
  const std::string label = " MORVAN\xFA" "DB [CLIPPER] ";
  EXPECT_EQ(m.console.Text(1, 29, static_cast<int>(label.size())), label);
  EXPECT_EQ(ctx.video.AttrAt(1, 29), 0x71);  // reverse of white on blue
  EXPECT_EQ(m.console.Text(1, 3, 4), "Date");
  EXPECT_EQ(m.console.Text(1, 74, 4), "Time");
  EXPECT_EQ(m.console.Text(2, 1, 8), "22/12/26");
  EXPECT_EQ(m.console.Text(3, 33, 14), "SCREEN LAYOUTS");
  EXPECT_EQ(ctx.video.AttrAt(3, 33), 0x1F);
  EXPECT_EQ(ctx.video.AttrAt(10, 10), 0x17);

  testing::TestMachine mono;
  mono.InstallDemoConfig();
  mono.console.SetColour(false);
  StartUp(mono.ctx, spec);
  EXPECT_EQ(mono.ctx.video.cursor_shape, (platform::CursorShape{11, 12}));
}

}  // namespace
}  // namespace morvan
