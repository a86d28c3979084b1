/*
 * Drives RunTrum as a user would, with argument lists and text for standard input, and compares
 * the exit status, output and messages. Each test gets its own temporary directory through the
 * fixture, and the commands within a test build on the index files left by those before them. The
 * tests cover a U file, a D file with its suffix bytes, the error messages, and the check command
 * on a foreign and a damaged file.
 */
#include "tools/trum_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace morvan::tools {
namespace {

class TrumToolTest : public ::testing::Test {
 protected:
  TrumToolTest() : fs_(dir_.path()) {}

  // Runs one command; its output and messages go to out_ and err_.
  int Run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    // Every call is a fresh RunTrum, so only the files in dir_ carry over from one command to the
    // next.
    int status = RunTrum(args, in, out, err, fs_);
    out_ = out.str();
    err_ = err.str();
    return status;
  }

  // Must stay declared before fs_: members are built in this order, and fs_ takes its path from
  // dir_.
  testing::TempDir dir_;
  platform::FileSystem fs_;
  std::string out_, err_;
};

TEST_F(TrumToolTest, MakesAndListsADictionary) {
  // The directory is made in lower case and then named as DATA\PAY.SY, data/pay.sy and
  // DATA/PAY.SY, so each command also tests the name lookup.
  std::filesystem::create_directory(dir_.path() + "/data");
  ASSERT_EQ(Run({"create", "DATA\\PAY.SY", "57"}), 0) << err_;
  ASSERT_EQ(Run({"add", "data/pay.sy", "APayroll", "CNAME\\x00\\x00\\x00\\x00\\x00\\x00EMP"}), 0)
      << err_;
  // Covers a CR LF line end, a blank line and an escaped backslash; the blank line adds nothing,
  // hence 2 keys.
  ASSERT_EQ(Run({"load", "DATA/PAY.SY"}, "DEMP\r\n\nC\\\\back\n"), 0) << err_;
  EXPECT_EQ(out_, "2 keys added\n");
  ASSERT_EQ(Run({"dump", "DATA/PAY.SY"}), 0);
  EXPECT_EQ(out_, "APayroll\nCNAME\\x00\\x00\\x00\\x00\\x00\\x00EMP\nC\\\\back\nDEMP\n");
  ASSERT_EQ(Run({"dump", "--hex", "DATA/PAY.SY"}), 0);
  // The eight bytes of APayroll take 16 hex digits, and the other 49 of the 57 bytes are NULs,
  // giving 98 zeros.
  EXPECT_EQ(out_.substr(0, out_.find('\n')),
            "41506179726F6C6C" + std::string(98, '0') + "  APayroll");
  // CN is not in the file; the first key not below it is the one starting with CNAME.
  ASSERT_EQ(Run({"find", "DATA/PAY.SY", "CN"}), 0);
  EXPECT_EQ(out_, "CNAME\\x00\\x00\\x00\\x00\\x00\\x00EMP\n");
  ASSERT_EQ(Run({"del", "DATA/PAY.SY", "DEMP"}), 0);
  ASSERT_EQ(Run({"info", "DATA/PAY.SY"}), 0);
  // Two keys added and two loaded, less the deleted DEMP, leave 3.
  EXPECT_EQ(out_, "key length: 57\nduplicates: U\nkeys: 3\n");
  ASSERT_EQ(Run({"check", "DATA/PAY.SY"}), 0);
  EXPECT_EQ(out_, "DATA/PAY.SY: ok, 3 keys\n");
}

TEST_F(TrumToolTest, DuplicateFilesShowKeysWithoutTheirSuffix) {
  ASSERT_EQ(Run({"create", "D.X", "4", "D"}), 0);
  ASSERT_EQ(Run({"add", "D.X", "AB", "AB", "A"}), 0);
  ASSERT_EQ(Run({"dump", "D.X"}), 0);
  EXPECT_EQ(out_, "A\nAB\nAB\n");
  ASSERT_EQ(Run({"dump", "--hex", "D.X"}), 0);
  // Four key bytes and a two-byte suffix make 12 hex digits. The suffix counts separately for each
  // key: A has 0001, the two AB keys 0001 and 0002.
  EXPECT_EQ(out_, "410000000001  A\n414200000001  AB\n414200000002  AB\n");
  // The AB from this load goes on from the suffixes on file and gets 0003, while the two new equal
  // keys start at 0001.
  ASSERT_EQ(Run({"load", "D.X"}, "B\\x01\nAB\nB\\x01\n"), 0);
  ASSERT_EQ(Run({"dump", "--hex", "D.X"}), 0);
  EXPECT_EQ(out_,
            "410000000001  A\n414200000001  AB\n414200000002  AB\n414200000003  AB\n"
            "420100000001  B\\x01\n420100000002  B\\x01\n");
  ASSERT_EQ(Run({"load", "D.X"}, "A\n"), 0);
  ASSERT_EQ(Run({"info", "D.X"}), 0);
  EXPECT_EQ(out_, "key length: 4 (6 with the duplicate suffix)\nduplicates: D\nkeys: 7\n");
}

TEST_F(TrumToolTest, ErrorsGoToStandardErrorWithTheEngineText) {
  ASSERT_EQ(Run({"create", "U.X", "4"}), 0);
  ASSERT_EQ(Run({"add", "U.X", "K"}), 0);
  struct Case {
    std::vector<std::string> args;
    std::string input, message;
  } cases[] = {
      {{"add", "U.X", "NEW", "K"}, "", "trum: U.X: K: Key already on file for write key request\n"},
      {{"add", "U.X", "TOOLONG"},
       "",
       "trum: U.X: key of 7 bytes is longer than the key length 4\n"},
      {{"load", "U.X"}, "OK\nbad\\q\n", "trum: U.X: line 2: bad escape at position 4"},
      // Loads add in key order, yet tell the first refused line of the file.
      {{"load", "U.X"},
       "Z\nY\nK\nA\n",
       "trum: U.X: line 3: K: Key already on file for write key request\n"},
      {{"load", "U.X"}, "Z\nY\nZ\nY\n", "trum: U.X: line 3: Z: Key already on file"},
      {{"load", "U.X"}, "B\n\\x4B\n", "trum: U.X: line 2: \\x4B: Key already on file"},
      {{"load", "U.X"}, "Z\nK\nbad\\q\n", "trum: U.X: line 2: K: Key already on file"},
      {{"load", "U.X"}, "Z\nbad\\q\nK\n", "trum: U.X: line 2: bad escape"},
      {{"del", "U.X", "NONE"}, "", "trum: U.X: NONE: Key not on file for delete key request\n"},
      {{"find", "U.X", "Z"}, "", "trum: U.X: Z: Key not found\n"},
      {{"dump", "MISSING"}, "", "trum: MISSING: Error in opening file\n"},
      {{"create", "V.X", "4", "Q"}, "", "trum: V.X: Duplicate specifier (D,d,U,u) invalid\n"},
      {{"create", "V.X", "200"}, "", "Invalid key length supplied to create routine"},
      {{"create", "V.X", "ten"}, "", "key length must be a number"},
      {{"frobnicate", "U.X"}, "", "unknown command"},
      {{}, "", "usage:"},
  };
  // The cases share U.X and run in order. Each must leave only K in it, or the later ones would
  // fail for another reason.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.args, c.input), 1) << c.message;
    // Searches for part of the text, so a case may give just the start or the middle of a message.
    EXPECT_NE(err_.find(c.message), std::string::npos) << err_;
    EXPECT_EQ(out_, "");
  }
  // Failed adds and loads left nothing behind.
  ASSERT_EQ(Run({"dump", "U.X"}), 0);
  // Keys such as NEW, OK and Z were accepted before a later one failed, so finding only K shows
  // that the whole batch was dropped.
  EXPECT_EQ(out_, "K\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(out_.find("trum COMMAND FILE"), std::string::npos);
}

TEST_F(TrumToolTest, CheckTellsDamageAndFilesThatAreNotIndexes) {
  dir_.Write("TEXT.SY", "hello\n");
  EXPECT_EQ(Run({"check", "TEXT.SY"}), 1);
  EXPECT_EQ(err_, "trum: TEXT.SY: File specified is not a Tarvel index file\n");

  ASSERT_EQ(Run({"create", "BIG", "100"}), 0);
  std::string keys;
  // The numbers are not padded, so the lines are not in key order (key10 sorts before key9) and
  // the load has to sort them.
  for (int i = 0; i < 3000; ++i) keys += "key" + std::to_string(i) + "\n";
  ASSERT_EQ(Run({"load", "BIG"}, keys), 0);
  const std::string path = dir_.path() + "/BIG";
  const auto size = std::filesystem::file_size(path);
  {
    // Opening for both input and output keeps the contents, so only the 600 bytes written below
    // change. The block closes the file before check reads it.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size / 2 + 100));
    std::string junk(600, '\x5A');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  EXPECT_EQ(Run({"check", "BIG"}), 1);
  // Asks only that something is reported, not for a certain wording.
  EXPECT_FALSE(err_.empty());
  EXPECT_EQ(out_, "");
}

}  // namespace
}  // namespace morvan::tools
