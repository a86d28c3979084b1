#include "keyed/key_page_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace morvan::keyed {

namespace {

// File systems whose every write is made by this machine's kernel.
bool IsLocalFileSystem(const std::string& path) {
  struct statfs fs {};
  if (::statfs(path.c_str(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0xF2F52010:  // f2fs
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyPageWatch::~KeyPageWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeyPageWatch::Start(const std::string& path, dev_t device, ino_t inode) {
  if (fd_ >= 0 || !IsLocalFileSystem(path)) return false;
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return false;
  // A write, a cut, or the file replaced or removed under its name.
  if (::inotify_add_watch(fd, path.c_str(), IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF) <
      0) {
    ::close(fd);
    return false;
  }
  // Another file put under the name since the index was opened is not the
  // one to watch.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_dev != device || st.st_ino != inode) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool KeyPageWatch::Quiet() const {
  pollfd p{fd_, POLLIN, 0};
  // Anything to read (an event, or the queue overflowed) is a change; so is
  // a poll that fails.
  return ::poll(&p, 1, 0) == 0;
}

void KeyPageWatch::Forget() {
  if (fd_ < 0) return;
  alignas(inotify_event) char events[4096];
  bool ended = false;
  ssize_t n;
  while ((n = ::read(fd_, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      // The watch is gone (or events were lost): no quiet can be trusted.
      if (e->mask & (IN_IGNORED | IN_Q_OVERFLOW)) ended = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  if (ended) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace morvan::keyed
