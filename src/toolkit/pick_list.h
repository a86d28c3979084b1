#pragma once
// Pick lists: framed list windows from which the user takes a name instead of
// typing it. PickList shows items the caller has filled; PickSystem,
// PickScreen, PickReport and PickPlainFile fill it with the files of one kind
// in a directory; PickField pages through the field definitions of an open
// system index without loading them all.
//
// Keys come from the program's key table: 12 escape, 15 accept, 18 up,
// 19 down, 5 and 23 home, 6 and 24 end, 30 page up, 35 page down, and the hot
// keys 48 and 49 for ReadKey. Windows are given by their frame: rows top to
// bottom, columns left to right; the list rows are top + 1 to bottom - 1.

#include <string>
#include <vector>

namespace morvan {

struct Context;

// Kinds of PickList:
//   0      screen saved and restored, double frame, help lines
//   1-4    as 0, with a description fetched for the highlighted item:
//          1 system index (.SY header), 2 screen file (.SD first line),
//          3 report definition (.RD record 2), 4 program definition index (.PD header)
//   5      no save, double frame, no help lines, a typed letter selects
//   6      as 5 with help lines
//   7      as 6 without frame; channel (in) is the item to highlight first
inline constexpr int kMaxPickItems = 257;

// items[0] is item 1; the first empty item ends the list. selection receives
// the chosen item unchanged, or stays as it was when the user escaped. count
// is the number of items; for kinds above 4 it receives the chosen item
// number. Descriptions (kinds 1-4) are fetched from directory + name +
// extension and appended to the item from character 11 on; channel is the
// file channel they are read on (for kind 7 the first item to highlight,
// set to 0).
void PickList(Context& ctx, int top, int left, int bottom, int right, std::string& selection,
              std::vector<std::string>& items, int& count, const std::string& directory,
              int& channel, int kind);

// The files of directory + pattern (at most 257) in a list; selection
// receives the chosen name without extension, or empty when the user
// escaped or no file matched (then nothing is shown). Only files whose name
// is a safe name that fits the list are offered: A-Z/0-9 names of up to 8
// characters for systems and screens, up to 10 characters for reports, up to
// 8 for plain files. channel is a free file channel for the descriptions.
void PickSystem(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel);
void PickScreen(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel);
// Lists the .RL layouts (pattern "*.RL"); descriptions come from the .RD file
// of the same name.
void PickReport(Context& ctx, int top, int left, int bottom, int right,
                const std::string& directory, const std::string& pattern, std::string& selection,
                int channel);
void PickPlainFile(Context& ctx, int top, int left, int bottom, int right,
                   const std::string& directory, const std::string& pattern,
                   std::string& selection);

// Pages through the field definitions of the system index open on keyed
// channel, starting at the first one not below field + database. On accept
// field and database receive the chosen names; both are empty when the user
// escaped or no definition was found (then nothing is shown).
void PickField(Context& ctx, int top, int left, int bottom, int right, std::string& field,
               std::string& database, int channel);

}  // namespace morvan
