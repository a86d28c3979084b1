#pragma once
// Program-wide field request of FieldEntry and the choice prompt variables of
// AskChoice. The caller sets them before each call and reads the results.

#include <string>

namespace morvan {

struct FieldRequest {
  int mode = 0;             // 1 edit, 2 display, 3 blank
  int column = 0, row = 0;  // screen position of the first character (1-based)
  int type = 1;             // 1-7
  int width = 0;            // window length on screen
  int max_length = 0;       // longest value; 0 = width; reset to 0 after every call
  int decimals = 0;         // type 4: digits after the point
  std::string default_value;
  std::string pad_format;  // "1" + pad character: pad the answer to the width
  int list_flag = 0;       // in: 1 = the list keys may end the entry; out: 2 when one did
  int list_allowed = 0;    // in: 1 = the alternative list keys may end the entry
  int list_request = 0;    // out: 1 when one did
  std::string answer;
  int escape = 0;            // out: 1 = left with an escape key; answer = default
  std::string last_key;      // key that ended the entry (extended: its second character)
  double numeric_value = 0;  // type 4 result
  double date_value = 0;     // type 5: day number, 0 = no date
};

struct ChoiceRequest {
  std::string question;
  std::string letters;     // default letter followed by the allowed letters
  int escape_allowed = 0;  // in: 1 = Esc may leave; out: 0 after a valid answer
  // The answer is FieldRequest::answer.
};

}  // namespace morvan
