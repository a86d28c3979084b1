#pragma once
// An advisory lock on a whole file, held through an open file description
// (fcntl OFD record locks): it conflicts with every other holder, in this
// process or another, on this machine or on another station of a network
// file system, and the system drops it when its holder closes the file or
// dies. FileSystem::TryLock makes one; the lock lasts as long as the object.

namespace morvan::platform {

enum class LockKind { kShared, kExclusive };

class FileLock {
 public:
  FileLock() = default;
  explicit FileLock(int fd) : fd_(fd) {}
  ~FileLock() { Release(); }
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace morvan::platform
