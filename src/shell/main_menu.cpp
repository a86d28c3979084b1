/*
 * Draws the menu once, then loops: mark the current entry, read a key, unmark it, act on the key.
 * StartEntry is the one way out of the loop and leaves by exception, either its own or the
 * launcher's; when it returns, the start has failed and the loop goes on. The chosen entry lives
 * in ctx.menu.current, an index into kMenuEntries that stays within 0 to kMenuEntryCount - 1.
 */
#include "shell/main_menu.h"

#include <cctype>

#include "platform/control_flow.h"
#include "shell/exits.h"
#include "shell/program_runner.h"
#include "shell/start_up.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/error_screen.h"
#include "toolkit/file_routines.h"
#include "toolkit/keyboard.h"
#include "toolkit/show_message.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return UpperAscii(a) == UpperAscii(b);
}

void DrawMenu(Context& ctx) {
  NormalColour(ctx);
  ClearScreen(ctx);
  PrintAtPos(ctx, 1, 1, "   Date" + std::string(66, ' ') + "Time");
  PrintAtPos(ctx, 2, 2, ctx.config.session_date);
  PrintAtPos(ctx, 2, 72,
             platform::FormatTimeOfDay(ctx.console.SecondsSinceMidnight()).substr(0, 8));
  // The label brings its own blank at each end, so no blank is added before the dash. A title of
  // 45 characters starts at column (80 - 45) / 2 = 17.
  const std::string title = ctx.session_label + "- " + ctx.config.menu_subtitle + " ";
  HighlightColour(ctx);
  PrintAtPos(ctx, 3, CentreColumn(title), title);
  NormalColour(ctx);
  for (const MenuEntry& e : kMenuEntries) PrintAtPos(ctx, e.row, e.column, e.text);
  BoxStyle(ctx);
  DrawBox(ctx, 6, 5, 16, 75);
  // The divider's ends replace characters of the box's top and bottom edges, so they must be
  // printed after DrawBox.
  PrintAtPos(ctx, 6, 40, "\xCB");
  for (int row = 7; row <= 15; ++row) PrintAtPos(ctx, row, 40, "\xBA");
  PrintAtPos(ctx, 16, 40, "\xCA");
}

// Printing the same padded text in either colour lets one call set the bar and another remove it
// without redrawing the menu.
void DrawBar(Context& ctx, int index, bool current) {
  const MenuEntry& e = kMenuEntries[index];
  if (current)
    ReverseColour(ctx);
  else
    NormalColour(ctx);
  PrintAtPos(ctx, e.row, e.column - 1, PadRight(std::string(" ") + e.text, kBarWidth, ' '));
  NormalColour(ctx);
}

[[noreturn]] void EndSession(Context& ctx) {
  // Both colour pairs are changed before the screen is cleared, so the blanks left behind are 7 on
  // 0 and not the session's colours.
  ctx.colour.foreground = ctx.colour.session_foreground = 7;
  ctx.colour.background = ctx.colour.session_background = 0;
  NormalColour(ctx);
  ClearScreen(ctx);
  ShowCursor(ctx, true);
  // MainMenu deleted this file on entry; writing it here is what leaves it behind for a session
  // that ended.
  WriteChainingFile(ctx);
  ctx.channels.CloseAll();
  ctx.engine.CloseAll();
  throw platform::ProgramEnded{0};
}

void NotFound(Context& ctx) {
  ctx.message.timed = 1;
  ShowMessageLines(ctx, "", "Selection not found on current MORVAN disk");
}

// Starts the entry; returns only when its program could not be started.
void StartEntry(Context& ctx, int index) {
  const MenuEntry& e = kMenuEntries[index];
  // End Session and the running program are settled before the launcher is asked, so neither
  // depends on a program file being found.
  if (SameName(e.program, "SYSTEM")) EndSession(ctx);
  if (SameName(e.program, ctx.program_name)) throw RestartProgram{};
  // The file found is the file started: no shell, no search path.
  std::optional<std::string> path = ctx.platform.launcher.Find(e.program);
  if (!path) {
    NotFound(ctx);
    return;
  }
  // MainMenu has already taken the bar off; it is put back so the entry stays marked while its
  // program loads.
  DrawBar(ctx, index, true);
  ctx.message.no_beep = 1;
  ShowMessageLines(ctx, "", "Program loading");
  // Must come before Replace: once the process is replaced, nothing here can bring the message to
  // the screen.
  ctx.console.Present();
  ctx.platform.launcher.Replace(*path);
  // Replace returns only when the program could not be started.
  ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
  // The message rows were cleared directly, so the flag has to be reset to agree with the screen
  // before the next message.
  ctx.message.shown = 0;
  NotFound(ctx);
}

// Keys that are not printable characters: extended keys and control codes.
bool IsCommandKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return true;
  if (key.size() != 1) return false;
  // Without the cast a byte such as 250 could be negative where char is signed, and would pass for
  // a control code.
  unsigned char c = static_cast<unsigned char>(key[0]);
  return c < 32 || c == 127;
}

}  // namespace

void MainMenu(Context& ctx) {
  int ok = 0;
  DeleteFile(ctx, kChainingFile, ok);
  DeleteFile(ctx, "bmf.$$$", ok);
  ctx.menu.entered_flag = 1;
  DrawMenu(ctx);
  int& current = ctx.menu.current;
  current = 0;
  const KeyTable& keys = ctx.keys;
  for (;;) {
    DrawBar(ctx, current, true);
    ShowCursor(ctx, false);
    std::string key = ReadKey(ctx, 2, 72, keys.Entry(KeyRole::kInterrupt),
                              keys.Entry(KeyRole::kCommandProcessor));
    // Removed before the key is acted on, so each branch can change current without remembering
    // the old entry.
    DrawBar(ctx, current, false);

    // The length test keeps extended keys out: Down is a NUL followed by "P", and only a typed
    // letter may choose an entry.
    if (key.size() == 1) {
      char letter = UpperAscii(key)[0];
      bool started = false;
      for (int i = 0; i < kMenuEntryCount && !started; ++i) {
        if (kMenuEntries[i].text[0] == letter) {
          current = i;
          started = true;
        }
      }
      if (started) {
        StartEntry(ctx, current);
        continue;
      }
    }
    // Return and Escape are tested ahead of the printable-key branch, the cursor roles after it,
    // so a typed "P" cannot act as Down.
    if (keys.Matches(KeyRole::kReturn, key)) {
      StartEntry(ctx, current);
    } else if (keys.Matches(KeyRole::kEscape, key)) {
      current = kMenuEntryCount - 1;
      StartEntry(ctx, current);
    } else if (!IsCommandKey(key)) {
      // A printable key that begins no entry changes nothing.
    } else if (keys.Matches(KeyRole::kDown, key)) {
      current = (current + 1) % kMenuEntryCount;
    } else if (keys.Matches(KeyRole::kUp, key)) {
      // Adding the count first keeps the value from going negative: from entry 0, (0 + 11 - 1) %
      // 11 = 10, the last one.
      current = (current + kMenuEntryCount - 1) % kMenuEntryCount;
    } else if (keys.Matches(KeyRole::kHome, key) || keys.Matches(KeyRole::kHome2, key)) {
      current = 0;
    } else if (keys.Matches(KeyRole::kEnd, key) || keys.Matches(KeyRole::kEnd2, key)) {
      current = kMenuEntryCount - 1;
    }
  }
}

}  // namespace morvan
