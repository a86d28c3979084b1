#pragma once
// A scratch directory for one test, removed afterwards.

#include <string>

namespace morvan::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Writes bytes to a file below the directory (creating directories).
  void Write(const std::string& relative, const std::string& bytes) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
};

// The source tree (for demo/ files).
std::string SourceDir();
// The demo directory's data as demo/build-data.sh makes it from the text
// forms of demo/ (the build's demo_data target): DemoDataDir() + "/DATA/...".
std::string DemoDataDir();

}  // namespace morvan::testing
