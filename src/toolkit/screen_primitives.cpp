/*
 * Works directly on the video memory in the context: it colours, writes, saves and restores cells
 * and draws boxes whose lines join those already there. It also supplies the texts of the hot-key
 * dialogs and steps through directory searches. Box drawing describes each line character by its
 * four arms, so joining two lines means combining arms and looking up the matching character. The
 * saved screens and the current search live in ctx.screen and last between calls.
 */
#include "toolkit/screen_primitives.h"

#include "toolkit/context.h"

#include <algorithm>
#include <array>

namespace morvan {

using platform::kScreenCols;
using platform::kScreenRows;
using platform::VideoMemory;

// The limits are 0-based while SetAttr counts from 1, hence the + 1. Rows -5 to 40 are clipped to
// 0 to 24 and colour screen rows 1 to 25. A rectangle with its edges reversed colours nothing.
void FillAttributes(Context& ctx, int top, int left, int bottom, int right, int attribute) {
  for (int r = std::max(top, 0); r <= std::min(bottom, kScreenRows - 1); ++r)
    for (int c = std::max(left, 0); c <= std::min(right, kScreenCols - 1); ++c)
      ctx.video.SetAttr(r + 1, c + 1, static_cast<uint8_t>(attribute));
}

void WriteVideoString(Context& ctx, int attribute, const std::string& text) {
  int row = ctx.video.cursor_row, col = ctx.video.cursor_col;
  if (!VideoMemory::OnScreen(row, col)) return;
  // The screen is treated as one run of cells, so text passing column 80 goes on in the next row.
  // From row 25, column 75 the index is 1994, which leaves room for six characters before 2000.
  int cell = (row - 1) * kScreenCols + (col - 1);
  for (char ch : text) {
    if (ch == '\0' || cell >= kScreenRows * kScreenCols) break;
    ctx.video.Put(cell / kScreenCols + 1, cell % kScreenCols + 1, static_cast<uint8_t>(ch),
                  static_cast<uint8_t>(attribute));
    ++cell;
  }
}

// Copies the whole video memory, replacing what the slot held.
void SaveScreen(Context& ctx, int slot) {
  if (slot != 1 && slot != 2) return;
  ctx.screen.slots[static_cast<size_t>(slot - 1)] = ctx.video.Bytes();
}

// The slot keeps its copy, so it can be restored again. The cursor position is not set here.
void RestoreScreen(Context& ctx, int slot) {
  if (slot != 1 && slot != 2) return;
  ctx.video.Bytes() = ctx.screen.slots[static_cast<size_t>(slot - 1)];
}

namespace {

// The lists are built on first use and live until the program ends, so returning a reference is
// sound. Other block numbers share one empty list. The empty strings, the closing one of the
// interrupt text included, count as lines.
const std::vector<std::string>& BlockLines(int block) {
  static const std::vector<std::string> empty;
  static const std::vector<std::string> interrupt = {
      "YOU HAVE PRESSED THE INTERRUPT KEY!!!",
      "",
      "DO YOU REALLY WISH TO INTERRUPT THIS PROGRAM?",
      "a) IF YOU DO, PRESS THE INTERRUPT KEY AGAIN AND THE PROGRAM WILL",
      "   CLOSE ALL FILES AND GIVE CONTROL TO THE OPERATING SYSTEM",
      "",
      "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM",
      "",
  };
  static const std::vector<std::string> command = {
      "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!",
      "",
      "DO YOU REALLY WISH TO ENTER SYSTEM COMMANDS?",
      "a) IF YOU DO, PRESS THE EXECUTE KEY AGAIN AND THE PROGRAM WILL",
      "   GIVE UP CONTROL TO THE OPERATING SYSTEM",
      "",
      "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM",
      "",
      "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT' AND PRESS THE RETURN KEY",
  };
  if (block == 10) return interrupt;
  if (block == 11) return command;
  return empty;
}

}  // namespace

void MessageBlockInfo(int block, int& count, int& bytes) {
  const auto& lines = BlockLines(block);
  count = static_cast<int>(lines.size());
  bytes = 0;
  // The extra 1 is the NUL that MessageBlockText puts after each line, so bytes equals the length
  // of that text.
  for (const auto& l : lines) bytes += static_cast<int>(l.size()) + 1;
}

std::string MessageBlockText(int block) {
  std::string out;
  for (const auto& l : BlockLines(block)) {
    out += l;
    out.push_back('\0');
  }
  return out;
}

std::vector<std::string> MessageBlockLines(int block) {
  return BlockLines(block);
}

// Line-drawing characters of code page 437 as arm weights (0 none, 1 single,
// 2 double) up, down, left, right.
namespace {

struct Arms {
  int up, down, left, right;
};

constexpr int kFirstLine = 0xB3, kLastLine = 0xDA;
// Indexed by character code minus 0xB3, so the order must not change: 0xC5 is entry 18. Within an
// entry, up and down never differ in weight when both are present, and the same goes for left and
// right.
constexpr std::array<Arms, kLastLine - kFirstLine + 1> kArms = {{
    {1, 1, 0, 0},  // B3 │
    {1, 1, 1, 0},  // B4 ┤
    {1, 1, 2, 0},  // B5 ╡
    {2, 2, 1, 0},  // B6 ╢
    {0, 2, 1, 0},  // B7 ╖
    {0, 1, 2, 0},  // B8 ╕
    {2, 2, 2, 0},  // B9 ╣
    {2, 2, 0, 0},  // BA ║
    {0, 2, 2, 0},  // BB ╗
    {2, 0, 2, 0},  // BC ╝
    {2, 0, 1, 0},  // BD ╜
    {1, 0, 2, 0},  // BE ╛
    {0, 1, 1, 0},  // BF ┐
    {1, 0, 0, 1},  // C0 └
    {1, 0, 1, 1},  // C1 ┴
    {0, 1, 1, 1},  // C2 ┬
    {1, 1, 0, 1},  // C3 ├
    {0, 0, 1, 1},  // C4 ─
    {1, 1, 1, 1},  // C5 ┼
    {1, 1, 0, 2},  // C6 ╞
    {2, 2, 0, 1},  // C7 ╟
    {2, 0, 0, 2},  // C8 ╚
    {0, 2, 0, 2},  // C9 ╔
    {2, 0, 2, 2},  // CA ╩
    {0, 2, 2, 2},  // CB ╦
    {2, 2, 0, 2},  // CC ╠
    {0, 0, 2, 2},  // CD ═
    {2, 2, 2, 2},  // CE ╬
    {1, 0, 2, 2},  // CF ╧
    {2, 0, 1, 1},  // D0 ╨
    {0, 1, 2, 2},  // D1 ╤
    {0, 2, 1, 1},  // D2 ╥
    {2, 0, 0, 1},  // D3 ╙
    {1, 0, 0, 2},  // D4 ╘
    {0, 1, 0, 2},  // D5 ╒
    {0, 2, 0, 1},  // D6 ╓
    {2, 2, 1, 1},  // D7 ╫
    {1, 1, 2, 2},  // D8 ╪
    {1, 0, 1, 0},  // D9 ┘
    {0, 1, 0, 1},  // DA ┌
}};

bool IsLineChar(uint8_t ch) {
  return ch >= kFirstLine && ch <= kLastLine;
}

uint8_t CharWithArms(const Arms& a) {
  for (size_t i = 0; i < kArms.size(); ++i) {
    const Arms& b = kArms[i];
    if (b.up == a.up && b.down == a.down && b.left == a.left && b.right == a.right)
      return static_cast<uint8_t>(kFirstLine + i);
  }
  // 0 is outside the line characters, so it can stand for no match.
  return 0;
}

// Writes one cell of a line: new_ch is the glyph, arms what it contributes.
void PutLineCell(Context& ctx, int row, int col, uint8_t new_ch, Arms arms, int attribute) {
  if (!VideoMemory::OnScreen(row, col)) return;
  uint8_t old = ctx.video.CharAt(row, col);
  uint8_t attr = static_cast<uint8_t>(attribute);
  // An empty cell takes the full glyph; trimmed arms matter only when joining an existing line.
  if (old == 0 || old == ' ') {
    ctx.video.Put(row, col, new_ch, attr);
    return;
  }
  // Text under the line keeps its character and only takes the new colour.
  if (!IsLineChar(old)) {
    ctx.video.SetAttr(row, col, attr);
    return;
  }
  const Arms& o = kArms[old - kFirstLine];
  bool up = o.up || arms.up, down = o.down || arms.down;
  bool left = o.left || arms.left, right = o.right || arms.right;
  // Each axis can have one weight only, so the heavier one wins. A single vertical {1,1,0,0} over
  // a double horizontal {0,0,2,2} gives {1,1,2,2}, which is 0xD8.
  int vertical = std::max({o.up, o.down, arms.up, arms.down});
  int horizontal = std::max({o.left, o.right, arms.left, arms.right});
  Arms merged{up ? vertical : 0, down ? vertical : 0, left ? horizontal : 0,
              right ? horizontal : 0};
  uint8_t ch = CharWithArms(merged);
  ctx.video.Put(row, col, ch ? ch : new_ch, attr);
}

// The character must lie between 0xB3 and 0xDA. The caller gets a copy and may trim its arms.
Arms ArmsOf(uint8_t ch) {
  return kArms[ch - kFirstLine];
}

}  // namespace

void DrawLineBox(Context& ctx, int top, int left, int bottom, int right, int attribute, int style) {
  // Any style other than 1 draws single lines.
  const bool dbl = style == 1;
  const uint8_t tl = dbl ? 0xC9 : 0xDA, hz = dbl ? 0xCD : 0xC4, tr = dbl ? 0xBB : 0xBF;
  const uint8_t vt = dbl ? 0xBA : 0xB3, br = dbl ? 0xBC : 0xD9, bl = dbl ? 0xC8 : 0xC0;
  if (top == bottom) {
    for (int c = left; c <= right; ++c) {
      Arms a = ArmsOf(hz);
      // The ends of a single line lose their outer arm so that they meet a crossing line without
      // passing through it. Starting on a double vertical, the right arm alone gives 0xC7; with
      // both arms it would be 0xD7. Double lines keep both arms, and so does a line of one cell.
      if (!dbl && left != right) {
        if (c == left) a.left = 0;
        if (c == right) a.right = 0;
      }
      PutLineCell(ctx, top, c, hz, a, attribute);
    }
    return;
  }
  if (left == right) {
    for (int r = top; r <= bottom; ++r) {
      Arms a = ArmsOf(vt);
      // A single cell never gets here, because equal rows are handled above as a horizontal line.
      if (!dbl) {
        if (r == top) a.up = 0;
        if (r == bottom) a.down = 0;
      }
      PutLineCell(ctx, r, left, vt, a, attribute);
    }
    return;
  }
  // Corners are drawn apart from the sides, as each adds just its two arms. A single top left
  // corner on a double horizontal adds down and right, giving {0,1,2,2}, the T-piece 0xD1.
  PutLineCell(ctx, top, left, tl, ArmsOf(tl), attribute);
  for (int c = left + 1; c < right; ++c) PutLineCell(ctx, top, c, hz, ArmsOf(hz), attribute);
  PutLineCell(ctx, top, right, tr, ArmsOf(tr), attribute);
  for (int r = top + 1; r < bottom; ++r) PutLineCell(ctx, r, right, vt, ArmsOf(vt), attribute);
  PutLineCell(ctx, bottom, right, br, ArmsOf(br), attribute);
  for (int c = right - 1; c > left; --c) PutLineCell(ctx, bottom, c, hz, ArmsOf(hz), attribute);
  PutLineCell(ctx, bottom, left, bl, ArmsOf(bl), attribute);
  for (int r = bottom - 1; r > top; --r) PutLineCell(ctx, r, left, vt, ArmsOf(vt), attribute);
}

// The pattern ends at its first NUL, if it has one. The results replace those of the previous
// search, so a second search started inside a DosFindNext loop ends the first.
std::string DosFindFirst(Context& ctx, const std::string& pattern) {
  std::string p = pattern.substr(0, pattern.find('\0'));
  ctx.screen.search_results = ctx.files.Find(p);
  ctx.screen.search_next = 0;
  return DosFindNext(ctx);
}

std::string DosFindNext(Context& ctx) {
  // Once the results are used up, further calls keep returning "" until a new DosFindFirst.
  if (ctx.screen.search_next >= ctx.screen.search_results.size()) return "";
  return ctx.screen.search_results[ctx.screen.search_next++];
}

std::string DosCurrentDir(Context& ctx, int& drive) {
  drive = ctx.files.CurrentDrive();
  return ctx.files.DosCurrentDirectory();
}

}  // namespace morvan
