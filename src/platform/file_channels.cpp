#include "platform/file_channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"
#include "platform/text_input.h"

namespace morvan::platform {

struct FileChannels::Channel {
  std::FILE* f = nullptr;
  FileMode mode = FileMode::kInput;
  int record_length = 0;
  bool ended = false;  // a byte 26 was read
  std::string name;
  ~Channel() {
    if (f) std::fclose(f);
  }
};

namespace {

// A directory opens as a file on POSIX; on DOS it is never one.
void RefuseDirectory(const std::string& path, const std::string& where) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Raise(kPathFileAccessError, where);
}

// A stream on fd; without one the descriptor is closed, errno kept.
std::FILE* StreamOn(int fd, const char* mode) {
  std::FILE* f = ::fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

// A random file is written in place, so it is opened without following a
// symbolic link: a link planted under its name can neither make it write
// to another file nor create one elsewhere (ELOOP, error 70).
std::FILE* OpenRandomForWriting(const std::string& path, bool create) {
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : 0);
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return nullptr;
  return StreamOn(fd, "r+b");
}

// An existing file for reading: 53 when nothing has the name, 75 for a
// directory.
std::FILE* OpenForReading(const FileSystem& fs, const std::string& dos_name,
                          const std::string& where) {
  const int fd = fs.OpenExisting(dos_name, /*plain_only=*/false);
  if (fd < 0) {
    if (errno == ENOENT) Raise(kFileNotFound, where);
    if (errno == EISDIR) Raise(kPathFileAccessError, where);
    return nullptr;
  }
  return StreamOn(fd, "rb");
}

}  // namespace

FileChannels::~FileChannels() {
  CloseAll();
}

FileChannels::Channel& FileChannels::Get(int channel, const char* where) {
  auto it = open_.find(channel);
  if (it == open_.end()) Raise(kBadFileNameOrNumber, where);
  return *it->second;
}

FileMode FileChannels::ModeOf(int channel) const {
  auto it = open_.find(channel);
  return it == open_.end() ? FileMode::kInput : it->second->mode;
}

void FileChannels::Open(int channel, const std::string& dos_name, FileMode mode, int record_length,
                        bool read_only) {
  const std::string where = "open " + dos_name;
  if (open_.count(channel)) Raise(kFileAlreadyOpen, where);
  if (dos_name.empty()) Raise(kBadFileName, where);
  if (mode == FileMode::kRandom && record_length <= 0) Raise(kBadRecordLength, where);
  auto ch = std::make_shared<Channel>();
  ch->mode = mode;
  ch->record_length = record_length;
  ch->name = dos_name;
  errno = 0;
  switch (mode) {
    case FileMode::kInput:
      ch->f = OpenForReading(fs_, dos_name, where);
      break;
    case FileMode::kOutput:
      ch->f = std::fopen(fs_.PathForCreate(dos_name).c_str(), "wbe");
      break;
    case FileMode::kAppend:
      ch->f = std::fopen(fs_.PathForCreate(dos_name).c_str(), "abe");
      break;
    case FileMode::kRandom: {
      if (read_only) {
        ch->f = OpenForReading(fs_, dos_name, where);
        break;
      }
      auto p = fs_.Resolve(dos_name);
      if (p) {
        RefuseDirectory(*p, where);
        ch->f = OpenRandomForWriting(*p, false);
      } else {
        ch->f = OpenRandomForWriting(fs_.PathForCreate(dos_name), true);
      }
      break;
    }
  }
  if (!ch->f) Raise(ErrorNumberFromErrno(errno, kPathFileAccessError), where);
  open_[channel] = std::move(ch);
}

void FileChannels::Close(int channel) {
  auto it = open_.find(channel);
  if (it == open_.end()) return;
  std::FILE* f = it->second->f;
  it->second->f = nullptr;
  open_.erase(it);
  if (f && std::fclose(f) != 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), "close");
}

void FileChannels::CloseAll() {
  while (!open_.empty()) {
    try {
      Close(open_.begin()->first);
    } catch (const RunTimeError&) {
      // Closing everything must go on whatever one file does.
    }
  }
}

// Byte by byte without the stream's lock: the programs have one thread.
int FileChannels::PeekByte(Channel& c) {
  const int b = ReadByte(c);
  if (b != EOF) std::ungetc(b, c.f);
  return b;
}

int FileChannels::ReadByte(Channel& c) {
  if (c.ended) return EOF;
  const int b = getc_unlocked(c.f);
  if (b == 26) {
    c.ended = true;
    return EOF;
  }
  return b;
}

bool FileChannels::AtEnd(int channel) {
  Channel& c = Get(channel, "EOF");
  if (c.mode != FileMode::kInput) Raise(kBadFileMode, "EOF " + c.name);
  return PeekByte(c) == EOF;
}

// The open channel as a text_input source.
struct FileChannels::Reader {
  FileChannels& channels;
  Channel& c;
  int Peek() { return channels.PeekByte(c); }
  int Read() { return channels.ReadByte(c); }
};

std::string FileChannels::LineInput(int channel) {
  Channel& c = Get(channel, "LINE INPUT");
  if (c.mode != FileMode::kInput) Raise(kBadFileMode, "LINE INPUT " + c.name);
  Reader in{*this, c};
  auto line = text_input::ReadLine(in);
  if (!line) Raise(kInputPastEnd, "LINE INPUT " + c.name);
  return *line;
}

std::string FileChannels::InputItem(int channel) {
  Channel& c = Get(channel, "INPUT");
  if (c.mode != FileMode::kInput) Raise(kBadFileMode, "INPUT " + c.name);
  Reader in{*this, c};
  auto item = text_input::ReadItem(in);
  if (!item) Raise(kInputPastEnd, "INPUT " + c.name);
  return *item;
}

void FileChannels::PrintText(int channel, const std::string& text) {
  Channel& c = Get(channel, "PRINT");
  if (c.mode != FileMode::kOutput && c.mode != FileMode::kAppend)
    Raise(kBadFileMode, "PRINT " + c.name);
  errno = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), c.f) != text.size())
    Raise(ErrorNumberFromErrno(errno, kDeviceIoError), "PRINT " + c.name);
  if (std::fflush(c.f) != 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), "PRINT " + c.name);
}

void FileChannels::AppendInOneWrite(int channel, const std::string& text) {
  AppendInOneWrite(channel, std::vector<std::string_view>{text});
}

void FileChannels::AppendInOneWrite(int channel, const std::vector<std::string_view>& pieces) {
  Channel& c = Get(channel, "PRINT");
  if (c.mode != FileMode::kOutput && c.mode != FileMode::kAppend)
    Raise(kBadFileMode, "PRINT " + c.name);
  const std::string where = "PRINT " + c.name;
  if (std::fflush(c.f) != 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), where);
  const int fd = ::fileno(c.f);
  struct stat st;
  if (::fstat(fd, &st) != 0) Raise(ErrorNumberFromErrno(errno, kDeviceIoError), where);
  int err = 0;
  for (size_t i = 0; i < pieces.size() && err == 0; ++i) err = WriteAll(fd, pieces[i]);
  if (err != 0) {
    // Nothing half written stays behind (a file that cannot be cut back is
    // left as the failed write left it).
    [[maybe_unused]] const int cut = ::ftruncate(fd, st.st_size);
    Raise(ErrorNumberFromErrno(err, kDeviceIoError), where);
  }
}

void FileChannels::PrintLine(int channel, const std::string& text) {
  PrintText(channel, text + "\r\n");
}

std::string FileChannels::GetRecord(int channel, long record) {
  Channel& c = Get(channel, "GET");
  if (c.mode != FileMode::kRandom) Raise(kBadFileMode, "GET " + c.name);
  if (record < 1) Raise(kBadRecordNumber, "GET " + c.name);
  std::string rec(static_cast<size_t>(c.record_length), '\0');
  long offset = (record - 1) * c.record_length;
  // Records read one after another need no seek: the stream knows where it
  // is without asking, while every seek costs a system call.
  if (std::ftell(c.f) != offset && std::fseek(c.f, offset, SEEK_SET) != 0) return rec;
  size_t n = std::fread(rec.data(), 1, rec.size(), c.f);
  if (n < rec.size() && std::ferror(c.f)) {
    std::clearerr(c.f);
    Raise(kDeviceIoError, "GET " + c.name);
  }
  std::clearerr(c.f);
  return rec;  // bytes past the end stay NUL
}

void FileChannels::PutRecord(int channel, long record, const std::string& bytes) {
  Channel& c = Get(channel, "PUT");
  if (c.mode != FileMode::kRandom) Raise(kBadFileMode, "PUT " + c.name);
  if (record < 1) Raise(kBadRecordNumber, "PUT " + c.name);
  std::string rec = bytes.substr(0, static_cast<size_t>(c.record_length));
  rec.resize(static_cast<size_t>(c.record_length), '\0');
  long offset = (record - 1) * c.record_length;
  errno = 0;
  if (std::fseek(c.f, offset, SEEK_SET) != 0 ||
      std::fwrite(rec.data(), 1, rec.size(), c.f) != rec.size() || std::fflush(c.f) != 0)
    Raise(ErrorNumberFromErrno(errno, kDeviceIoError), "PUT " + c.name);
}

long FileChannels::RecordCount(int channel) {
  Channel& c = Get(channel, "LOF");
  if (std::fseek(c.f, 0, SEEK_END) != 0) return 0;
  long size = std::ftell(c.f);
  if (c.record_length <= 0) return size;
  return size / c.record_length;
}

}  // namespace morvan::platform
