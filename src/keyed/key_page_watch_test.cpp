#include "keyed/key_page_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace morvan::keyed {
namespace {

// Writes one byte at offset 0 of path, from this process or a child.
void WriteByte(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "x", 1, 0), 1);
  ::close(fd);
}

// A file IDX in a new directory, with its device and inode.
class KeyPageWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("IDX", "header");
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
  }
  testing::TempDir dir;
  const std::string path = dir.path() + "/IDX";
  struct stat st {};
};

TEST_F(KeyPageWatchTest, AWriteByAnyProcessEndsTheQuietUntilForgotten) {
  KeyPageWatches watches;
  KeyPageWatch watch;
  if (!watch.Start(watches, path, st.st_dev, st.st_ino))
    GTEST_SKIP() << "no watch on this file system";
  EXPECT_TRUE(watch.Quiet());
  WriteByte(path);
  EXPECT_FALSE(watch.Quiet());
  EXPECT_FALSE(watch.Quiet());  // until forgotten
  watch.Forget();
  EXPECT_TRUE(watch.Quiet());
  EXPECT_TRUE(watch.Watching());

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ::_exit(fd >= 0 && ::pwrite(fd, "y", 1, 0) == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(watch.Quiet());
  watch.Forget();

  // A cut, and the file replaced under its name, are changes too.
  ASSERT_EQ(::truncate(path.c_str(), 2), 0);
  EXPECT_FALSE(watch.Quiet());
  watch.Forget();
  dir.Write("NEW", "other");
  ASSERT_EQ(std::rename((dir.path() + "/NEW").c_str(), path.c_str()), 0);
  EXPECT_FALSE(watch.Quiet());
}

TEST_F(KeyPageWatchTest, OnlyTheFileTheIndexWasOpenedOnIsWatched) {
  KeyPageWatches watches;
  KeyPageWatch missing, replaced;
  EXPECT_FALSE(missing.Start(watches, dir.path() + "/NONE", st.st_dev, st.st_ino));
  EXPECT_FALSE(missing.Watching());
  missing.Forget();  // harmless
  // Another file under the name since.
  dir.Write("NEW", "other");
  ASSERT_EQ(std::rename((dir.path() + "/NEW").c_str(), path.c_str()), 0);
  EXPECT_FALSE(replaced.Start(watches, path, st.st_dev, st.st_ino));
}

int OpenDescriptors() {
  int n = 0;
  for (int fd = 0; fd < 4096; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) ++n;
  return n;
}

// The files of one engine share one instance of the kernel's (few a user),
// and each file's writes end only the quiet of the watches on that file,
// also when two watches are on one file and one of them stops.
TEST_F(KeyPageWatchTest, WatchesShareOneInstanceAndKeepTheirFilesApart) {
  constexpr int kFiles = 200;  // more than many systems allow instances
  std::vector<std::string> paths;
  std::vector<struct stat> stats(kFiles);
  for (int i = 0; i < kFiles; ++i) {
    dir.Write("F" + std::to_string(i), "header");
    paths.push_back(dir.path() + "/F" + std::to_string(i));
    ASSERT_EQ(::stat(paths.back().c_str(), &stats[i]), 0);
  }
  const int before = OpenDescriptors();
  KeyPageWatches watches;
  std::vector<std::unique_ptr<KeyPageWatch>> watch;
  for (int i = 0; i < kFiles; ++i) {
    watch.push_back(std::make_unique<KeyPageWatch>());
    if (!watch.back()->Start(watches, paths[i], stats[i].st_dev, stats[i].st_ino))
      GTEST_SKIP() << "no watch on this file system";
  }
  EXPECT_EQ(OpenDescriptors(), before + 1);

  WriteByte(paths[7]);
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(watch[i]->Quiet(), i != 7) << i;
  watch[7]->Forget();
  EXPECT_TRUE(watch[7]->Quiet());

  // A second watch on file 3 (another index on the same file).
  KeyPageWatch again;
  ASSERT_TRUE(again.Start(watches, paths[3], stats[3].st_dev, stats[3].st_ino));
  WriteByte(paths[3]);
  EXPECT_FALSE(watch[3]->Quiet());
  EXPECT_FALSE(again.Quiet());
  watch[3].reset();
  again.Forget();
  EXPECT_TRUE(again.Quiet());
  WriteByte(paths[3]);
  EXPECT_FALSE(again.Quiet());
  EXPECT_TRUE(watch[4]->Quiet());
}

}  // namespace
}  // namespace morvan::keyed
