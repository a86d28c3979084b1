#pragma once
// The colour module, DrawBox, PrintAt, and cursor and screen helpers.

#include <string>

namespace morvan {

struct Context;

void NormalColour(Context& ctx);
void ReverseColour(Context& ctx);
void HighlightColour(Context& ctx);
void SessionColour(Context& ctx);
// Scrolls the rectangle (1-based, inclusive) up (up = 1) or down by lines;
// lines = 0 clears it. New lines take the current attribute.
void ScrollWindow(Context& ctx, int top, int left, int bottom, int right, int lines, int up);
bool IsColourDisplay(Context& ctx);
// DrawLineBox in the attribute background x 16 + foreground of the current
// pair, double lines once after BoxStyle is set.
void DrawBox(Context& ctx, int top, int left, int bottom, int right);
void BoxStyle(Context& ctx);
// Text at the cursor in the current attribute; the cursor moves on, wrapping
// rows, and a row beyond 25 becomes row 25 column 1. Never scrolls.
void PrintAt(Context& ctx, const std::string& text);

// The attribute byte for a colour pair (foreground & 15, background & 7).
int AttributeOf(int foreground, int background);

// Cursor and screen (the LOCATE and CLS of the original programs).
void Locate(Context& ctx, int row, int col);
void ShowCursor(Context& ctx, bool visible);
void SetCursorShape(Context& ctx, int start, int end);
// Clears the whole screen in the current attribute; cursor to row 1 column 1.
void ClearScreen(Context& ctx);
// Locate then PrintAt.
void PrintAtPos(Context& ctx, int row, int col, const std::string& text);

}  // namespace morvan
