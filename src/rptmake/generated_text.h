#pragma once
// The text of the generated lines, each ended by CR LF, as the work file
// takes it. It is kept in blocks that never move once written: a single
// growing text would copy everything written so far each time it grew, and
// would touch twice the memory. Blocks are allocated without being cleared,
// so memory is first touched when a line is written into it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvan::rptmake {

class GeneratedText {
 public:
  GeneratedText() = default;
  GeneratedText(const GeneratedText&) = delete;
  GeneratedText& operator=(const GeneratedText&) = delete;

  // Offered the text so far once it has grown past a size, and then each
  // time its block is full again, when it took the first offer (returned
  // true): the text is emptied and the memory of its last block reused.
  // When the first offer is refused, the text just grows.
  using Overflow = std::function<bool(const std::vector<std::string_view>& pieces)>;
  void OnOverflow(size_t size, Overflow overflow) {
    overflow_size_ = size;
    overflow_ = std::move(overflow);
  }

  // Room for at least n more bytes at the end of the text; Used() then says
  // where the bytes written there end.
  char* Room(size_t n) {
    if (static_cast<size_t>(limit_ - end_) < n) NewBlock(n);
    return end_;
  }
  void Used(char* to) { end_ = to; }

  bool empty() const { return size() == 0; }
  size_t size() const;
  // The text in pieces, in order (views into the blocks).
  std::vector<std::string_view> Pieces() const;
  // All of it in one string, and its lines without their ends (for tests).
  std::string Text() const;
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
  };
  void NewBlock(size_t at_least);
  bool Overflowed();

  std::vector<Block> blocks_;
  std::vector<size_t> filled_;  // bytes used in each block but the last
  char* end_ = nullptr;
  char* limit_ = nullptr;
  size_t overflow_size_ = 0;
  Overflow overflow_;
};

}  // namespace morvan::rptmake
