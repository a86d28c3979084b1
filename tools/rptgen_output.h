#pragma once
// rptgen's standard output: the assembled program in large blocks, one
// write each (a program can hold hundreds of thousands of lines). A large
// program is written by a thread of its own while the next block fills, so
// that the writes cost the assembly no time.

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <string_view>
#include <thread>

namespace morvan::tools {

class OutputBlocks {
 public:
  enum class Writer { kHere, kBeside };
  OutputBlocks(std::ostream& out, Writer writer);
  ~OutputBlocks() { Finish(); }
  OutputBlocks(const OutputBlocks&) = delete;
  OutputBlocks& operator=(const OutputBlocks&) = delete;

  void Put(std::string_view bytes);
  // A line and its line end; the common case copied in place.
  void Line(std::string_view text) {
    if (used_ + text.size() >= block_size_) {
      Put(text);
      Put("\n");
      return;
    }
    std::memcpy(filling_ + used_, text.data(), text.size());
    used_ += text.size();
    filling_[used_++] = '\n';
  }
  // Everything written (the thread beside ended); false when a write failed.
  bool Finish();

 private:
  void HandOver();  // the block filled goes to be written
  void WriteBeside();

  std::ostream& out_;
  bool beside_;
  const size_t block_size_;
  std::unique_ptr<char[]> room_;  // one block, or two for the thread beside
  char* filling_;
  size_t used_ = 0;
  bool finished_ = false;

  // The hand-over to the thread beside: a block to write (null when it has
  // none), and the end of the output.
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* to_write_ = nullptr;
  size_t to_write_size_ = 0;
  bool ended_ = false;
  std::thread writer_;
};

}  // namespace morvan::tools
