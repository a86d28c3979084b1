#pragma once
// Another station: a forked process that holds an exclusive lock on a file
// until the object goes (then it ends, and the system drops its lock).
// Header-only.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/file_system.h"

namespace morvan::testing {

class LockHolder {
 public:
  LockHolder(platform::FileSystem& files, const std::string& dos_name) {
    int to_child[2], to_parent[2];
    if (::pipe(to_child) != 0 || ::pipe(to_parent) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(to_child[1]);  // so that the parent's close ends the read below
      ::close(to_parent[0]);
      platform::FileLock lock;
      const char held = files.TryLock(dos_name, platform::LockKind::kExclusive, lock) ? 'y' : 'n';
      (void)!::write(to_parent[1], &held, 1);
      char end;
      (void)!::read(to_child[0], &end, 1);
      ::_exit(0);
    }
    char held = 'n';
    if (child_ > 0) (void)!::read(to_parent[0], &held, 1);
    EXPECT_EQ(held, 'y') << "the other station could not lock " << dos_name;
    ::close(to_child[0]);
    ::close(to_parent[0]);
    ::close(to_parent[1]);
    release_ = to_child[1];
  }
  ~LockHolder() {
    if (release_ >= 0) ::close(release_);  // the child's read ends
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t child_ = -1;
  int release_ = -1;
};

}  // namespace morvan::testing
