#pragma once
// Library state of the screen primitives: the two save slots and the state
// of the last directory search.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video_memory.h"

namespace morvan {

struct ScreenState {
  std::array<std::array<uint8_t, platform::kVideoBytes>, 2> slots{};
  std::vector<std::string> search_results;  // names of the last DosFindFirst
  size_t search_next = 0;
};

}  // namespace morvan
