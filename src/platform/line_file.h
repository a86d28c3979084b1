#pragma once
// A text file read line by line through one buffer that is reused, so that
// a file of megabytes costs no more memory than the buffer and its longest
// line. Lines end as platform/text_input.h has them: at CR LF, LF or CR, and
// a byte 26 ends the text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace morvan::platform {

class LineFile {
 public:
  // Opens an existing plain file; throws RunTimeError as
  // FileSystem::ReadWholeFile does (53, 75, and 57 when a read fails).
  LineFile(const FileSystem& files, const std::string& dos_name, size_t buffer_size = 64 * 1024);
  ~LineFile();
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;

  // The next line without its end, valid until the next call; none at the
  // end of the text.
  std::optional<std::string_view> Next();

 private:
  // Keeps the unread bytes and reads more behind them.
  void Fill();
  // Where c next is at or after begin_, or end_ (searched once per fill).
  size_t NextOf(int which, char c);

  int fd_ = -1;
  std::string where_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  size_t next_[3] = {};
  bool searched_[3] = {};
  bool at_file_end_ = false;
  bool ended_ = false;  // a byte 26 was met
};

}  // namespace morvan::platform
