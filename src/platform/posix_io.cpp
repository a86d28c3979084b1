/*
 * Stateless wrappers over POSIX calls. Failures come back as return values, false or an errno, and
 * nothing is thrown; SyncDirectoryOf alone drops its result.
 */
#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace morvan::platform {

bool NamesEqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts keep bytes above 127 from reaching toupper as negative values, which is undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

void SyncDirectoryOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  // The slash is kept so that a file in the root gives "/", not an empty name.
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

int MoveIntoPlace(const char* tmp, const std::string& target, bool exchange) {
  if (exchange && ::renameat2(AT_FDCWD, tmp, AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    if (::unlink(tmp) == 0) return 0;
    // Saved first, since the swap back may overwrite errno.
    const int err = errno;
    ::renameat2(AT_FDCWD, tmp, AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    return err;
  }
  // No file under the name yet, or a file system that cannot swap names.
  return ::rename(tmp, target.c_str()) == 0 ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // After a short write the loop goes on: 4 of 10 bytes taken leaves 6 from offset 4.
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace morvan::platform
