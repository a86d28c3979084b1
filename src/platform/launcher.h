#pragma once
// Starting other programs. Programs are looked up beside the running
// executable by their fixed name, never through a shell or a PATH search.

#include <optional>
#include <string>

namespace morvan::platform {

class Launcher {
 public:
  virtual ~Launcher() = default;
  // The path of the named program beside the running executable, when it
  // exists (the name is matched ignoring case).
  virtual std::optional<std::string> Find(const std::string& program) const = 0;
  // Replaces the running program with the one at path, which must have come
  // from Find. The console is suspended first. Returns only on failure (then
  // the console is resumed and the caller reports the error).
  virtual void Replace(const std::string& path) = 0;
  // Runs the user's command interpreter interactively and waits for it. The
  // console is suspended around it.
  virtual void RunShell() = 0;
};

}  // namespace morvan::platform
