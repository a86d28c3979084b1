#include "statements/block_files.h"

#include <gtest/gtest.h>

#include "statements/testing/statements_machine.h"

namespace morvan {
namespace {

class BlockFilesTest : public ::testing::Test {
 protected:
  Context& ctx() { return machine.ctx(); }
  platform::FakeConsole& keys() { return machine.console(); }
  std::string BlockFile(const std::string& name) { return machine.m.Read("DATA/" + name + ".$$$"); }
  bool HasBlockFile(const std::string& name) {
    return machine.m.dir.Exists("DATA/" + name + ".$$$");
  }
  static StatementLines Numbered(int from, int to, const std::string& prefix = "L") {
    StatementLines lines = EmptyStatementLines();
    for (int i = from; i <= to; ++i) lines[static_cast<size_t>(i - 1)] = prefix + std::to_string(i);
    return lines;
  }
  testing::StatementsMachine machine;
};

TEST_F(BlockFilesTest, CopyWritesTheNonEmptyLinesOfTheBlock) {
  StatementLines lines = Numbered(1, 6);
  lines[2].clear();   // line 3
  keys().Keys("\r");  // the preset name BLOCK
  CopyBlockToFile(ctx(), lines, 2, 5);
  EXPECT_EQ(BlockFile("BLOCK"), "L2\r\nL4\r\nL5\r\n");

  keys().Keys("keep\r");  // typed names are capitals
  CopyBlockToFile(ctx(), lines, 6, 6);
  EXPECT_EQ(BlockFile("KEEP"), "L6\r\n");
  EXPECT_EQ(BlockFile("BLOCK"), "L2\r\nL4\r\nL5\r\n");
}

TEST_F(BlockFilesTest, EscapeWritesNothing) {
  keys().Keys("X\x1b");
  CopyBlockToFile(ctx(), Numbered(1, 3), 1, 3);
  EXPECT_FALSE(HasBlockFile("X"));
  EXPECT_FALSE(HasBlockFile("BLOCK"));
}

// Names that could leave the data directory or are no DOS names are refused
// with a message and asked for again.
TEST_F(BlockFilesTest, NamesThatAreNoPlainFileNamesAreRefused) {
  for (const char* typed : {"..\\X", "../X", "A.B", "C:X", "A*", "A B"}) {
    keys().Keys(std::string(typed) + "\r").Keys("\x1b");
    int beeps = keys().beeps();
    CopyBlockToFile(ctx(), Numbered(1, 3), 1, 3);
    EXPECT_GT(keys().beeps(), beeps) << typed;
  }
  // Nothing was written, in the data directory or beside it.
  for (const auto& name : ctx().files.Find("*.*"))
    EXPECT_EQ(name.find("$$$"), std::string::npos) << name;
  for (const auto& name : ctx().files.Find("DATA\\*.*")) ADD_FAILURE() << name;
}

TEST_F(BlockFilesTest, ListKeyPicksAnExistingBlockFile) {
  machine.m.Write("DATA/OTHER.$$$", "X1\r\n");
  // Ctrl+L lists the block files; Return takes the first.
  keys().Key("\x0c").Keys("\r");
  std::string name;
  ASSERT_TRUE(AskBlockName(ctx(), "Name of file to copy block to :", name));
  EXPECT_EQ(name, "OTHER");
}

// Ten block lines, five free lines at the end: only the first five go in,
// and the lines that made room are already in place.
TEST_F(BlockFilesTest, ReadTakesOnlyAsManyLinesAsAreFree) {
  std::string block;
  for (int i = 1; i <= 10; ++i) block += "B" + std::to_string(i) + "\r\n";
  machine.m.Write("DATA/BLOCK.$$$", block);
  StatementLines lines = Numbered(1, 295);
  keys().Keys("\r");
  ReadBlockFromFile(ctx(), lines, 100, kLibraryLineLength);
  EXPECT_EQ(lines[98], "L99");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(lines[static_cast<size_t>(99 + i)], "B" + std::to_string(i + 1));
  EXPECT_EQ(lines[104], "L100");
  EXPECT_EQ(lines[299], "L295");
}

TEST_F(BlockFilesTest, ReadInsertsAtTheCurrentLineAndSkipsEmptyLines) {
  machine.m.Write("DATA/BLOCK.$$$", "B1\r\n\r\nB2\nB3\r\n");
  StatementLines lines = Numbered(1, 10);
  keys().Keys("\r");
  ReadBlockFromFile(ctx(), lines, 3, kLibraryLineLength);
  StatementLines expected = EmptyStatementLines();
  std::vector<std::string> order = {"L1", "L2", "B1", "B2", "B3", "L3", "L4",
                                    "L5", "L6", "L7", "L8", "L9", "L10"};
  for (size_t i = 0; i < order.size(); ++i) expected[i] = order[i];
  EXPECT_EQ(lines, expected);

  // Past the last used line nothing has to move.
  keys().Keys("\r");
  ReadBlockFromFile(ctx(), lines, 20, kLibraryLineLength);
  EXPECT_EQ(lines[19], "B1");
  EXPECT_EQ(lines[21], "B3");
  EXPECT_EQ(lines[22], "");
}

// A failed read still brings the lines that made room back to their place.
TEST_F(BlockFilesTest, FailedReadKeepsTheLinesInPlace) {
  StatementLines lines = Numbered(1, 10);
  const StatementLines before = lines;
  keys().Keys("NOSUCH\r");
  ReadBlockFromFile(ctx(), lines, 4, kLibraryLineLength);
  EXPECT_EQ(lines, before);
}

// A block whose text the lines would not keep whole (a NUL or a byte 26
// inside it) is refused as a whole; a DOS end mark at its end is no text.
TEST_F(BlockFilesTest, ABlockHoldingNulOrCtrlZIsNotRead) {
  const std::pair<std::string, bool> blocks[] = {
      {std::string("B1\r\nB\0 2\r\n", 9), false},
      {"B1\r\nB\x1a 2\r\nB3\r\n", false},
      {"B1\r\nB2\r\n\x1a", true},
  };
  for (const auto& [bytes, read] : blocks) {
    machine.m.Write("DATA/BLOCK.$$$", bytes);
    StatementLines lines = Numbered(1, 3);
    keys().Keys("\r");
    ReadBlockFromFile(ctx(), lines, 2, kLibraryLineLength);
    if (read) {
      EXPECT_EQ(lines[1], "B1");
      EXPECT_EQ(lines[2], "B2");
      EXPECT_EQ(lines[3], "L2");
    } else {
      EXPECT_EQ(lines, Numbered(1, 3)) << bytes;
      EXPECT_NE(machine.console().Row(24).find("Block file BLOCK.$$$ holds NUL or Ctrl+Z"),
                std::string::npos)
          << machine.console().Row(24);
    }
  }
}

// Block files are shared by both programs: lines longer than the editor
// holds are cut to its length.
TEST_F(BlockFilesTest, ReadLinesAreCutToTheEditorsLength) {
  machine.m.Write("DATA/BLOCK.$$$", std::string(250, 'X') + "\r\n");
  StatementLines lines = EmptyStatementLines();
  keys().Keys("\r");
  ReadBlockFromFile(ctx(), lines, 1, kReportLineLength);
  EXPECT_EQ(lines[0], std::string(100, 'X'));
}

}  // namespace
}  // namespace morvan
