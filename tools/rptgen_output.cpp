#include "tools/rptgen_output.h"

#include <algorithm>
#include <system_error>

namespace morvan::tools {

namespace {
constexpr size_t kBlockHere = size_t{1} << 16;
// Larger blocks beside: each hand-over wakes the thread.
constexpr size_t kBlockBeside = size_t{1} << 17;
}  // namespace

OutputBlocks::OutputBlocks(std::ostream& out, Writer writer)
    : out_(out),
      beside_(writer == Writer::kBeside),
      block_size_(beside_ ? kBlockBeside : kBlockHere),
      room_(std::make_unique<char[]>(beside_ ? 2 * block_size_ : block_size_)),
      filling_(room_.get()) {
  if (!beside_) return;
  try {
    writer_ = std::thread([this] { WriteBeside(); });
  } catch (const std::system_error&) {  // no thread to be had: written here
    beside_ = false;
  }
}

void OutputBlocks::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == block_size_) HandOver();
    const size_t part = std::min(bytes.size(), block_size_ - used_);
    std::memcpy(filling_ + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

void OutputBlocks::HandOver() {
  if (used_ == 0) return;
  if (!beside_) {
    out_.write(filling_, static_cast<std::streamsize>(used_));
    used_ = 0;
    return;
  }
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return to_write_ == nullptr; });  // the other block is free
    to_write_ = filling_;
    to_write_size_ = used_;
  }
  changed_.notify_one();
  filling_ = filling_ == room_.get() ? room_.get() + block_size_ : room_.get();
  used_ = 0;
}

void OutputBlocks::WriteBeside() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return to_write_ != nullptr || ended_; });
    if (to_write_ == nullptr) return;
    const char* block = to_write_;
    const size_t size = to_write_size_;
    lock.unlock();
    out_.write(block, static_cast<std::streamsize>(size));
    lock.lock();
    to_write_ = nullptr;
    changed_.notify_one();
  }
}

bool OutputBlocks::Finish() {
  if (!finished_) {
    finished_ = true;
    HandOver();
    if (beside_) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return to_write_ == nullptr; });
        ended_ = true;
      }
      changed_.notify_one();
      writer_.join();
    }
    out_.flush();
  }
  return static_cast<bool>(out_);
}

}  // namespace morvan::tools
