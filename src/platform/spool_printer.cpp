#include "platform/spool_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"

namespace morvan::platform {

void SpoolPrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  const std::string path = files_.PathForCreate(dos_name_);
  // The spool file is written in place: a symbolic link there (which could
  // lead anywhere) is refused, not followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP) Raise(kPermissionDenied, "printer " + dos_name_);
    Raise(err == ENOSPC || err == EDQUOT || err == EIO ? kDeviceIoError : kDeviceUnavailable,
          "printer " + dos_name_);
  }
  int err = WriteAll(fd, bytes);
  if (::close(fd) != 0 && err == 0 && errno != EINTR) err = errno;
  if (err != 0) Raise(kDeviceIoError, "printer " + dos_name_);
}

}  // namespace morvan::platform
