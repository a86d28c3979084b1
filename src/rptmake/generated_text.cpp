/*
 * Stores text in a chain of blocks, with end_ and limit_ marking the free part of the last one.
 * Room calls NewBlock when that part is too small, and NewBlock first lets Overflowed hand the
 * text over. Reading goes through Pieces, which size, Text and Lines build on.
 */
#include "rptmake/generated_text.h"

#include <algorithm>

namespace morvan::rptmake {

namespace {
// The first block suits a small report; later ones grow so that a large
// report needs few of them.
constexpr size_t kFirstBlock = 64 * 1024;
constexpr size_t kLargestBlock = 4 * 1024 * 1024;
}  // namespace

bool GeneratedText::Overflowed() {
  if (!overflow_ || blocks_.empty() || size() < overflow_size_) return false;
  if (!overflow_(Pieces())) {
    // A refusal drops the callback, so the text is not offered again.
    overflow_ = nullptr;
    return false;
  }
  overflow_size_ = 0;  // from now on, every time the block is full
  // Taken out before clear(), which frees the other blocks.
  Block last = std::move(blocks_.back());
  blocks_.clear();
  filled_.clear();
  blocks_.push_back(std::move(last));
  end_ = blocks_.back().bytes.get();
  limit_ = end_ + blocks_.back().capacity;
  return true;
}

void GeneratedText::NewBlock(size_t at_least) {
  // Even an emptied block can be too small for a long line; then another is added and this one
  // counts as filled with 0 bytes.
  if (Overflowed() && static_cast<size_t>(limit_ - end_) >= at_least) return;
  if (!blocks_.empty()) filled_.push_back(static_cast<size_t>(end_ - blocks_.back().bytes.get()));
  size_t capacity =
      blocks_.empty() ? kFirstBlock : std::min(blocks_.back().capacity * 2, kLargestBlock);
  // A request of 300000 bytes after a 64 KB block gets 300000, not 128 KB.
  capacity = std::max(capacity, at_least);
  blocks_.push_back({std::unique_ptr<char[]>(new char[capacity]), capacity});
  end_ = blocks_.back().bytes.get();
  limit_ = end_ + capacity;
}

std::vector<std::string_view> GeneratedText::Pieces() const {
  std::vector<std::string_view> pieces;
  for (size_t i = 0; i < blocks_.size(); ++i) {
    const char* start = blocks_[i].bytes.get();
    const size_t n = i < filled_.size() ? filled_[i] : static_cast<size_t>(end_ - start);
    if (n > 0) pieces.emplace_back(start, n);
  }
  return pieces;
}

size_t GeneratedText::size() const {
  size_t n = 0;
  for (std::string_view piece : Pieces()) n += piece.size();
  return n;
}

std::string GeneratedText::Text() const {
  std::string text;
  for (std::string_view piece : Pieces()) text.append(piece);
  return text;
}

std::vector<std::string> GeneratedText::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void GeneratedText::Clear() {
  blocks_.clear();
  filled_.clear();
  // Equal pointers mean no room, so the next write allocates afresh.
  end_ = limit_ = nullptr;
}

}  // namespace morvan::rptmake
