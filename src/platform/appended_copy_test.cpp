/*
 * Checks on a real file system that a file keeps its content until Commit, and that an abandoned
 * copy leaves no trace. Each test works in its own directory and counts the entries there, which
 * would reveal a leftover temporary name. The remaining cases cover the append in place after an
 * outside change and the files that Begin turns down.
 */
#include "platform/appended_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/run_time_error.h"

namespace morvan::platform {
namespace {

namespace fs = std::filesystem;

class AppendedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs out of each other's directory.
    dir_ = fs::temp_directory_path() /
           ("appended-copy-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    path_ = (dir_ / "bmf.$$$").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(AppendedCopyTest, TheFileTakesItsBytesAndTheAddedOnesOnlyAtTheCommit) {
  // 14 + 200000 bytes are more than three 64 KiB buffers, so a copy through the buffer needs
  // several rounds.
  const std::string earlier = "00001earlier\r\n" + std::string(200000, 'e');
  Write(path_, earlier);
  ::chmod(path_.c_str(), 0640);
  auto copy = AppendedCopy::Begin(path_, "PRINT bmf.$$$");
  ASSERT_NE(copy, nullptr);
  copy->Append("00002a\r\n");
  copy->Append(std::string(100000, 'b'));
  EXPECT_EQ(Read(path_), earlier);  // untouched so far
  EXPECT_EQ(Entries(), 1u);         // and nothing beside it
  copy->Commit();
  EXPECT_EQ(Read(path_), earlier + "00002a\r\n" + std::string(100000, 'b'));
  EXPECT_EQ(Entries(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // The new file starts with mode 0600, so 0640 here shows that Commit carried the mode over.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AppendedCopyTest, ACopyGivenUpLeavesTheFileAndNothingElse) {
  Write(path_, "old");
  {
    auto copy = AppendedCopy::Begin(path_, "PRINT");
    ASSERT_NE(copy, nullptr);
    copy->Append("new");
  }
  EXPECT_EQ(Read(path_), "old");
  EXPECT_EQ(Entries(), 1u);
}

// A file changed while the copy was made keeps its change: the bytes added
// are appended to it in place.
TEST_F(AppendedCopyTest, AFileChangedMeanwhileIsAppendedTo) {
  Write(path_, "old");
  auto copy = AppendedCopy::Begin(path_, "PRINT");
  ASSERT_NE(copy, nullptr);
  copy->Append("+new");
  // The rewrite keeps the inode but changes the length from 3 to 7, which is what Commit notices.
  Write(path_, "changed");
  copy->Commit();
  EXPECT_EQ(Read(path_), "changed+new");
}

// A link, a file of several names or a missing file is not copied: the
// caller writes to it as it always did.
TEST_F(AppendedCopyTest, OnlyAPlainFileOfOneNameIsCopied) {
  Write(path_, "x");
  const std::string link = (dir_ / "LINK").string(), second = (dir_ / "SECOND").string();
  fs::create_symlink(path_, link);
  EXPECT_EQ(AppendedCopy::Begin(link, "PRINT"), nullptr);
  EXPECT_EQ(AppendedCopy::Begin((dir_ / "NONE").string(), "PRINT"), nullptr);
  // This comes last because from here on path_ itself has two names and no longer suits.
  fs::create_hard_link(path_, second);
  EXPECT_EQ(AppendedCopy::Begin(path_, "PRINT"), nullptr);
}

}  // namespace
}  // namespace morvan::platform
