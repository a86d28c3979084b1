#pragma once
// A line of generated code composed piece by piece: texts, single
// characters and numbers (as Digits and Signed write them) appended to a
// buffer that keeps its room from one line to the next. Literal pieces are
// copied with their length known, so most of a line is composed without a
// call.

#include <charconv>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace morvan::rptmake {

struct DigitsOf {
  long n;
};
struct SignedOf {
  long n;
};

class CodeText {
 public:
  CodeText() = default;
  CodeText(const CodeText&) = delete;
  CodeText& operator=(const CodeText&) = delete;

  std::string_view view() const { return {data_.get(), size_}; }
  operator std::string_view() const { return view(); }
  size_t size() const { return size_; }
  void clear() { size_ = 0; }

  // Kept inline even in a long function: each is a few instructions.
  [[gnu::always_inline]] void Add(std::string_view text) {
    if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  template <size_t N>
  [[gnu::always_inline]] void Add(const char (&literal)[N]) {
    std::memcpy(Room(N - 1), literal, N - 1);
    size_ += N - 1;
  }
  [[gnu::always_inline]] void Add(char c) {
    *Room(1) = c;
    ++size_;
  }
  void Add(DigitsOf d) {
    char* const p = Room(kMostDigits);
    size_ += static_cast<size_t>(std::to_chars(p, p + kMostDigits, d.n).ptr - p);
  }
  void Add(SignedOf s) {
    if (s.n >= 0) Add(' ');
    Add(DigitsOf{s.n});
  }

 private:
  static constexpr size_t kMostDigits = 20;  // a long with its sign
  [[gnu::always_inline]] char* Room(size_t n) {
    if (capacity_ - size_ < n) Grow(n);
    return data_.get() + size_;
  }
  [[gnu::noinline]] void Grow(size_t n) {
    size_t capacity = capacity_ == 0 ? 256 : capacity_ * 2;
    while (capacity - size_ < n) capacity *= 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

// The pieces added to what the text holds; the whole text.
template <typename... Pieces>
std::string_view Append(CodeText& text, const Pieces&... pieces) {
  (text.Add(pieces), ...);
  return text;
}
// The text holding just the pieces.
template <typename... Pieces>
std::string_view Compose(CodeText& text, const Pieces&... pieces) {
  text.clear();
  return Append(text, pieces...);
}

}  // namespace morvan::rptmake
