/*
 * Gathers output into 64 KiB blocks, so that a program of many short lines costs few writes.
 */
#include "tools/rptgen_output.h"

#include <algorithm>

namespace morvan::tools {

void OutputBlocks::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    // Flushed only when more bytes arrive; an exactly full block waits for Finish.
    if (used_ == kBlock) Flush();
    const size_t part = std::min(bytes.size(), kBlock - used_);
    std::memcpy(room_.get() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

void OutputBlocks::Flush() {
  if (used_ > 0) out_.write(room_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

bool OutputBlocks::Finish() {
  Flush();
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace morvan::tools
