#pragma once
// DOS meaning over a POSIX directory tree. Every name a program uses is a DOS
// name: the data-directory prefix, a name and an extension simply
// concatenated, relative to the program's current directory. A backslash is a
// directory separator. Names are case-insensitive: an existing file is found
// whatever case it has on disk, and creating a file whose name exists in
// another case reuses the existing file, so no directory ever ends up with
// two names that differ only in case.
//
// The current directory is a property of the object, never of the process, so
// that tests can run programs side by side in their own directories.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_lock.h"

struct stat;

namespace morvan::platform {

class FileSystem {
 public:
  explicit FileSystem(std::string current_dir);

  const std::string& CurrentDir() const { return current_dir_; }

  // The path on disk of an existing file or directory named by dos_name.
  std::optional<std::string> Resolve(const std::string& dos_name) const;
  // The same, with what stat says of the path found in st.
  std::optional<std::string> Resolve(const std::string& dos_name, struct ::stat& st) const;
  // The path on disk to use for creating dos_name: the existing spelling when
  // the file exists in any case, else the directories resolved and the last
  // part spelt as given.
  std::string PathForCreate(const std::string& dos_name) const;

  bool Exists(const std::string& dos_name) const;  // plain files only
  // An existing file opened for reading (close-on-exec): its descriptor, or
  // -1 with errno ENOENT when nothing has the name in any case, EISDIR for a
  // directory (with plain_only, for anything but a plain file), else the
  // open's own error. size, when given, receives the file's size.
  int OpenExisting(const std::string& dos_name, bool plain_only, long long* size = nullptr) const;
  bool Delete(const std::string& dos_name);
  // Fails when the source is missing or the target exists (as DOS does).
  bool Rename(const std::string& from, const std::string& to);
  // Moves from over to in one step, replacing an existing target (a link of
  // that name is replaced, never followed), and makes the move durable.
  // Fails when the source is missing.
  bool Replace(const std::string& from, const std::string& to);
  // Copies with the file system's own calls (never through a shell); the
  // target is replaced atomically.
  bool Copy(const std::string& from, const std::string& to);
  // Writes the whole file through a temporary file in the same directory,
  // renamed over the target only after a complete write. Throws RunTimeError
  // (61 disk full, 57 device I/O, 70 permission, 76 path not found).
  // kSynced also waits until the bytes are on the disk before the rename, so
  // that the file survives a crash of the machine; kAtomicOnly leaves that to
  // the system (the target is still never torn: either the old bytes or the
  // new ones), for files that only live through one run of the programs;
  // it also spares the write-out that a rename over a file starts on ext4.
  enum class Durability { kSynced, kAtomicOnly };
  void WriteWholeFile(const std::string& dos_name, const std::string& bytes,
                      Durability durability = Durability::kSynced);
  // The whole contents of an existing plain file. Throws RunTimeError (53 not
  // found, 75 not a plain file or not readable, 57 device I/O).
  std::string ReadWholeFile(const std::string& dos_name) const;

  // Locks dos_name without waiting, creating it empty when it is missing
  // (never through a symbolic link); what lock held before is released
  // first. False when another holder's lock conflicts; throws RunTimeError
  // when the file cannot be opened.
  bool TryLock(const std::string& dos_name, LockKind kind, FileLock& lock);

  // Fault injection for tests: called with the operation's name before each
  // step that changes a file (delete, rename, replace, and the write and the
  // move into place of a whole-file write), so that a test can stop the
  // program at any of them.
  using FaultHook = std::function<void(const std::string& step)>;
  void SetFaultHook(FaultHook hook) { fault_hook_ = std::move(hook); }

  // Plain files matching a DOS pattern (path allowed; * and ? in the last
  // part only), in name order, names without path as they are on disk.
  std::vector<std::string> Find(const std::string& dos_pattern) const;

  // DOS drive number (3 = C) and the current directory without drive letter
  // or leading backslash, backslash-separated.
  int CurrentDrive() const { return 3; }
  std::string DosCurrentDirectory() const;

  // Case-insensitive DOS wildcard match of one name part.
  static bool MatchPattern(const std::string& pattern, const std::string& name);

 private:
  // Splits a DOS name into directory parts and the last part.
  std::optional<std::string> ResolveDir(const std::string& dos_dir) const;
  // The path of the name with every part spelt as given.
  std::optional<std::string> ExactPath(const std::string& dos_name) const;
  void Step(const std::string& step) {
    if (fault_hook_) fault_hook_(step);
  }
  std::string current_dir_;
  FaultHook fault_hook_;
};

}  // namespace morvan::platform
