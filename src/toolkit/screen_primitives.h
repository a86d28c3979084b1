#pragma once
// Screen primitives and the message store: direct writes into video memory,
// the two screen save slots, line boxes with merging, and the DOS directory
// services. Every access is clipped to the 80 x 25 screen.

#include <string>
#include <vector>

namespace morvan {

struct Context;

// Sets the attribute of every cell of the rectangle (0-based, inclusive).
void FillAttributes(Context& ctx, int top, int left, int bottom, int right, int attribute);
// Writes text from the cursor cell onwards, stopping at the first NUL or the
// last cell of the screen; the cursor does not move.
void WriteVideoString(Context& ctx, int attribute, const std::string& text);
// Slots 1 and 2; any other slot is ignored.
void SaveScreen(Context& ctx, int slot);
void RestoreScreen(Context& ctx, int slot);

// Message store: blocks 0-11; blocks 10 and 11 hold the hot-key dialogs.
void MessageBlockInfo(int block, int& count, int& bytes);
std::string MessageBlockText(int block);  // the block's bytes, NULs included
std::vector<std::string> MessageBlockLines(int block);

// A frame or a line (1-based), style 1 = double lines, merging with line
// characters already on the screen.
void DrawLineBox(Context& ctx, int top, int left, int bottom, int right, int attribute, int style);

// The first / next plain file matching pattern (path allowed), or "" when none.
std::string DosFindFirst(Context& ctx, const std::string& pattern);
std::string DosFindNext(Context& ctx);
// Current directory without drive letter and leading backslash; drive 1 = A.
std::string DosCurrentDir(Context& ctx, int& drive);

}  // namespace morvan
