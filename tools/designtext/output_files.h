#pragma once
// Writing the files of an import all together or not at all: every file is
// first made in full under a temporary name beside its target (a keyed index
// is built there as a new index), and only when all of them are made are
// they renamed over their targets. A symbolic link is never followed: a
// directory on the way that is a link is refused, and a target that is a
// link is replaced by the new file, the file it points to left alone.

#include <string>
#include <vector>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

// Whether name (as a text form gives it) is a safe relative file name:
// '/' or '\' separated, no empty, "." or ".." part, not absolute. Gives the
// reason otherwise.
bool SafeRelativeName(const std::string& name, std::string& problem);

class StagedFiles {
 public:
  explicit StagedFiles(std::string root) : root_(std::move(root)) {}
  ~StagedFiles();  // removes whatever was made and not committed
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Makes the file under its temporary name. False, with the reason, when
  // it cannot be made.
  bool Stage(const std::string& name, const FileContent& content, std::string& problem);
  // Renames every staged file over its target. False, with the reason, when
  // a rename fails (the files renamed before it stay renamed).
  bool Commit(std::string& problem);

 private:
  struct Staged {
    std::string temporary;
    std::string target;
    bool keyed = false;
  };
  // The path on disk for name under the root, directories made as needed;
  // existing parts are matched ignoring case.
  bool TargetPath(const std::string& name, std::string& path, std::string& problem);

  std::string root_;
  std::vector<Staged> staged_;
};

}  // namespace morvan::designtext
