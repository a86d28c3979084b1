#include "keyed/key_page_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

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

TEST(KeyPageWatchTest, AWriteByAnyProcessEndsTheQuietUntilForgotten) {
  testing::TempDir dir;
  dir.Write("IDX", "header");
  const std::string path = dir.path() + "/IDX";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  KeyPageWatch watch;
  if (!watch.Start(path, st.st_dev, st.st_ino)) GTEST_SKIP() << "no watch on this file system";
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

TEST(KeyPageWatchTest, OnlyTheFileTheIndexWasOpenedOnIsWatched) {
  testing::TempDir dir;
  dir.Write("IDX", "header");
  const std::string path = dir.path() + "/IDX";
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  KeyPageWatch missing, replaced;
  EXPECT_FALSE(missing.Start(dir.path() + "/NONE", st.st_dev, st.st_ino));
  EXPECT_FALSE(missing.Watching());
  missing.Forget();  // harmless
  // Another file under the name since.
  dir.Write("NEW", "other");
  ASSERT_EQ(std::rename((dir.path() + "/NEW").c_str(), path.c_str()), 0);
  EXPECT_FALSE(replaced.Start(path, st.st_dev, st.st_ino));
}

}  // namespace
}  // namespace morvan::keyed
