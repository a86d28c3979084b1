/*
 * Lengthens a file by building its successor in an unnamed temporary file and exchanging the two.
 * Begin checks and copies the file and returns an object that owns the new descriptor; Append
 * carries on where the copy stopped, relying on that descriptor's own offset. Commit compares the
 * file with the device, inode and length noted at the start, then either swaps the names or falls
 * back to AppendToTheFile, which sends only the bytes past that length.
 */
#include "platform/appended_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"

namespace morvan::platform {

namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies length bytes of from (from its offset 0) to the end of to; 0 or
// the errno of the failure.
int CopyBytes(int from, off_t at, off_t length, int to) {
  std::vector<char> buffer(64 * 1024);
  while (length > 0) {
    // The file system copies within itself where it can.
    loff_t in = at;
    // The null output offset makes the kernel write at the target's own position and advance it,
    // while the input position is kept in at.
    const ssize_t n = ::copy_file_range(from, &in, to, nullptr, static_cast<size_t>(length), 0);
    if (n > 0) {
      at += n;
      length -= n;
      continue;
    }
    if (n == 0) return EIO;  // shorter than it was
    if (errno == EINTR) continue;
    // These errors mean the kernel cannot copy between this pair, for instance EBADF for a target
    // opened with O_APPEND, as in AppendToTheFile; the bytes then go through the buffer.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
        errno != EBADF)
      return errno;
    const ssize_t got = ::pread(from, buffer.data(),
                                std::min<size_t>(buffer.size(), static_cast<size_t>(length)), at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0 ? EIO : errno;
    if (const int err = WriteAll(to, std::string_view(buffer.data(), static_cast<size_t>(got))))
      return err;
    at += got;
    length -= got;
  }
  return 0;
}

}  // namespace

std::unique_ptr<AppendedCopy> AppendedCopy::Begin(const std::string& path,
                                                  const std::string& where) {
  struct stat st {};
  // lstat keeps a symbolic link from passing as its target. A second hard link would go on naming
  // the old bytes after the swap, and the new file belongs to this process's user, hence the tests
  // on links and owner.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      st.st_uid != ::geteuid())
    return nullptr;
  const int fd = ::open(DirectoryOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;  // no unnamed files here
  // The object owns fd from here on, so a Raise below closes it and the unnamed file vanishes.
  std::unique_ptr<AppendedCopy> copy(new AppendedCopy(path, where, fd, st));
  const int old = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (old < 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), where);
  const int err = CopyBytes(old, 0, st.st_size, fd);
  ::close(old);
  if (err != 0) Raise(ErrorNumberFromErrno(err, kDeviceIoError), where);
  return copy;
}

AppendedCopy::AppendedCopy(std::string path, std::string where, int fd,
                           const struct ::stat& original)
    : path_(std::move(path)),
      where_(std::move(where)),
      fd_(fd),
      device_(original.st_dev),
      inode_(original.st_ino),
      copied_(original.st_size),
      mode_(original.st_mode & 07777) {}

AppendedCopy::~AppendedCopy() {
  ::close(fd_);
}

void AppendedCopy::Append(std::string_view bytes) {
  if (const int err = WriteAll(fd_, bytes))
    Raise(ErrorNumberFromErrno(err, kDeviceIoError), where_);
}

void AppendedCopy::Commit() {
  struct stat now {};
  const bool unchanged = ::lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ &&
                         now.st_ino == inode_ && now.st_size == copied_ && S_ISREG(now.st_mode) &&
                         now.st_nlink == 1;
  // The new file was opened with mode 0600, so it takes the original's permission bits before it
  // gets a name.
  if (!unchanged || ::fchmod(fd_, mode_) != 0) return AppendToTheFile();
  // A name beside the file, then the two names swapped in one step (a
  // rename over the file would make the file system write the new one out
  // at once), and the old file removed.
  const std::string proc = "/proc/self/fd/" + std::to_string(fd_);
  std::string temporary;
  for (int attempt = 0;; ++attempt) {
    temporary = path_ + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    // Following the /proc link names the open file itself; a name already taken moves on to the
    // next number.
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
      break;
    if (errno != EEXIST || attempt == 100) return AppendToTheFile();
  }
  if (const int err = MoveIntoPlace(temporary.c_str(), path_, /*exchange=*/true)) {
    ::unlink(temporary.c_str());
    Raise(ErrorNumberFromErrno(err, kDeviceIoError), where_);
  }
}

void AppendedCopy::AppendToTheFile() {
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), where_);
  const int file = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (file < 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), where_);
  struct stat st {};
  int err = ::fstat(file, &st) != 0 ? errno : 0;
  // With "old" copied and "+new" added, copied_ is 3 and end is 7, so 4 bytes from offset 3 are
  // sent.
  if (err == 0) err = CopyBytes(fd_, copied_, end - copied_, file);
  if (err != 0) {
    [[maybe_unused]] const int cut = ::ftruncate(file, st.st_size);
  }
  ::close(file);
  if (err != 0) Raise(ErrorNumberFromErrno(err, kDeviceIoError), where_);
}

}  // namespace morvan::platform
