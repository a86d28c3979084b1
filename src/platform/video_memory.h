#pragma once
// The 80 x 25 text screen as the PC's video buffer: 4000 bytes, a character
// byte then an attribute byte per cell, in row order, plus the cursor.
// Rows and columns are 1-based in this interface; every access is clipped to
// the screen (out-of-range cells read as 0 and ignore writes).

#include <array>
#include <cstdint>
#include <string>

namespace morvan::platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kVideoBytes = kScreenRows * kScreenCols * 2;

struct CursorShape {
  int start = 6;  // first scan line
  int end = 7;    // last scan line; end - start >= 3 reads as a block cursor
  bool operator==(const CursorShape&) const = default;
};

class VideoMemory {
 public:
  VideoMemory() { bytes_.fill(0); }

  static bool OnScreen(int row, int col) {
    return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
  }
  static int Offset(int row, int col) { return ((row - 1) * kScreenCols + (col - 1)) * 2; }

  uint8_t CharAt(int row, int col) const {
    return OnScreen(row, col) ? bytes_[Offset(row, col)] : 0;
  }
  uint8_t AttrAt(int row, int col) const {
    return OnScreen(row, col) ? bytes_[Offset(row, col) + 1] : 0;
  }
  void Put(int row, int col, uint8_t ch, uint8_t attr) {
    if (!OnScreen(row, col)) return;
    bytes_[Offset(row, col)] = ch;
    bytes_[Offset(row, col) + 1] = attr;
  }
  void SetChar(int row, int col, uint8_t ch) {
    if (OnScreen(row, col)) bytes_[Offset(row, col)] = ch;
  }
  void SetAttr(int row, int col, uint8_t attr) {
    if (OnScreen(row, col)) bytes_[Offset(row, col) + 1] = attr;
  }

  // Characters of one row (80 bytes, NUL shown as space) - for tests and notices.
  std::string RowText(int row) const {
    std::string s;
    for (int c = 1; c <= kScreenCols; ++c) {
      uint8_t ch = CharAt(row, c);
      s.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
    }
    return s;
  }

  std::array<uint8_t, kVideoBytes>& Bytes() { return bytes_; }
  const std::array<uint8_t, kVideoBytes>& Bytes() const { return bytes_; }

  int cursor_row = 1;
  int cursor_col = 1;
  bool cursor_visible = true;
  CursorShape cursor_shape;

 private:
  std::array<uint8_t, kVideoBytes> bytes_;
};

}  // namespace morvan::platform
