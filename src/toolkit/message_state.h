#pragma once
// Program-wide message state of ShowMessage, the help lines of FieldEntry.

#include <string>

namespace morvan {

struct MessageState {
  std::string line1;  // shown on row 24 by the next ShowMessage, then emptied
  std::string line2;  // shown on row 25
  std::string help1;  // rows 24 and 25 while a field is edited
  std::string help2;
  int shown = 0;          // bit 0: row 24 carries a message; bit 1: row 25
  double shown_time = 0;  // seconds since midnight when the last message was shown
  int no_beep = 0;        // 1 = next ShowMessage neither beeps nor discards type-ahead
  int timed = 0;          // 1 = next ShowMessage waits the message delay and clears
  int list_allowed = 0;   // cleared by every ShowMessage
};

}  // namespace morvan
