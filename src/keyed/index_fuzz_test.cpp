// Damaged index files: random bytes, truncated and bit-flipped copies of real
// indexes, opened and walked through TrumCall. Every call ends with one of
// the three statuses, a walk over the keys ends, and keys that come back fit
// the file's key length; nothing crashes or hangs.
#include <gtest/gtest.h>

#include <string>

#include "keyed/trum_call.h"
#include "tests/support/byte_mutator.h"
#include "tests/support/temp_dir.h"

namespace morvan::keyed {

using enum EngineFunction;
namespace {

using morvan::testing::ByteMutator;

class IndexFuzzTest : public ::testing::Test {
 protected:
  IndexFuzzTest() : fs_(dir_.path()), engine_(fs_) { engine_.SetBusyTimeout(0); }

  TrumRequest& Do(const std::string& op, int channel, const std::string& key = "") {
    req_.operation = op;
    req_.channel = channel;
    req_.key = key;
    req_.record = 7;
    TrumCall(req_, engine_);
    EXPECT_TRUE(req_.status == TrumStatus::kDone || req_.status == TrumStatus::kNotFound ||
                req_.status == TrumStatus::kFailed)
        << op << " status " << req_.status;
    if (req_.status == TrumStatus::kDone && op[0] == 'S' && op != "SA" && op != "SD") {
      EXPECT_LE(req_.key.size(), 110u) << op;
    }
    return req_;
  }

  // An index as the programs make it: unique 110-byte keys or keys with
  // duplicates.
  std::string MakeIndex(const std::string& name, bool duplicates) {
    req_.file_name = name;
    req_.key_length = duplicates ? 40 : 110;
    req_.duplicate_flag = duplicates ? "D" : "U";
    EXPECT_EQ(Do("OC", 1).status, TrumStatus::kDone) << req_.engine_error;
    for (int k = 0; k < 60; ++k) {
      Do("SA", 1, "K" + std::to_string(k * 7919 % 1000) + std::string(k % 5, '\0') + "X");
      if (duplicates) Do("SA", 1, "DUP");
    }
    Do("CL", 1);
    return dir_.Read(name);
  }

  // Opens the damaged file and works on it.
  void Exercise(const std::string& name) {
    req_.file_name = name;
    req_.key_length = 0;
    req_.duplicate_flag = "";
    if (Do("OO", 2).status != TrumStatus::kDone) {
      Do("SF", 2);
      Do("CL", 2);
      return;
    }
    int steps = 0;
    for (Do("SF", 2); req_.status == TrumStatus::kDone && steps < 400; Do("SN", 2)) ++steps;
    EXPECT_LT(steps, 400) << "the walk does not end";
    Do("SL", 2);
    for (int k = 0; k < 5 && req_.status == TrumStatus::kDone; ++k) Do("SP", 2);
    Do("SK", 2, "K42");
    Do("SG", 2, "K");
    Do("SA", 2, "NEWKEY");
    Do("SD", 2, "K0X");
    Do("FN", 2);
    Do("CL", 2);
  }

  morvan::testing::TempDir dir_;
  platform::FileSystem fs_;
  Engine engine_;
  TrumRequest req_;
};

TEST_F(IndexFuzzTest, DamagedIndexesGiveStatusesNotCrashes) {
  const std::string unique = MakeIndex("UNIQUE.SY", false);
  const std::string dups = MakeIndex("DUPS.PD", true);
  ASSERT_FALSE(unique.empty());
  ByteMutator mutate(4242);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const std::string& base = i % 2 ? unique : dups;
    std::string bad;
    switch (i % 4) {
      case 0:
        bad = mutate.Random(8192);
        break;
      case 1:  // a truncated copy
        bad = base.substr(0, static_cast<size_t>(mutate.Below(static_cast<int>(base.size()))));
        break;
      case 2:  // flipped bits anywhere
        bad = base;
        for (int k = 0; k < 1 + mutate.Below(6); ++k)
          bad[static_cast<size_t>(mutate.Below(static_cast<int>(bad.size())))] ^=
              static_cast<char>(1 << mutate.Below(8));
        break;
      default:
        bad = mutate.Mutate(base, 8);
    }
    dir_.Write("BAD.SY", bad);
    Exercise("BAD.SY");
  }
}

}  // namespace
}  // namespace morvan::keyed
