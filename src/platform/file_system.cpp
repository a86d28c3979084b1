/*
 * Finds files by DOS-style names on a POSIX file system and does the programs' whole-file work on
 * the paths found. Names start from current_dir_ unless they begin with a separator; the given
 * spelling is tried first, then a search part by part that ignores case. Reading goes through
 * OpenExisting, while calls that may create a file take their path from PathForCreate, which
 * reuses a matching entry. Some operations report failure by their return value and others raise
 * an error number, so check which before changing a caller.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"

namespace morvan::platform {

namespace {

// An empty dir leaves the name relative, and a dir ending in a slash gets no second one, so "/"
// and "A" give "/A".
std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Splits at '/' and '\', dropping empty parts; absolute tells a leading separator.
std::vector<std::string> SplitParts(const std::string& name, bool& absolute) {
  std::vector<std::string> parts;
  std::string cur;
  absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

// stat follows symbolic links, so a link to a directory counts as one.
bool IsDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsPlainFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of dir whose name equals part ignoring case; the exact spelling wins.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& part) {
  if (part == "." || part == "..") return part;
  std::string exact = Join(dir.empty() ? "." : dir, part);
  struct stat st;
  // lstat, not stat, so that a dangling link still counts as an entry; PathForCreate relies on
  // this.
  if (::lstat(exact.c_str(), &st) == 0) return part;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (NamesEqualIgnoringCase(n, part)) {
      // Several entries may differ only in case, and readdir promises no order, so the smallest in
      // byte order is taken: DATA before Data.
      if (!found || n < *found) found = n;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

// Turns errno into a number of the error table. The fallback covers codes not listed here, so each
// caller decides how an unexpected failure is reported.
int ErrorNumberFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:  // a symbolic link where a file is written in place is refused
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case EIO:
      return kDeviceIoError;
    case ENAMETOOLONG:
      return kBadFileName;
    case EEXIST:
      return kFileAlreadyExists;
    case EISDIR:
      return kPathFileAccessError;
    default:
      return fallback;
  }
}

FileSystem::FileSystem(std::string current_dir)
    : current_dir_(current_dir.empty() ? std::string(".") : std::move(current_dir)) {}

// Every part must be a directory, so a plain file on the way ends the search. An empty name gives
// current_dir_ itself, if that is a directory.
std::optional<std::string> FileSystem::ResolveDir(const std::string& dos_dir) const {
  bool absolute = false;
  auto parts = SplitParts(dos_dir, absolute);
  std::string path = absolute ? "/" : current_dir_;
  // As spelt first, as Resolve does.
  std::string exact = path;
  for (const auto& p : parts) exact = Join(exact, p);
  if (IsDir(exact)) return exact;
  for (const auto& p : parts) {
    auto e = FindEntry(path, p);
    if (!e) return std::nullopt;
    path = Join(path, *e);
    if (!IsDir(path)) return std::nullopt;
  }
  return path;
}

std::optional<std::string> FileSystem::ExactPath(const std::string& dos_name) const {
  // A NUL inside the name would cut it short at c_str() and reach a different file, so such a name
  // is refused.
  if (dos_name.empty() || dos_name.find('\0') != std::string::npos) return std::nullopt;
  bool absolute = false;
  auto parts = SplitParts(dos_name, absolute);
  if (parts.empty()) return std::nullopt;
  std::string path = absolute ? "/" : current_dir_;
  for (const auto& part : parts) path = Join(path, part);
  return path;
}

// Every part spelt exactly as given is what the search part by part below
// would choose first, so a name that exists as spelt needs one stat; only
// a name that does not is looked for part by part, ignoring case.
std::optional<std::string> FileSystem::Resolve(const std::string& dos_name, struct stat& st) const {
  auto exact = ExactPath(dos_name);
  if (!exact) return std::nullopt;
  if (::stat(exact->c_str(), &st) == 0) return exact;
  bool absolute = false;
  auto parts = SplitParts(dos_name, absolute);
  std::string path = absolute ? "/" : current_dir_;
  // One entry is chosen at each level and the search never goes back. If DATA and Data both exist
  // and the part is data, only DATA is looked into, even when the file lies in Data.
  for (size_t i = 0; i < parts.size(); ++i) {
    auto e = FindEntry(path, parts[i]);
    if (!e) return std::nullopt;
    path = Join(path, *e);
  }
  // The search also finds dangling links, which fail here and count as not existing. On success st
  // describes the file, which saves callers a second stat.
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return path;
}

std::optional<std::string> FileSystem::Resolve(const std::string& dos_name) const {
  struct stat st;
  return Resolve(dos_name, st);
}

int FileSystem::OpenExisting(const std::string& dos_name, bool plain_only, long long* size) const {
  // The name as spelt first, opened without waiting (a pipe or a device
  // under it is left to the way below) and without taking a terminal.
  if (auto exact = ExactPath(dos_name)) {
    const int fd = ::open(exact->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
      struct stat st;
      const bool got = ::fstat(fd, &st) == 0;
      if (got && S_ISREG(st.st_mode)) {
        // O_NONBLOCK changes nothing for a plain file.
        if (size) *size = st.st_size;
        return fd;
      }
      ::close(fd);
      // A directory is final, so no search follows. errno is set after the close, which could
      // otherwise overwrite it.
      if (got && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
      }
    }
  }
  struct stat st;
  auto path = Resolve(dos_name, st);
  if (!path) {
    errno = ENOENT;
    return -1;
  }
  // With plain_only a pipe or device is also reported as EISDIR, which ReadWholeFile raises as
  // kPathFileAccessError.
  if (S_ISDIR(st.st_mode) || (plain_only && !S_ISREG(st.st_mode))) {
    errno = EISDIR;
    return -1;
  }
  // O_NONBLOCK is left out here, so opening a named pipe waits for its writer and later reads
  // block as usual.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && size) *size = ::fstat(fd, &st) == 0 ? st.st_size : 0;
  return fd;
}

// Always gives a path: parts without a matching entry keep their given spelling. With a directory
// DATA on disk, "data\new.txt" becomes DATA/new.txt below current_dir_. Missing directories are
// not created, so opening such a path fails later.
std::string FileSystem::PathForCreate(const std::string& dos_name) const {
  if (auto existing = Resolve(dos_name)) return *existing;
  bool absolute = false;
  auto parts = SplitParts(dos_name, absolute);
  std::string path = absolute ? "/" : current_dir_;
  // The last part too: an entry that does not resolve (a dangling link) is
  // reused, never doubled by a name that differs only in case.
  for (size_t i = 0; i < parts.size(); ++i) {
    auto e = FindEntry(path, parts[i]);
    path = Join(path, e ? *e : parts[i]);
  }
  return path;
}

bool FileSystem::Exists(const std::string& dos_name) const {
  struct stat st;
  return Resolve(dos_name, st) && S_ISREG(st.st_mode);
}

// False means either that no plain file has the name or that unlink failed. For a link to a plain
// file, the link is removed and its target stays.
bool FileSystem::Delete(const std::string& dos_name) {
  struct stat st;
  auto p = Resolve(dos_name, st);
  if (!p || !S_ISREG(st.st_mode)) return false;
  Step("delete " + dos_name);
  return ::unlink(p->c_str()) == 0;
}

bool FileSystem::Rename(const std::string& from, const std::string& to) {
  struct stat st;
  auto src = Resolve(from, st);
  if (!src || !S_ISREG(st.st_mode)) return false;
  // rename would silently overwrite an existing target, so a name that resolves to any other path
  // is refused.
  auto existing = Resolve(to);
  if (existing) {
    // A rename that only changes the case of the name is allowed.
    if (*existing != *src) return false;
  }
  std::string target = PathForCreate(to);
  // PathForCreate has returned the old spelling, which would make the rename do nothing. The
  // target is therefore built from the source's directory and the last part as given, so a.txt can
  // become A.TXT. parts cannot be empty, because the name has just resolved.
  if (existing && *existing == *src) {
    bool abs = false;
    auto parts = SplitParts(to, abs);
    auto slash = src->find_last_of('/');
    target =
        (slash == std::string::npos ? std::string() : src->substr(0, slash + 1)) + parts.back();
  }
  Step("rename " + from);
  return ::rename(src->c_str(), target.c_str()) == 0;
}

// Unlike Rename, this overwrites an existing target. rename swaps the name in one step, so another
// process opening it finds either the old file or the new one.
bool FileSystem::Replace(const std::string& from, const std::string& to) {
  struct stat st;
  auto src = Resolve(from, st);
  if (!src || !S_ISREG(st.st_mode)) return false;
  const std::string target = PathForCreate(to);
  Step("replace " + to);
  if (::rename(src->c_str(), target.c_str()) != 0) return false;
  SyncDirectoryOf(target);
  return true;
}

// False means only that another holder conflicts; other failures are raised. In both cases lock
// ends up empty, since it was released first. The file is created when missing and is not removed
// afterwards.
bool FileSystem::TryLock(const std::string& dos_name, LockKind kind, FileLock& lock) {
  lock.Release();  // a lock held before would conflict with the new one
  const std::string path = PathForCreate(dos_name);
  // An exclusive lock needs a descriptor open for writing and a shared one needs it open for
  // reading, hence O_RDWR for both. A symbolic link as the last part fails with ELOOP.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) Raise(ErrorNumberFromErrno(errno, kPathFileAccessError), "lock " + dos_name);
  // held owns the descriptor from here on, so every early exit below closes it.
  FileLock held(fd);
  // The zeroed fields matter: start 0 and length 0 cover the whole file however far it grows, and
  // OFD locks require l_pid to be 0.
  struct flock fl {};
  fl.l_type = kind == LockKind::kExclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EAGAIN || errno == EACCES) return false;
    Raise(ErrorNumberFromErrno(errno, kPathFileAccessError), "lock " + dos_name);
  }
  lock = std::move(held);
  return true;
}

// The source is read completely before the target is touched, so an unreadable source leaves the
// target as it was.
bool FileSystem::Copy(const std::string& from, const std::string& to) {
  try {
    WriteWholeFile(to, ReadWholeFile(from));
  } catch (const RunTimeError&) {
    return false;
  }
  return true;
}

void FileSystem::WriteWholeFile(const std::string& dos_name, const std::string& bytes,
                                Durability durability) {
  Step("write " + dos_name);
  std::string target = PathForCreate(dos_name);
  // The temporary lies in the target's directory because a rename cannot cross file systems. Find
  // skips names containing ".tmp-", so keep the two in step.
  std::string tmp = target + ".tmp-XXXXXX";
  // mkstemp writes the name it chose over the X's, so it needs a writable buffer ending in NUL.
  std::vector<char> name(tmp.begin(), tmp.end());
  name.push_back('\0');
  // mkstemp gives the file mode 0600, which the fchmod below widens so that other users can read
  // the result.
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    // No directory of that name to put the file in.
    if (errno == ENOENT || errno == ENOTDIR) Raise(kPathNotFound, "write " + dos_name);
    Raise(ErrorNumberFromErrno(errno, kDeviceIoError), "write " + dos_name);
  }
  ::fchmod(fd, 0644);
  int err = WriteAll(fd, bytes);
  if (err == 0 && durability == Durability::kSynced && ::fsync(fd) != 0) err = errno;
  // close may report a write error that was delayed until now. It runs even after a failure, so
  // the descriptor is not leaked, and the first error is the one kept.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) {
    Step("move into place " + dos_name);
    err = MoveIntoPlace(name.data(), target, durability == Durability::kAtomicOnly);
  }
  // The temporary is removed on every failure, whether in writing, syncing, closing or moving.
  if (err != 0) {
    ::unlink(name.data());
    Raise(ErrorNumberFromErrno(err, kDeviceIoError), "write " + dos_name);
  }
}

std::string FileSystem::ReadWholeFile(const std::string& dos_name) const {
  const std::string where = "read " + dos_name;
  long long file_size = 0;
  int fd = OpenExisting(dos_name, /*plain_only=*/true, &file_size);
  if (fd < 0) {
    if (errno == ENOENT) Raise(kFileNotFound, where);
    if (errno == EISDIR) Raise(kPathFileAccessError, where);
    Raise(ErrorNumberFromErrno(errno, kPathFileAccessError), where);
  }
  // Read straight into a string of the file's size (one more byte, to see
  // the end at once), so a large file is held once, not grown by copies.
  size_t size = file_size > 0 ? static_cast<size_t>(file_size) : 0;
  std::string bytes(size + 1, '\0');
  size_t have = 0;
  for (;;) {
    // Reached when the file grew after its size was taken or reported no size. With 200000 bytes
    // read the buffer gains 100000; with 1 byte it gains 65536.
    if (have == bytes.size()) bytes.resize(bytes.size() + std::max<size_t>(65536, have / 2));
    ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      Raise(kDeviceIoError, where);
    }
    // For a file of 100 bytes the first read usually fills 100 of the 101 places, and the second
    // finds the end without enlarging the buffer.
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  bytes.resize(have);
  ::close(fd);
  return bytes;
}

bool FileSystem::MatchPattern(const std::string& pattern, const std::string& name) {
  // DOS style: '*' matches any run, '?' any one character; case ignored.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  auto up = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || up(pattern[p]) == up(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; its place and the current position in the name are kept
      // for a retry.
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes just behind it.
      // For "*AB" on "AAB", B fails against the second A, so the star takes the first A and AB
      // matches the rest.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "NAME.*" also matches a name without extension, as DOS does.
  if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
  return p == pattern.size();
}

// Gives bare names without their directory, for plain files only. Wildcards work in the last part
// alone, and a directory that is missing or cannot be read gives an empty list, not an error.
std::vector<std::string> FileSystem::Find(const std::string& dos_pattern) const {
  std::vector<std::string> out;
  if (dos_pattern.empty() || dos_pattern.find('\0') != std::string::npos) return out;
  auto cut = dos_pattern.find_last_of("/\\");
  // The separator stays on the directory part, so that "\*.TXT" gives "\", which ResolveDir takes
  // as the root.
  std::string dir_part = cut == std::string::npos ? "" : dos_pattern.substr(0, cut + 1);
  std::string name_part = cut == std::string::npos ? dos_pattern : dos_pattern.substr(cut + 1);
  if (name_part.empty()) return out;
  std::optional<std::string> dir =
      dir_part.empty() ? std::optional<std::string>(current_dir_) : ResolveDir(dir_part);
  if (!dir) return out;
  DIR* d = ::opendir(dir->c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (n.find(".tmp-") != std::string::npos) continue;  // our own temporaries
    if (!MatchPattern(name_part, n)) continue;
    if (!IsPlainFile(Join(*dir, n))) continue;
    out.push_back(n);
  }
  ::closedir(d);
  // readdir order is arbitrary, so names are sorted ignoring case, with the exact bytes deciding
  // between names that differ only in case. The result is then the same on each call for the same
  // files.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    std::string ua = a, ub = b;
    for (auto& c : ua) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& c : ub) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ua != ub ? ua < ub : a < b;
  });
  return out;
}

// Gives the path with backslashes and neither a drive nor a leading separator: /home/data becomes
// home\data, and the root an empty string. The result is also empty when current_dir_ is relative
// and getcwd fails.
std::string FileSystem::DosCurrentDirectory() const {
  char buf[4096];
  std::string abs;
  if (current_dir_.size() && current_dir_[0] == '/') {
    abs = current_dir_;
  } else if (::getcwd(buf, sizeof buf)) {
    abs = std::string(buf) + "/" + current_dir_;
  }
  std::string out;
  bool abs_flag = false;
  std::vector<std::string> parts;
  for (auto& p : SplitParts(abs, abs_flag)) {
    if (p == ".") continue;
    // ".." is resolved on the text alone, without following links, and at the root it has no
    // effect.
    if (p == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(p);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back('\\');
    out += parts[i];
  }
  return out;
}

}  // namespace morvan::platform
