/*
 * Runs the directory pickers against small files in a scratch DATA directory and reads the result
 * off the emulated screen. Keys are scripted before each call. A script that ends in accept or
 * escape lets the picker return, so its selection can be checked. One that runs out makes the call
 * throw ScriptExhausted with the list still displayed, so its rows can be read. Descriptions
 * belong to the highlighted item, so the cursor must visit a row before its description is
 * expected there.
 */
#include <gtest/gtest.h>

#include "designs/dictionary_records.h"
#include "platform/control_flow.h"
#include "tests/support/test_machine.h"
#include "toolkit/colours.h"
#include "toolkit/pick_list.h"
#include "toolkit/testing/dictionary_test_index.h"
#include "toolkit/testing/pick_list_test_keys.h"

namespace morvan {
namespace {

using std::string_literals::operator""s;

// A report definition record of 72 bytes with the description at positions 2-26.
std::string Record(const std::string& description) {
  std::string r = "R" + description;
  // The padding makes each record exactly 72 bytes, so in two joined records the second starts at
  // byte offset 72, where the fetch looks for record 2.
  r.resize(72, '\0');
  return r;
}

class PickFilesTest : public ::testing::Test {
 protected:
  PickFilesTest() {
    pick_list::SetListKeys(m.ctx.keys);
    // This file matches none of the patterns searched for below, so DATA exists while its lists
    // start out empty.
    m.Write("DATA/.keep", "");
  }
  // Item text on list row r of the window rows 5-20, columns 10-60.
  std::string Shown(int r, int n = 40) const { return m.console.Text(5 + r, 12, n); }

  testing::TestMachine m;
};

TEST_F(PickFilesTest, EmptyDirectoryShowsNothing) {
  PrintAtPos(m.ctx, 1, 1, "screen");
  const auto before = m.console.Video().Bytes();
  // The old value shows that the selection is cleared even when no list is opened.
  std::string selection = "OLD";
  PickSystem(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SY", selection, 1);
  EXPECT_EQ(selection, "");
  selection = "OLD";
  PickPlainFile(m.ctx, 5, 10, 20, 60, "DATA\\", "*.$$$", selection);
  EXPECT_EQ(selection, "");
  EXPECT_EQ(m.console.Video().Bytes(), before);
}

TEST_F(PickFilesTest, ListsOnlyNamesThatOpenTheListedFile) {
  // PAY and stock pass. The others fail on a blank, 11 characters, a second dot, 9 characters, a
  // hyphen and a different extension, in that order.
  for (const char* name : {"PAY.SD", "stock.sd", "TWO WORD.SD", "TOOLONGNAME.SD", "A.B.SD",
                           "NINECHARS.SD", "A-1.SD", "OTHER.SY"}) {
    m.Write("DATA/"s + name, "Description of " + std::string(name) + "\r\n");
  }
  // Moving down brings the highlight to STOCK, which gets its description fetched; no accept
  // follows, so the list stays up for the checks.
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown);
  std::string selection;
  EXPECT_THROW(PickScreen(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SD", selection, 1),
               platform::ScriptExhausted);
  // Text is read from column 12; the name is padded to 10 characters and the description follows
  // directly.
  EXPECT_EQ(Shown(1), "PAY       Description of PAY.SD         ");
  EXPECT_EQ(Shown(2), "STOCK     Description of stock.sd       ");
  EXPECT_EQ(Shown(3), std::string(40, ' '));

  m.console.Ext(pick_list::kDown).Key("\r");
  PickScreen(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SD", selection, 1);
  EXPECT_EQ(selection, "STOCK");
  m.console.Key("\x1b");
  PickScreen(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SD", selection, 1);
  EXPECT_EQ(selection, "");

  // Plain files and reports take any safe name that fits.
  m.Write("DATA/A-1.$$$", "");
  // Nine characters exceed the width of 8 for plain files, so A-1 is the sole item and accept
  // alone takes it.
  m.Write("DATA/NINECHARS.$$$", "");
  m.console.Key("\r");
  PickPlainFile(m.ctx, 5, 10, 20, 60, "DATA\\", "*.$$$", selection);
  EXPECT_EQ(selection, "A-1");
  m.Write("DATA/TENCHARSXX.RL", "");
  // Eleven characters are one too many for the report width of 10; TENCHARSXX just fits.
  m.Write("DATA/ELEVENCHARS.RL", "");
  m.console.Key("\r");
  PickReport(m.ctx, 5, 10, 20, 60, "DATA\\", "*.RL", selection, 1);
  EXPECT_EQ(selection, "TENCHARSXX");
  // A name of ten characters runs straight into its description: the name
  // alone is chosen.
  m.Write("DATA/TENCHARSXX.RD", Record("HEADER") + Record("TEN"));
  m.console.Key("\r");
  PickReport(m.ctx, 5, 10, 20, 60, "DATA\\", "*.RL", selection, 1);
  // Cutting at the first blank alone would give TENCHARSXXTEN; the cut to 10 characters has to
  // come first.
  EXPECT_EQ(selection, "TENCHARSXX");
}

TEST_F(PickFilesTest, ReportDescriptionsComeFromRecordTwoWithoutCreatingFiles) {
  m.Write("DATA/FULL.RL", "");
  m.Write("DATA/FULL.RD", Record("HEADER") + Record("WEEKLY SALES") + Record("X"));
  m.Write("DATA/SHORT.RL", "");
  // With a single record the record count is below 2, so no description is read.
  m.Write("DATA/SHORT.RD", Record("ONLY ONE"));
  m.Write("DATA/NONE.RL", "");
  // Down twice and up twice passes over all three rows, including the two that must stay without a
  // description.
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown).Ext(pick_list::kUp).Ext(pick_list::kUp);
  std::string selection;
  EXPECT_THROW(PickReport(m.ctx, 5, 10, 20, 60, "DATA\\", "*.RL", selection, 1),
               platform::ScriptExhausted);
  EXPECT_EQ(Shown(1), "FULL      WEEKLY SALES                  ");
  EXPECT_EQ(Shown(2), "NONE                                    ");
  EXPECT_EQ(Shown(3), "SHORT                                   ");
  // Looking for the description of NONE must not leave an empty .RD file behind.
  EXPECT_FALSE(m.dir.Exists("DATA/NONE.RD"));
}

TEST_F(PickFilesTest, UnreadableScreenFilesHaveNoDescription) {
  m.Write("DATA/EMPTY.SD", "");
  // A directory whose name matches the pattern must not be listed: GOOD follows EMPTY directly.
  std::filesystem::create_directories(m.dir.path() + "/DATA/DIR.SD");
  // The s suffix keeps the text after the embedded NUL in the file; the description must end at
  // that NUL.
  m.Write("DATA/GOOD.SD", "Good screen\0rest\r\nline 2\r\n"s);
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown);
  std::string selection;
  EXPECT_THROW(PickScreen(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SD", selection, 1),
               platform::ScriptExhausted);
  EXPECT_EQ(Shown(1), "EMPTY                                   ");
  EXPECT_EQ(Shown(2), "GOOD      Good screen                   ");
  EXPECT_EQ(m.ctx.channels.IsOpen(1), false);
}

TEST_F(PickFilesTest, ABusyChannelIsNeitherReadNorClosed) {
  m.Write("DATA/PAY.SD", "Pay screen\r\n");
  m.Write("DATA/PAY.FD", "field definitions\r\nsecond\r\n");
  // The caller holds channel 3 and passes the same number to the picker, so the fetch has to move
  // to another free channel.
  m.ctx.channels.Open(3, "DATA\\PAY.FD", platform::FileMode::kInput);
  std::string selection;
  EXPECT_THROW(PickScreen(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SD", selection, 3),
               platform::ScriptExhausted);
  EXPECT_EQ(Shown(1), "PAY       Pay screen                    ");
  ASSERT_TRUE(m.ctx.channels.IsOpen(3));
  // Getting the first line here proves that the caller's read position did not move.
  EXPECT_EQ(m.ctx.channels.LineInput(3), "field definitions");
}

TEST_F(PickFilesTest, SystemDescriptionsComeFromTheHeaderKey) {
  FieldDefinition field;
  field.name = "AMOUNT";
  field.file = "PAY";
  ASSERT_EQ(
      testing::MakeIndex(m.ctx.engine, "DATA\\PAY.SY",
                         {EncodeSystemHeader({"PAYROLL SYSTEM"}), EncodeFieldDefinition(field)}),
      0);
  // The first key here is a field definition, which does not decode as a system header, so the
  // description stays empty.
  ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "DATA\\NOHEAD.SY", {EncodeFieldDefinition(field)}), 0);
  m.Write("DATA/JUNK.SY", "not an index at all");
  m.console.Ext(pick_list::kDown).Ext(pick_list::kDown).Ext(pick_list::kUp).Ext(pick_list::kUp);
  std::string selection;
  EXPECT_THROW(PickSystem(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SY", selection, 1),
               platform::ScriptExhausted);
  EXPECT_EQ(Shown(1), "JUNK                                    ");
  EXPECT_EQ(Shown(2), "NOHEAD                                  ");
  EXPECT_EQ(Shown(3), "PAY       PAYROLL SYSTEM                ");
  EXPECT_EQ(m.ctx.engine.KeyLength(1), 0);  // the fetch closed what it opened
}

TEST_F(PickFilesTest, ACallersIndexStaysOpenWhereItWas) {
  ASSERT_EQ(testing::MakeIndex(m.ctx.engine, "DATA\\PAY.SY",
                               {EncodeSystemHeader({"PAYROLL SYSTEM"}), "CFIRST", "CSECOND"}),
            0);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(m.ctx.engine.Open(1, "DATA\\PAY.SY", length, flag), 0);
  std::string key;
  int record = 0;
  // This sets a current position on the caller's channel; the next-key call after the pick depends
  // on it.
  ASSERT_EQ(m.ctx.engine.Find(1, keyed::EngineFunction::kFindExact, "CFIRST", key, record), 0);
  std::string selection;
  EXPECT_THROW(PickSystem(m.ctx, 5, 10, 20, 60, "DATA\\", "*.SY", selection, 1),
               platform::ScriptExhausted);
  EXPECT_EQ(Shown(1), "PAY       PAYROLL SYSTEM                ");
  // Had the fetch searched on channel 1, its own find would have moved the position and the next
  // key would not be CSECOND.
  ASSERT_EQ(m.ctx.engine.Find(1, keyed::EngineFunction::kNext, "", key, record), 0);
  EXPECT_EQ(key.substr(0, 7), "CSECOND");
}

TEST_F(PickFilesTest, ProgramDefinitionDescriptions) {
  ASSERT_EQ(
      testing::MakeIndex(m.ctx.engine, "DATA\\WAGES.PD",
                         {EncodeProgramDefinitionHeader({"WAGES", "WEEKLY WAGES RUN"}), "IREPORT"}),
      0);
  // PickList is called directly, so the test supplies what PickFile otherwise does: names padded
  // to 10 characters and an empty item at the end.
  std::vector<std::string> items = {"WAGES     ", "MISSING   ", ""};
  int count = 2;
  int channel = 4;
  std::string selection;
  m.console.Ext(pick_list::kDown).Ext(pick_list::kUp).Key("\r");
  PickList(m.ctx, 5, 10, 20, 60, selection, items, count, "DATA\\", channel, 4);
  // PickList returns the item with its description attached; trimming to the name is done by
  // PickFile.
  EXPECT_EQ(selection, "WAGES     WEEKLY WAGES RUN");
  EXPECT_EQ(items[1], "MISSING   ");
}

TEST_F(PickFilesTest, AtMost257FilesAreListed) {
  for (int i = 0; i < 300; ++i) {
    char name[16];
    // Three digits keep the names in numeric order, so the 257 items run from B000 to B256.
    std::snprintf(name, sizeof name, "DATA/B%03d.$$$", i);
    m.Write(name, "");
  }
  // Page down until the end and take the last item.
  for (int i = 0; i < 30; ++i) m.console.Ext(pick_list::kPgDn);
  // The window has 14 list rows, so 30 pages down are more than enough to reach item 257.
  m.console.Key("\r");
  std::string selection;
  PickPlainFile(m.ctx, 5, 10, 20, 60, "DATA\\", "*.$$$", selection);
  EXPECT_EQ(selection, "B256");
}

}  // namespace
}  // namespace morvan
