#pragma once
// Test helper: a keyed index file filled with the given keys.

#include <string>
#include <vector>

#include "keyed/engine.h"

namespace morvan::testing {

// Creates dos_name as a unique-key index and adds the keys; returns the
// first engine error (0 when all went in).
inline int MakeIndex(keyed::Engine& engine, const std::string& dos_name,
                     const std::vector<std::string>& keys, int key_length = 110) {
  constexpr int kChannel = 250;
  if (int e = engine.Create(kChannel, dos_name, key_length, "U")) return e;
  for (const std::string& key : keys) {
    if (int e = engine.Add(kChannel, key, 1)) {
      engine.Close(kChannel);
      return e;
    }
  }
  return engine.Close(kChannel);
}

}  // namespace morvan::testing
