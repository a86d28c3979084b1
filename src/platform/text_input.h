#pragma once
// Sequential text input as the programs read it, from an open file or from
// bytes already in memory. A line ends at CR LF, LF or CR. An item of a data
// file: spaces, CR and LF skipped first; a quoted item runs to the next
// quote, then to just after the next comma or line end; an unquoted item
// runs to the next comma or line end. A byte 26 ends the text.
//
// A Source gives int Peek() and int Read(), both EOF (-1) at the end.

#include <optional>
#include <string>
#include <string_view>

namespace morvan::platform {

namespace text_input {

inline constexpr int kEnd = -1;

// Reads past a CR, LF or CR LF just read (b).
template <class Source>
void FinishLine(Source& in, int b) {
  if (b == '\r' && in.Peek() == '\n') in.Read();
}

// No value at the end of the text.
template <class Source>
std::optional<std::string> ReadLine(Source& in) {
  if (in.Peek() == kEnd) return std::nullopt;
  std::string line;
  for (int b; (b = in.Read()) != kEnd;) {
    if (b == '\n' || b == '\r') {
      FinishLine(in, b);
      break;
    }
    line.push_back(static_cast<char>(b));
  }
  return line;
}

// No value when only blanks and line ends are left.
template <class Source>
std::optional<std::string> ReadItem(Source& in) {
  int b;
  while ((b = in.Peek()) == ' ' || b == '\r' || b == '\n') in.Read();
  if (b == kEnd) return std::nullopt;
  std::string item;
  if (b == '"') {
    in.Read();
    while ((b = in.Read()) != kEnd && b != '"') item.push_back(static_cast<char>(b));
    // Skip to just after the next comma or line end.
    while ((b = in.Read()) != kEnd) {
      if (b == ',' || b == '\n' || b == '\r') {
        FinishLine(in, b);
        break;
      }
    }
    return item;
  }
  while ((b = in.Read()) != kEnd) {
    if (b == ',' || b == '\n' || b == '\r') {
      FinishLine(in, b);
      break;
    }
    item.push_back(static_cast<char>(b));
  }
  return item;
}

}  // namespace text_input

// Bytes read as a sequential text file. Line and Item throw RunTimeError 62
// (input past end) at the end, as a file channel does.
class TextInput {
 public:
  explicit TextInput(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() { return Peek() == text_input::kEnd; }
  std::string Line();
  std::string Item();

  int Peek() const {
    return at_ < bytes_.size() && bytes_[at_] != 26 ? static_cast<unsigned char>(bytes_[at_])
                                                    : text_input::kEnd;
  }
  int Read() {
    const int b = Peek();
    if (b != text_input::kEnd) ++at_;
    return b;
  }

 private:
  // Where the next CR, LF and byte 26 are, at or after at_ (npos: not yet
  // searched).
  size_t NextOf(int which, char c);

  std::string_view bytes_;
  size_t at_ = 0;
  size_t next_[3] = {std::string_view::npos, std::string_view::npos, std::string_view::npos};
};

}  // namespace morvan::platform
