/*
 * Turns the colour settings in ctx.colour into an attribute byte and writes, scrolls and draws in
 * video memory with it. The colour routines choose a text and a paper colour and store them
 * through Apply; PrintAt and ScrollWindow use whatever attribute was stored last, so the colour
 * routine must run before the output it is to affect. DrawBox instead works from the foreground
 * and background settings directly. Rows and columns count from 1.
 */
#include "toolkit/colours.h"

#include <algorithm>

#include "toolkit/context.h"
#include "toolkit/screen_primitives.h"

namespace morvan {

using platform::kScreenCols;
using platform::kScreenRows;

int AttributeOf(int foreground, int background) {
  // Colour numbers from files may be anything: keep each in its own nibble.
  int blink = (foreground & 16) ? 0x80 : 0;
  // Masking the background with 7 keeps its bit 3 out of the blink bit: 7 on 9 gives 0x17, while
  // foreground 31 on 0 gives 0x8F through its own bit 4.
  return blink | ((background & 7) << 4) | (foreground & 15);
}

namespace {
int Dim(int colour) {
  return colour > 7 ? colour - 8 : colour;
}

// The text and paper colours are kept as passed in; only the attribute is masked.
void Apply(Context& ctx, int text, int paper) {
  ctx.colour.text = text;
  ctx.colour.paper = paper;
  ctx.colour.attribute = AttributeOf(text, paper);
}
}  // namespace

void NormalColour(Context& ctx) {
  int b = Dim(ctx.colour.background);
  Apply(ctx, ctx.colour.foreground, b);
  ctx.colour.border = b;
}

// The intense foreground is dimmed because a background has three bits: 14 on 1 becomes 1 on 6.
// The border keeps its earlier value, unlike in NormalColour.
void ReverseColour(Context& ctx) {
  int f = Dim(ctx.colour.foreground);
  Apply(ctx, ctx.colour.background, f);
}

void HighlightColour(Context& ctx) {
  int f = ctx.colour.foreground < 8 ? ctx.colour.foreground + 8 : ctx.colour.foreground;
  Apply(ctx, f, Dim(ctx.colour.background));
}

void SessionColour(Context& ctx) {
  Apply(ctx, ctx.colour.session_foreground, Dim(ctx.colour.session_background));
}

void ScrollWindow(Context& ctx, int top, int left, int bottom, int right, int lines, int up) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenCols);
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  // With lines equal to the height no source row lies inside the window, so every cell is blanked.
  if (lines <= 0 || lines >= height) lines = height;
  auto& v = ctx.video;
  const uint8_t attr = static_cast<uint8_t>(ctx.colour.attribute);
  if (up == 1) {
    // Rows are copied in place, so an upward scroll must run from the top: each source row is read
    // before it is overwritten.
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) {
        int from = r + lines;
        if (from <= bottom)
          v.Put(r, c, v.CharAt(from, c), v.AttrAt(from, c));
        else
          v.Put(r, c, ' ', attr);
      }
  } else {
    // Downward the order is reversed for the same reason; from the top, the first rows would be
    // copied over and over.
    for (int r = bottom; r >= top; --r)
      for (int c = left; c <= right; ++c) {
        int from = r - lines;
        if (from >= top)
          v.Put(r, c, v.CharAt(from, c), v.AttrAt(from, c));
        else
          v.Put(r, c, ' ', attr);
      }
  }
}

bool IsColourDisplay(Context& ctx) {
  return ctx.console.IsColour();
}

void BoxStyle(Context& ctx) {
  ctx.colour.box_style = 1;
}

void DrawBox(Context& ctx, int top, int left, int bottom, int right) {
  int style = ctx.colour.box_style == 1 ? 1 : 0;
  ctx.colour.box_style = 0;
  // Boxes take the background as it stands (background x 16 + foreground), not
  // dimmed as the colour routines do: a background of 8-15 sets the blink bit.
  const int blink = (ctx.colour.background & 8) ? 0x80 : 0;
  DrawLineBox(ctx, top, left, bottom, right,
              blink | AttributeOf(ctx.colour.foreground, ctx.colour.background), style);
}

void PrintAt(Context& ctx, const std::string& text) {
  WriteVideoString(ctx, ctx.colour.attribute, text);
  int row = ctx.video.cursor_row;
  int col = ctx.video.cursor_col + static_cast<int>(text.size());
  // The cursor may come to rest at column 80 but not 81: five characters from column 76 leave it
  // at column 1 of the next row.
  while (col > kScreenCols) {
    ++row;
    col -= kScreenCols;
  }
  if (row > kScreenRows) {
    row = kScreenRows;
    col = 1;
  }
  ctx.video.cursor_row = row;
  ctx.video.cursor_col = col;
}

void Locate(Context& ctx, int row, int col) {
  ctx.video.cursor_row = std::clamp(row, 1, kScreenRows);
  ctx.video.cursor_col = std::clamp(col, 1, kScreenCols);
}

void ShowCursor(Context& ctx, bool visible) {
  ctx.video.cursor_visible = visible;
}

void SetCursorShape(Context& ctx, int start, int end) {
  ctx.video.cursor_shape = platform::CursorShape{start, end};
}

void ClearScreen(Context& ctx) {
  ScrollWindow(ctx, 1, 1, kScreenRows, kScreenCols, 0, 1);
  Locate(ctx, 1, 1);
}

void PrintAtPos(Context& ctx, int row, int col, const std::string& text) {
  Locate(ctx, row, col);
  PrintAt(ctx, text);
}

}  // namespace morvan
