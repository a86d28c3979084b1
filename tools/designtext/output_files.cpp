/*
 * Resolves names from a text form to paths under a root directory and puts new files there in two
 * steps. Stage finds the path through TargetPath, writes the bytes or builds the index under a
 * temporary name, and notes both names in staged_; Commit then renames the entries in that order.
 * The destructor removes the temporaries still listed. Names should have passed SafeRelativeName
 * first, and Commit belongs after each Stage has returned true, since a failed Stage leaves its
 * entry in staged_.
 */
#include "tools/designtext/output_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "keyed/engine.h"
#include "platform/file_system.h"

namespace morvan::designtext {

namespace {

// Empty parts are kept so that SafeRelativeName can refuse them: "a//b" gives "a", "" and "b". The
// result has at least one part, which TargetPath relies on when it takes the last.
std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// The entry of dir whose name equals part ignoring case, else part.
std::string Spelling(const std::string& dir, const std::string& part) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return part;
  std::string found = part;
  while (dirent* e = ::readdir(d)) {
    // An exact match ends the search at once. Without one, the last entry that differs only in
    // case is used, in whatever order readdir gives them.
    if (std::strcmp(e->d_name, part.c_str()) == 0) {
      found = part;
      break;
    }
    if (::strcasecmp(e->d_name, part.c_str()) == 0) found = e->d_name;
  }
  ::closedir(d);
  return found;
}

// write may take fewer bytes than asked, so the loop goes on from done. An interrupted call is
// tried again; a result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename changes the directory, not the file, so the directory needs its own fsync for the new
// name to last through a crash. A failure here is not reported.
void SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string DirOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool SafeRelativeName(const std::string& name, std::string& problem) {
  if (name.empty()) {
    problem = "an empty file name";
    return false;
  }
  if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':')) {
    problem = "file name '" + name + "' is not relative";
    return false;
  }
  for (const auto& part : Parts(name)) {
    if (part.empty() || part == "." || part == "..") {
      problem = "file name '" + name + "' may not contain empty, '.' or '..' parts";
      return false;
    }
    for (char c : part) {
      // Without the cast, bytes from 128 up would be negative where char is signed and would be
      // refused as control characters.
      if (static_cast<unsigned char>(c) < 32) {
        problem = "file name '" + name + "' holds a control character";
        return false;
      }
    }
  }
  return true;
}

bool StagedFiles::TargetPath(const std::string& name, std::string& path, std::string& problem) {
  auto parts = Parts(name);
  std::error_code ec;
  // An error is not reported here; it surfaces when the mkdir below or the mkstemp in Stage fails.
  std::filesystem::create_directories(root_, ec);  // the directory named by --into
  std::string dir = root_;
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string next = dir + "/" + Spelling(dir, parts[i]);
    struct stat st {};
    // lstat looks at the entry itself, where stat would go through a link and hide it from the
    // test below.
    if (::lstat(next.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        problem = next + ": a symbolic link on the way is not followed";
        return false;
      }
      if (!S_ISDIR(st.st_mode)) {
        problem = next + ": not a directory";
        return false;
      }
    } else if (::mkdir(next.c_str(), 0755) != 0) {
      problem = next + ": cannot make the directory: " + std::strerror(errno);
      return false;
    }
    dir = next;
  }
  path = dir + "/" + Spelling(dir, parts.back());
  struct stat st {};
  // Found here, a directory in the way stops the import before anything is replaced; otherwise the
  // rename in Commit would fail partway.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    problem = path + ": is a directory";
    return false;
  }
  return true;
}

bool StagedFiles::Stage(const std::string& name, const FileContent& content, std::string& problem) {
  std::string target;
  if (!TargetPath(name, target, problem)) return false;
  // The temporary lies in the target's own directory, so the rename stays within one file system
  // and replaces the target in one step. mkstemp fills in the X's, hence the writable buffer.
  std::string tmp = target + ".tmp-XXXXXX";
  std::vector<char> buf(tmp.begin(), tmp.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    problem = target + ": cannot write: " + std::strerror(errno);
    return false;
  }
  tmp = buf.data();
  // Listed before anything is written, so the destructor also removes a file whose writing fails.
  staged_.push_back({tmp, target, content.keyed});
  if (!content.keyed) {
    ::fchmod(fd, 0644);
    // The data is synced before Commit can rename it, so that after a crash the target name does
    // not stand for unwritten contents. mkstemp makes the file private to its owner, hence the
    // fchmod before.
    bool ok = WriteAll(fd, content.bytes) && ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even when writing has failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok) problem = target + ": cannot write: " + std::strerror(errno);
    return ok;
  }
  // A keyed index: a new index under the temporary name.
  ::close(fd);
  ::unlink(tmp.c_str());
  platform::FileSystem fs(DirOf(tmp));
  keyed::Engine engine(fs);
  const int channel = 1;
  const IndexContent& index = content.index;
  int e = engine.Create(channel, BaseOf(tmp), index.key_length, std::string(1, index.duplicates));
  // The first nonzero code skips the remaining steps, while Close runs either way. The keys go in
  // as one batch.
  if (!e) e = engine.BeginBatch(channel);
  std::string key;  // each key in turn, in one string that keeps its room
  for (size_t i = 0; !e && i < index.keys.size(); ++i)
    e = engine.Add(channel, key.assign(index.keys[i].first), index.keys[i].second);
  if (!e) e = engine.CommitBatch(channel);
  engine.Close(channel);
  if (e) {
    problem = target + ": cannot build the index: " + keyed::EngineErrorText(e);
    return false;
  }
  return true;
}

bool StagedFiles::Commit(std::string& problem) {
  for (auto& s : staged_) {
    // A journal beside the old index belongs to it and would damage the new one.
    if (s.keyed) ::unlink((s.target + "-journal").c_str());
    if (::rename(s.temporary.c_str(), s.target.c_str()) != 0) {
      problem = s.target + ": cannot replace: " + std::strerror(errno);
      return false;
    }
    SyncDirectory(DirOf(s.target));
    // An empty temporary marks the entry as done. If a later rename fails, the destructor removes
    // only the files not yet renamed.
    s.temporary.clear();
  }
  staged_.clear();
  return true;
}

StagedFiles::~StagedFiles() {
  for (const auto& s : staged_)
    if (!s.temporary.empty()) {
      ::unlink(s.temporary.c_str());
      ::unlink((s.temporary + "-journal").c_str());
    }
}

}  // namespace morvan::designtext
