#include "keyed/trum_call.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace morvan::keyed {

using enum EngineFunction;
namespace {

using namespace std::string_literals;

TEST(TrumFunctionOfTest, CodesMapOnlyAtTheirOwnPairs) {
  struct Case {
    const char* code;
    int function;
  } cases[] = {{"OC", 1}, {"OO", 2}, {"CL", 3},  {"SK", 4},  {"SG", 5},  {"SN", 6}, {"SP", 7},
               {"SF", 8}, {"SL", 9}, {"SA", 10}, {"SD", 11}, {"FN", 12}, {"KS", 0}, {"GS", 0},
               {"DF", 0}, {"NS", 0}, {"S", 0},   {"SKS", 0}, {"", 0},    {"sg", 0}, {"XX", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<int>(TrumFunctionOf(c.code).value_or(EngineFunction{0})), c.function)
        << c.code;
}

class TrumCallTest : public ::testing::Test {
 protected:
  TrumCallTest() : fs_(dir_.path()), engine_(fs_) { engine_.SetBusyTimeout(0); }

  TrumRequest& Do(const std::string& op, int channel, const std::string& key = "") {
    req_.operation = op;
    req_.channel = channel;
    req_.key = key;
    req_.record = 1;
    TrumCall(req_, engine_);
    return req_;
  }
  void CreateFile(int channel, const std::string& name, int length, const std::string& dups) {
    req_.file_name = name;
    req_.key_length = length;
    req_.duplicate_flag = dups;
    ASSERT_EQ(Do("OC", channel).status, TrumStatus::kDone) << req_.engine_error;
  }
  void OpenFile(int channel, const std::string& name) {
    req_.file_name = name;
    req_.key_length = 0;
    req_.duplicate_flag = "";
    ASSERT_EQ(Do("OO", channel).status, TrumStatus::kDone) << req_.engine_error;
  }

  testing::TempDir dir_;
  platform::FileSystem fs_;
  Engine engine_;
  TrumRequest req_;
};

TEST_F(TrumCallTest, StatusesAndTheKeyFound) {
  CreateFile(2, "PAY.SY", 110, "");
  ASSERT_EQ(Do("SA", 2, "APayroll system").status, TrumStatus::kDone);
  ASSERT_EQ(Do("SA", 2, "CNAME").status, TrumStatus::kDone);
  // "SG" with an empty key gives the header record, as a 110-byte key.
  TrumRequest& r = Do("SG", 2, "");
  EXPECT_EQ(r.status, TrumStatus::kDone);
  EXPECT_EQ(r.key, "APayroll system" + std::string(95, '\0'));
  EXPECT_EQ(r.record_found, 1);
  // Not found: 51 and the key is left as it was.
  r = Do("SK", 2, "CNOSUCH");
  EXPECT_EQ(r.status, TrumStatus::kNotFound);
  EXPECT_EQ(r.engine_error, 4);
  EXPECT_EQ(r.key, "CNOSUCH");
  // Any other error: 71 with the raw code.
  r = Do("SA", 2, "CNAME");
  EXPECT_EQ(r.status, TrumStatus::kFailed);
  EXPECT_EQ(r.engine_error, 9);
  EXPECT_EQ(Do("SG", 7, "").engine_error, 10);
  EXPECT_EQ(req_.status, TrumStatus::kFailed);
  // Add and delete leave the key field alone.
  EXPECT_EQ(Do("SA", 2, "CX").key, "CX");
  EXPECT_EQ(Do("SD", 2, "CX").key, "CX");
  EXPECT_EQ(Do("SK", 2, "CX").status, TrumStatus::kNotFound);
}

TEST_F(TrumCallTest, AnUnknownOperationNeverReachesTheEngine) {
  CreateFile(1, "IDX", 10, "U");
  ASSERT_EQ(Do("SA", 1, "K").status, TrumStatus::kDone);
  ASSERT_EQ(Do("SG", 1, "").status, TrumStatus::kDone);
  // "KS" would be a find across the pair boundary; it must change nothing.
  TrumRequest& r = Do("KS", 1, "K");
  EXPECT_EQ(r.status, TrumStatus::kFailed);
  EXPECT_EQ(r.engine_error, 1);
  EXPECT_EQ(r.key, "K");
  EXPECT_EQ(Do("SN", 1).status, TrumStatus::kNotFound);  // the position is still on "K"
}

TEST_F(TrumCallTest, KeysWithNulAndHighBytesComeBackWhole) {
  CreateFile(1, "RV", 110, "U");
  const std::string id0 = "\0\0\x01line"s;  // identifier 0 begins with NUL
  const std::string id256 = "\0\x01\x01line"s;
  ASSERT_EQ(Do("SA", 1, id256).status, TrumStatus::kDone);
  ASSERT_EQ(Do("SA", 1, id0).status, TrumStatus::kDone);
  ASSERT_EQ(Do("SA", 1, "\xFF\xFE"s).status, TrumStatus::kDone);
  EXPECT_EQ(Do("SG", 1, "").key.substr(0, 7), id0);
  EXPECT_EQ(Do("SN", 1).key.substr(0, 7), id256);
  EXPECT_EQ(Do("SN", 1).key.substr(0, 2), "\xFF\xFE");
  EXPECT_EQ(Do("SN", 1).status, TrumStatus::kNotFound);
  // A key longer than 110 bytes is cut, never copied past the buffer.
  ASSERT_EQ(Do("SA", 1, std::string(300, 'z')).status, TrumStatus::kDone);
  EXPECT_EQ(Do("SK", 1, std::string(110, 'z')).key.size(), 110u);
  EXPECT_EQ(Do("SK", 1, std::string(300, 'z')).key, std::string(110, 'z'));
  EXPECT_EQ(Do("FN", 1, "\0\0\xFF"s).key.substr(0, 3), "\0\x01\x01"s);
}

TEST_F(TrumCallTest, TheSuffixCutFollowsTheFileOpenOnEachChannel) {
  // Created "D" with key length 10: keys come back with their 10 bytes.
  CreateFile(1, "DUPS", 10, "D");
  EXPECT_EQ(req_.remembered_key_length, 12);
  EXPECT_EQ(req_.remembered_duplicate_flag, "D");
  ASSERT_EQ(Do("SA", 1, "ABCDEFGHIJ").status, TrumStatus::kDone);
  ASSERT_EQ(Do("SA", 1, "ABCDEFGHIJ").status, TrumStatus::kDone);
  EXPECT_EQ(Do("SG", 1, "").key, "ABCDEFGHIJ");

  // A unique-key file opened since on another channel changes neither side.
  CreateFile(2, "UNIQ", 110, "U");
  ASSERT_EQ(Do("SA", 2, "K").status, TrumStatus::kDone);
  EXPECT_EQ(req_.remembered_duplicate_flag, "U");
  EXPECT_EQ(Do("SG", 1, "").key, "ABCDEFGHIJ");
  EXPECT_EQ(Do("SN", 1).key, "ABCDEFGHIJ");
  EXPECT_EQ(Do("SG", 2, "").key, "K" + std::string(109, '\0'));

  // Opened again with "OO": the same cut, from the engine's key length.
  ASSERT_EQ(Do("CL", 1).status, TrumStatus::kDone);
  OpenFile(1, "dups");
  EXPECT_EQ(req_.remembered_key_length, 12);
  EXPECT_EQ(Do("SG", 1, "").key, "ABCDEFGHIJ");
  // Closed, the channel holds nothing to cut for.
  ASSERT_EQ(Do("CL", 2).status, TrumStatus::kDone);
  EXPECT_EQ(Do("CL", 2).engine_error, 10);
  EXPECT_EQ(Do("SG", 2, "K").key, "K");
}

TEST_F(TrumCallTest, CreateThenOpenOnTheSameChannel) {
  CreateFile(1, "LIB.SLB", 110, "");
  OpenFile(1, "LIB.SLB");
  EXPECT_EQ(req_.remembered_key_length, 110);
  EXPECT_EQ(req_.remembered_duplicate_flag, "U");
  // A different file on that channel is refused.
  req_.file_name = "OTHER";
  req_.key_length = 10;
  EXPECT_EQ(Do("OC", 1).engine_error, 3);
  EXPECT_EQ(req_.remembered_key_length, 110);  // a failed call changes nothing
}

}  // namespace
}  // namespace morvan::keyed
