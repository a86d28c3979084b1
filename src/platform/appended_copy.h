#pragma once
// A file made longer without being touched until the end: a new file in the
// same directory takes the file's bytes and then the bytes added, and takes
// the file's name in one step at Commit. Until then the file is exactly as
// it was, whatever happens to the process; and since the new file has no
// name before the commit (an unnamed file of the file system), a process
// that dies leaves nothing behind either. The bytes added go to the file
// system's cache as they come, so a long text costs no memory of its own.
//
// Only for a plain file of the process's own user with one name, on a file
// system that has unnamed files; Begin says whether the file suits. The
// caller appends in the ordinary way otherwise.

#include <sys/stat.h>
#include <sys/types.h>
#include <memory>
#include <string>
#include <string_view>

namespace morvan::platform {

class AppendedCopy {
 public:
  // The copy of the file at path, or null when it does not suit. where names
  // the operation in run-time errors.
  static std::unique_ptr<AppendedCopy> Begin(const std::string& path, const std::string& where);
  ~AppendedCopy();
  AppendedCopy(const AppendedCopy&) = delete;
  AppendedCopy& operator=(const AppendedCopy&) = delete;

  // Throw RunTimeError (61 disk full, 57 device I/O, ...); the file stays as
  // it was.
  void Append(std::string_view bytes);
  void Commit();

 private:
  AppendedCopy(std::string path, std::string where, int fd, const struct ::stat& original);
  // The bytes added, appended to the file itself in place of a commit (the
  // file was changed meanwhile, or the new file cannot be given a name); a
  // failure cuts the file back to its length.
  void AppendToTheFile();

  std::string path_;
  std::string where_;
  int fd_;
  dev_t device_;
  ino_t inode_;
  off_t copied_;  // the file's length when it was copied
  mode_t mode_;
};

}  // namespace morvan::platform
