#include "platform/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/run_time_error.h"

namespace morvan::platform {

LineFile::LineFile(const FileSystem& files, const std::string& dos_name, size_t buffer_size)
    : where_("read " + dos_name), buffer_(std::max<size_t>(buffer_size, 2)) {
  auto path = files.Resolve(dos_name);
  if (!path) Raise(kFileNotFound, where_);
  // Checked before the open, which would wait on a FIFO.
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Raise(kPathFileAccessError, where_);
  fd_ = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) Raise(ErrorNumberFromErrno(errno, kPathFileAccessError), where_);
}

LineFile::~LineFile() {
  if (fd_ >= 0) ::close(fd_);
}

void LineFile::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
  std::fill(std::begin(searched_), std::end(searched_), false);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Raise(kDeviceIoError, where_);
    if (n == 0) at_file_end_ = true;
    end_ += static_cast<size_t>(n);
    return;
  }
}

size_t LineFile::NextOf(int which, char c) {
  if (!searched_[which] || next_[which] < begin_) {
    const void* p = std::memchr(buffer_.data() + begin_, c, end_ - begin_);
    next_[which] = p ? static_cast<size_t>(static_cast<const char*>(p) - buffer_.data()) : end_;
    searched_[which] = true;
  }
  return next_[which];
}

std::optional<std::string_view> LineFile::Next() {
  for (;;) {
    if (ended_) return std::nullopt;
    const size_t end = std::min({NextOf(0, '\r'), NextOf(1, '\n'), NextOf(2, '\x1A')});
    // A line is whole once its end is in the buffer, and a CR once the
    // byte after it is (it may be the LF of a CR LF).
    const bool whole = end < end_ && (buffer_[end] != '\r' || end + 1 < end_ || at_file_end_);
    if (!whole && !at_file_end_) {
      Fill();  // moves the bytes: everything is found again
      continue;
    }
    if (end == end_ && begin_ == end_) return std::nullopt;  // nothing left
    const std::string_view line(buffer_.data() + begin_, end - begin_);
    if (end == end_) {
      begin_ = end_;  // the last line, without an end
    } else if (buffer_[end] == '\x1A') {
      ended_ = true;
      if (line.empty()) return std::nullopt;
      begin_ = end;
    } else {
      begin_ = end + 1;
      if (buffer_[end] == '\r' && begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
    }
    return line;
  }
}

}  // namespace morvan::platform
