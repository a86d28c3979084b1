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

bool KeyPageWatch::Start(KeyPageWatches& watches, const std::string& path, dev_t device,
                         ino_t inode) {
  if (watches_) return false;
  const int number = watches.Add(path, device, inode);
  if (number < 0) return false;
  const auto& w = watches.watched_.at(number);
  watches_ = &watches;
  number_ = number;
  serial_ = w.serial;
  seen_ = w.changes;
  return true;
}

bool KeyPageWatch::Quiet() const {
  if (!watches_) return false;
  watches_->Drain();
  const auto* w = watches_->Find(number_, serial_);
  return w && !w->ended && w->changes == seen_;
}

void KeyPageWatch::Forget() {
  if (!watches_) return;
  watches_->Drain();
  const auto* w = watches_->Find(number_, serial_);
  if (!w || w->ended) {
    Stop();
    return;
  }
  seen_ = w->changes;
}

void KeyPageWatch::Stop() {
  if (!watches_) return;
  if (watches_->Find(number_, serial_)) watches_->Release(number_);
  watches_ = nullptr;
  number_ = -1;
}

KeyPageWatches::~KeyPageWatches() {
  if (fd_ >= 0) ::close(fd_);
}

int KeyPageWatches::Add(const std::string& path, dev_t device, ino_t inode) {
  if (!IsLocalFileSystem(path)) return -1;
  if (fd_ < 0) {
    if (failed_) return -1;
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
      failed_ = true;
      return -1;
    }
  }
  Drain();  // a number the kernel gives again must not inherit old events
  // A write, a cut, or the file replaced or removed under its name.
  const int number =
      ::inotify_add_watch(fd_, path.c_str(), IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF);
  if (number < 0) return -1;
  auto& w = watched_[number];
  // Another file put under the name since the index was opened is not the
  // one to watch.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_dev != device || st.st_ino != inode) {
    if (w.users == 0) {
      ::inotify_rm_watch(fd_, number);
      watched_.erase(number);
    }
    return -1;
  }
  // The same file watched for another index gives the same number.
  if (w.users == 0 || w.ended) w = Watched{next_serial_++, 0, 0, false, false};
  ++w.users;
  return number;
}

void KeyPageWatches::Release(int number) {
  auto it = watched_.find(number);
  if (it == watched_.end() || --it->second.users > 0) return;
  if (!it->second.dropped) ::inotify_rm_watch(fd_, number);
  watched_.erase(it);
}

void KeyPageWatches::Drain() {
  if (fd_ < 0) return;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, 0);
  if (ready == 0) return;
  if (ready < 0) {  // no answer can be trusted
    for (auto& [number, w] : watched_) w.ended = true;
    return;
  }
  alignas(inotify_event) char events[4096];
  ssize_t n;
  while ((n = ::read(fd_, events, sizeof events)) > 0) {
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_Q_OVERFLOW) {  // events were lost, of any file
        for (auto& [number, w] : watched_) w.ended = true;
        continue;
      }
      auto it = watched_.find(e->wd);
      if (it == watched_.end()) continue;
      ++it->second.changes;
      if (e->mask & IN_IGNORED) it->second.ended = it->second.dropped = true;  // by the kernel
    }
  }
}

const KeyPageWatches::Watched* KeyPageWatches::Find(int number, std::uint64_t serial) const {
  auto it = watched_.find(number);
  return it != watched_.end() && it->second.serial == serial ? &it->second : nullptr;
}

}  // namespace morvan::keyed
