/*
 * Ties each menu line's text and place to the program it starts. Order and wording matter to the
 * menu code: the first letter of a text is its key, and Escape picks the last entry.
 */
#pragma once
// The main menu's table of programs.

#include <string>

namespace morvan {

struct MenuEntry {
  const char* text;
  int row;
  int column;
  const char* program;  // "SYSTEM" marks End Session
};

inline constexpr MenuEntry kMenuEntries[] = {
    {"A. System Configuration", 7, 7, "SETUPX"},
    {"B. System-Database-Field Def.", 9, 7, "DICTED"},
    {"C. Screen Definition", 11, 7, "FORMPNT"},
    {"D. Screen Processing", 12, 7, "FRMLOGIC"},
    {"E. Report Definition", 14, 7, "RPTLAY"},
    {"F. Report Processing", 15, 7, "RPTPROC"},
    {"G. Program Definition", 7, 42, "MODSPEC"},
    {"H. Generate/Compile a Program", 8, 42, "MODBUILD"},
    {"I. Create Database Structure", 10, 42, "DBBUILD"},
    {"J. Statement Library", 12, 42, "CODEBANK"},
    {"X. End Session", 14, 42, "SYSTEM"},
};
inline constexpr int kMenuEntryCount = sizeof(kMenuEntries) / sizeof(kMenuEntries[0]);
// Counted from one column before the text: columns 6 to 39 on the left and 41 to 74 on the right,
// which leaves the divider at 40 and the border at 75 untouched.
inline constexpr int kBarWidth = 34;

}  // namespace morvan
