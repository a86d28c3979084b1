#pragma once
// The roles of the SCREEN.KYS items, by item number. The first three items
// mean different things to different programs, so they carry one name per
// role. Each painter command has a primary item k and an alternative item
// k + 49 (CommandAlternative); either key gives the command.

namespace morvan {

enum class ScreenKey : int {
  // RPTPROC and CODEBANK read only these two.
  kDirectivePrefix = 1,  // precedes the marker line "BEFORE" and the summing form
  kFieldDelimiter = 2,   // encloses field names inside statements
  // Report layout lines (RPTMAKE).
  kSectionMarker = 1,
  kLoopMarker = 2,
  kFieldMarker = 3,
  kDatePlaceholder = 53,
  kTimePlaceholder = 54,
  kPagePlaceholder = 55,
  // Screen definitions (FORMPNT).
  kPageDisplayMarker = 2,  // lines holding it are listed in the print legend
  kFieldStart = 3,         // first character of every field placeholder
  kFieldFill = 4,          // the other characters of a placeholder
  kDecimalPoint = 5,       // inside numeric placeholders
  kDashPlaceholder = 6,    // a further placeholder character, printed as "-"
  kProtected = 44,         // characters that typing and the layout commands never overwrite
  kClearToEndOfScreen = 47,
  kClearToEndOfLine = 48,
  kInverseOn = 49,
  kInverseOff = 50,
  kUnderlineOn = 51,
  kUnderlineOff = 52,
  kDatePicture = 53,        // written by the date key
  kFieldBody = 95,          // characters that only occur inside a field
  kGraphicsCharacter = 97,  // stands for a line-drawing character in printed output
  // The painter's command keys (primary items).
  kClearToEndOfScreenCommand = 7,  // F1
  kClearToEndOfLineCommand = 8,    // F2
  kDatePictureCommand = 9,         // F3
  kInverseOnCommand = 11,          // F5
  kInverseOffCommand = 12,         // F6
  kUnderlineOnCommand = 13,        // F7
  kUnderlineOffCommand = 14,       // F8
  kBoxStartCommand = 15,           // F9
  kBoxEndCommand = 16,             // F10
  kAutoSequenceCommand = 21,
  kCancelFieldCommand = 22,
  kDeleteRowsCommand = 23,
  kSaveExitCommand = 24,
  kDefineFieldCommand = 25,
  kDeleteGraphicsCommand = 26,
  kCommandListCommand = 27,
  kInsertRowsCommand = 29,
  kRepeatFieldCommand = 30,
  kMoveLineLeftCommand = 31,
  kRenumberCommand = 32,
  kPrintCommand = 33,
  kQuitCommand = 34,
  kMoveLineRightCommand = 35,
  kSaveContinueCommand = 36,
  kTabToFieldCommand = 37,
  kRedisplayCommand = 38,
};

// The alternative item of a painter command.
constexpr ScreenKey CommandAlternative(ScreenKey command) {
  return static_cast<ScreenKey>(static_cast<int>(command) + 49);
}

}  // namespace morvan
