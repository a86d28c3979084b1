#pragma once
// The description of one FieldEntry call and its result, and the question of
// AskChoice. A caller describes the field, calls, and reads what it returns.

#include <string>
#include <utility>

namespace morvan {

enum class FieldMode : int { kEdit = 1, kDisplay = 2, kBlank = 3 };

// The characters a field accepts (key table sets) and how it is checked.
enum class FieldType : int {
  kText = 1,        // the typing characters
  kDigits = 2,      // the digits
  kLetters = 3,     // letters and the space
  kNumber = 4,      // a number with the decimals rule
  kDate = 5,        // a calendar date kept as a day number
  kName = 6,        // capitals and digits; letters typed turned to capitals
  kCapitalText = 7  // the typing characters, letters turned to capitals
};

struct FieldRequest {
  FieldMode mode = FieldMode::kEdit;
  int column = 0, row = 0;  // screen position of the first character (1-based)
  FieldType type = FieldType::kText;
  int width = 0;       // window length on screen
  int max_length = 0;  // longest value; 0 = width
  int decimals = 0;    // numbers: digits after the point
  std::string default_value;
  std::string pad_format;     // "1" + pad character: pad the answer to the width
  bool list_keys = false;     // the list keys may end the entry
  bool list_allowed = false;  // the alternative list keys may end the entry
  double date_value = 0;      // dates: day number shown and edited, 0 = no date
};

// A field at row, column of the given type and width showing value; the
// other settings are left as they are above.
inline FieldRequest MakeFieldRequest(FieldMode mode, int row, int column, FieldType type, int width,
                                     std::string value) {
  FieldRequest f;
  f.mode = mode;
  f.row = row;
  f.column = column;
  f.type = type;
  f.width = width;
  f.default_value = std::move(value);
  return f;
}

// How an edit ended.
enum class FieldEnd {
  kAccepted,     // the answer was accepted
  kEscaped,      // an escape key: the answer is the default
  kListKey,      // one of the list keys (list_keys): the answer as typed
  kListRequest,  // one of the alternative list keys (list_allowed): the default
};

struct FieldResult {
  std::string answer;
  FieldEnd ended = FieldEnd::kAccepted;
  std::string last_key;      // the key that ended the entry (extended: its second character)
  double numeric_value = 0;  // numbers
  double date_value = 0;     // dates: day number, 0 = no date

  bool Escaped() const { return ended == FieldEnd::kEscaped; }
  bool ListKey() const { return ended == FieldEnd::kListKey; }
};

struct ChoiceRequest {
  std::string question;
  std::string letters;          // default letter followed by the allowed letters
  bool escape_allowed = false;  // Esc may leave
};

}  // namespace morvan
