#pragma once
// The roles of the 60 TABLE.KYS entries, by entry number. Many keys come in
// pairs (either entry gives the command); the second of a pair carries the
// suffix 2. A few entries serve more than one screen: the list screens read
// up and down (18, 19) as cursor keys while FieldEntry takes them as escape
// and accept, and the statement editor's block keys (46, 47) move FieldEntry's
// cursor ten places on.

namespace morvan {

enum class KeyRole : int {
  kLeftMarker = 1,   // character shown just left of an input field
  kRightMarker = 2,  // character shown just right of an input field
  kFiller = 3,       // filler for the empty part of an input field
  kStartAgain = 4,   // FieldEntry: edit again from the default
  kHome = 5,
  kEnd = 6,
  kInsertMode = 7,  // FieldEntry: toggle insert mode
  kUnused8 = 8,
  kDeleteToEnd = 9,  // FieldEntry: delete from the cursor to the end
  kDelete = 10,      // may hold NUL ("not defined"); callers then use kDelete2
  kBackspace = 11,
  kEscape = 12,
  kFieldRight = 13,  // FieldEntry: cursor right
  kFieldLeft = 14,   // FieldEntry: cursor left
  kReturn = 15,
  kUnused16 = 16,
  kListKey = 17,  // FieldEntry: ends an entry that allows the list keys
  kUp = 18,
  kDown = 19,
  kRight = 20,
  kLeft = 21,
  kStartAgain2 = 22,
  kHome2 = 23,
  kEnd2 = 24,
  kInsertMode2 = 25,
  kUnused26 = 26,
  kDeleteToEnd2 = 27,
  kDelete2 = 28,
  kBackspace2 = 29,
  kPageUp = 30,
  kFieldRight2 = 31,
  kFieldLeft2 = 32,
  kReturn2 = 33,  // the painter's second Return
  kUnused34 = 34,
  kPageDown = 35,
  kListKey2 = 36,
  kFiveRowsDown = 37,     // painter
  kTenColumnsRight = 38,  // painter
  kTenColumnsLeft = 39,   // painter
  kListRequest = 40,      // FieldEntry: asks for a pick list when allowed
  kListRequest2 = 41,
  kInsert = 42,
  kInsert2 = 43,
  kFirstCharacter = 44,  // FieldEntry: on the first character, counts as moving the cursor
  kFirstCharacter2 = 45,
  kBlockMark = 46,  // compared with the whole key code
  kBlockRead = 47,
  kInterrupt = 48,         // hot key handled inside ReadKey
  kCommandProcessor = 49,  // hot key handled inside ReadKey
  kFiveRowsUp = 50,        // painter
  kTypingCharacters = 51,  // character sets from here to 55
  kDigits = 52,
  kLetters = 53,
  kNumberCharacters = 54,
  kCapitalsAndDigits = 55,
  kAllowedWhenFull = 56,  // keys still allowed once a value has its maximum length
  kRemoveWhenFull = 57,   // those of them that remove the last character
  kUnused58 = 58,
  kColourOptions = 59,  // painter: F4
  kUnused60 = 60,
};

}  // namespace morvan
