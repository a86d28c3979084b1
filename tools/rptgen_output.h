#pragma once
// rptgen's standard output: the assembled program in large blocks through
// one buffer, one write each (a program can hold hundreds of thousands of
// lines), and whether every write went through.
//
// The writes are made here, between the blocks: a thread beside that wrote
// one block while the next filled was measured slower, not faster.

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace morvan::tools {

class OutputBlocks {
 public:
  explicit OutputBlocks(std::ostream& out) : out_(out), room_(std::make_unique<char[]>(kBlock)) {}
  ~OutputBlocks() { Finish(); }
  OutputBlocks(const OutputBlocks&) = delete;
  OutputBlocks& operator=(const OutputBlocks&) = delete;

  void Put(std::string_view bytes);
  // A line and its line end; the common case copied in place.
  void Line(std::string_view text) {
    if (used_ + text.size() >= kBlock) {
      Put(text);
      Put("\n");
      return;
    }
    std::memcpy(room_.get() + used_, text.data(), text.size());
    used_ += text.size();
    room_[used_++] = '\n';
  }
  // Everything written; false when a write failed.
  bool Finish();

 private:
  static constexpr size_t kBlock = size_t{1} << 16;
  void Flush();

  std::ostream& out_;
  std::unique_ptr<char[]> room_;
  size_t used_ = 0;
};

}  // namespace morvan::tools
