/*
 * Reports a run-time error in a framed window over the program's screen and waits for the
 * operator. The screen is saved before anything is drawn, and files and keyed channels are closed
 * before the first wait. The space bar then swaps two saved screens until another key ends the
 * loop. After that the function either returns to its caller or, for the two memory errors, writes
 * the chaining file and throws to end the program. The text helpers supply the wording and the
 * number format.
 */
#include "toolkit/error_screen.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/control_flow.h"
#include "platform/run_time_error.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/screen_primitives.h"

namespace morvan {

// The numbers have gaps, so the table is searched as pairs and not indexed; 1 and 60, for example,
// reach the general text at the end.
std::string ErrorText(int number) {
  static const std::pair<int, const char*> kTexts[] = {
      {2, "Syntax error"},
      {3, "RETURN without GOSUB"},
      {4, "Out of DATA"},
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "Duplicate definition"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {16, "String formula too complex"},
      {19, "No RESUME"},
      {20, "RESUME without error"},
      {24, "Device timeout"},
      {25, "Device fault"},
      {27, "Out of paper"},
      {39, "CASE ELSE expected"},
      {40, "Variable required"},
      {50, "FIELD overflow"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {56, "FIELD statement sctive"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {59, "Bad record length"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {69, "Communication buffer overflow"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {73, "Advanced feature unavailable"},
      {74, "Rename across disks"},
      {75, "Path/File access error"},
      {76, "Path not found"},
  };
  for (const auto& [n, text] : kTexts)
    if (n == number) return text;
  return "Unprintable error";
}

std::string SignedNumberText(double value) {
  // Infinity and NaN are shown as " 0".
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  // Whole numbers avoid %g, which keeps six significant digits: 1234567 would come out as
  // 1.23457e+06. The sign is added separately, so both branches format the absolute value.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
  else
    std::snprintf(buf, sizeof buf, "%g", std::fabs(value));
  return std::string(value < 0 ? "-" : " ") + buf;
}

void WriteChainingFile(Context& ctx) {
  ctx.files.WriteWholeFile(kChainingFile, "MORVAN3\r\n");
}

void RunTimeErrorScreen(Context& ctx, double line_number, int error_number,
                        const std::string& program_name) {
  // Slot 1 keeps the program's own screen for the toggle below, so it must be filled before the
  // window is cleared.
  SaveScreen(ctx, 1);
  NormalColour(ctx);
  // Clears rows 6 to 20, columns 2 to 79, which is just the inside of the frame drawn next.
  ScrollWindow(ctx, 6, 2, 20, 79, 0, 1);
  DrawLineBox(ctx, 5, 1, 21, 80, 7, 1);
  ReverseColour(ctx);
  PrintAtPos(ctx, 7, 3, " A Run-Time Error Has Occurred in MORVAN ");
  NormalColour(ctx);
  PrintAtPos(
      ctx, 9, 3,
      " The error is in line" + SignedNumberText(line_number) + " of program " + program_name);
  PrintAtPos(ctx, 10, 3, " Error Description:");
  PrintAtPos(ctx, 11, 6, ErrorText(error_number));
  PrintAtPos(ctx, 17, 3, " Press SPACE BAR to toggle between this screen and the original screen");
  PrintAtPos(ctx, 18, 3, " Press any other key to terminate MORVAN");
  // Read before the cursor is hidden, so that the state the program had can be put back after the
  // loop.
  bool cursor_visible = ctx.video.cursor_visible;
  ShowCursor(ctx, false);

  ctx.channels.CloseAll();
  ctx.engine.CloseAll();
  // Keys struck before the screen appeared must not dismiss it unread.
  ctx.console.DiscardTypeAhead();

  for (;;) {
    std::string key = ctx.console.TakeKey();
    if (key != " ") break;
    // The error screen goes to slot 2 before slot 1 overwrites it. Whichever key follows, even one
    // other than space, only brings the error screen back; terminating takes a further key.
    SaveScreen(ctx, 2);
    RestoreScreen(ctx, 1);
    ctx.console.TakeKey();
    RestoreScreen(ctx, 2);
  }
  ShowCursor(ctx, cursor_visible);

  if (error_number == platform::kOutOfMemory || error_number == platform::kOutOfStringSpace) {
    try {
      WriteChainingFile(ctx);
    } catch (const std::exception&) {
      // The program ends all the same; there is nothing left to report it on.
    }
    // Leaves the cursor at the start of row 24 before the exception unwinds the program.
    Locate(ctx, 24, 1);
    throw platform::ProgramEnded{1};
  }
}

}  // namespace morvan
