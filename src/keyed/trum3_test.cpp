/*
 * Runs the TRUM3 routines against a real engine on files in a temporary directory. The fixture
 * builds a unique-key file and a "D" file and closes both, so each test opens what it needs; one
 * shared state carries over between the calls of a test, as it does in a program.
 */
#include "keyed/trum3.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace morvan::keyed {

using enum EngineFunction;
namespace {

using namespace std::string_literals;

class Trum3Test : public ::testing::Test {
 protected:
  Trum3Test() : fs_(dir_.path()), engine_(fs_) {
    engine_.SetBusyTimeout(0);
    EXPECT_EQ(engine_.Create(1, "SYS.SY", 57, "U"), kOk);
    for (const char* k : {"AHeader", "CALPHA", "CBETA", "CGAMMA", "DFILE"})
      EXPECT_EQ(engine_.Add(1, k, 1), kOk);
    EXPECT_EQ(engine_.Create(2, "DUP.X", 4, "D"), kOk);
    EXPECT_EQ(engine_.Add(2, "AAAA", 5), kOk);
    engine_.CloseAll();
  }
  // s must not be longer than n, or the unsigned subtraction wraps round.
  static std::string Pad(const std::string& s, size_t n) {
    return s + std::string(n - s.size(), '\0');
  }

  // The order matters: fs_ is built from dir_ and engine_ from fs_, and they are destroyed in
  // reverse.
  testing::TempDir dir_;
  platform::FileSystem fs_;
  Engine engine_;
  Trum3State s_;
  std::string key_out_;
  int record_out_ = 0;
  // Starts at a value other than 0, so a check for 0 shows that the call wrote it.
  int err_ = -1;
};

TEST_F(Trum3Test, OpenGivesTheFlagAsANumberAndTheKeyLength) {
  int channel = 3, dups = -1, length = -1;
  // The lower case name opens the file created as SYS.SY.
  TrumOpen(s_, engine_, "sys.sy", channel, dups, length, err_);
  EXPECT_EQ(err_, 0);
  EXPECT_EQ(channel, 3);
  EXPECT_EQ(dups, 0);
  EXPECT_EQ(length, 57);
  channel = 4;
  TrumOpen(s_, engine_, "DUP.X", channel, dups, length, err_);
  EXPECT_EQ(dups, 1);
  // Created with length 4; the "D" file reports 6, with its two suffix bytes counted.
  EXPECT_EQ(length, 6);
  channel = 5;
  TrumOpen(s_, engine_, "NONE.X", channel, dups, length, err_);
  EXPECT_EQ(err_, kOpenFailed);
  EXPECT_EQ(dups, 0);
  EXPECT_EQ(length, 0);
}

TEST_F(Trum3Test, FindsWalkTheFileAndCutToTheChannelsKeyLength) {
  int channel = 3, dups = 0, length = 0;
  TrumOpen(s_, engine_, "SYS.SY", channel, dups, length, err_);
  // "C" is padded with NULs and so sorts just below CALPHA, the first key not below it.
  TrumFind(s_, engine_, 3, "C", 1, key_out_, record_out_, err_);
  EXPECT_EQ(err_, 0);
  EXPECT_EQ(key_out_, Pad("CALPHA", 57));
  TrumNext(s_, engine_, 3, key_out_, record_out_, err_);
  EXPECT_EQ(key_out_, Pad("CBETA", 57));
  TrumPrev(s_, engine_, 3, key_out_, record_out_, err_);
  EXPECT_EQ(key_out_, Pad("CALPHA", 57));
  // \xFF sorts above the second letter of every C key, so the search passes them all and lands on
  // DFILE, the last key.
  TrumFindAfter(s_, engine_, 3, "C\xFF", 1, key_out_, record_out_, err_);
  EXPECT_EQ(key_out_, Pad("DFILE", 57));
  TrumNext(s_, engine_, 3, key_out_, record_out_, err_);
  EXPECT_EQ(err_, kKeyNotFound);
  TrumFindBefore(s_, engine_, 3, "D", 1, key_out_, record_out_, err_);
  EXPECT_EQ(key_out_, Pad("CGAMMA", 57));
  // The search is strictly below the given key, and AHeader is the first in the file.
  TrumFindBefore(s_, engine_, 3, "AHeader", 1, key_out_, record_out_, err_);
  EXPECT_EQ(err_, kKeyNotFound);
}

TEST_F(Trum3Test, AFileOpenedElsewhereIsCutToItsOwnLength) {
  // The pick lists read a system file that was opened without TrumOpen, after
  // another file was opened with it.
  int channel = 4, dups = 0, length = 0;
  // Leaves 6 in the state's key_length; the 57-byte answer below shows that the cut follows the
  // channel instead.
  TrumOpen(s_, engine_, "DUP.X", channel, dups, length, err_);
  int l = 0;
  char f = 0;
  ASSERT_EQ(engine_.Open(2, "SYS.SY", l, f), kOk);
  TrumFind(s_, engine_, 2, "", 1, key_out_, record_out_, err_);
  EXPECT_EQ(key_out_, Pad("AHeader", 57));
  TrumFind(s_, engine_, 4, "", 1, key_out_, record_out_, err_);
  // Four key bytes and two suffix bytes; the s suffix keeps the NUL in the expected string.
  EXPECT_EQ(key_out_, "AAAA\0\x01"s);  // a "D" file keeps its suffix here
  EXPECT_EQ(record_out_, 5);
  // A channel holding no file: error, and the buffer is not cut to nothing.
  TrumNext(s_, engine_, 9, key_out_, record_out_, err_);
  EXPECT_EQ(err_, kFileNotOpen);
  EXPECT_EQ(key_out_.size(), 110u);
}

TEST_F(Trum3Test, CloseAndCloseAll) {
  int channel = 3, dups = 0, length = 0;
  TrumOpen(s_, engine_, "SYS.SY", channel, dups, length, err_);
  channel = 4;
  TrumOpen(s_, engine_, "DUP.X", channel, dups, length, err_);
  TrumClose(s_, engine_, 3);
  TrumClose(s_, engine_, 3);  // no error comes back either way
  // A length of 0 shows that the channel no longer holds a file, while channel 4 is untouched
  // until TrumCloseAll.
  EXPECT_EQ(engine_.KeyLength(3), 0);
  EXPECT_EQ(engine_.KeyLength(4), 6);
  TrumCloseAll(s_, engine_);
  EXPECT_EQ(engine_.KeyLength(4), 0);
}

}  // namespace
}  // namespace morvan::keyed
