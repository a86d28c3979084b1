#pragma once
// The keyed-file engine: indexes of fixed-length byte keys kept in SQLite
// database files, reached through TrumEngine, the ten-argument entry point.
// (Placeholder: the engine itself is being built; see docs/keyed-files.md.)

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace morvan::keyed {

class Engine {
 public:
  explicit Engine(platform::FileSystem& fs);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Function 13: closes every channel.
  void CloseAll();

 private:
  platform::FileSystem& fs_;
};

}  // namespace morvan::keyed
