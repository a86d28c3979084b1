#pragma once
// The checks and display forms behind FieldEntry: the numeric check and the
// numeric display format (types 4), and the date check and date texts
// (type 5). Pure functions of their arguments.

#include <string>

namespace morvan {

// The numeric check of a text whose sign has been removed: "" when it is
// acceptable, else the error text (" : Numeric input error- ..."). Width w,
// decimals k; counts below 0 are taken as 0.
std::string NumericInputError(const std::string& unsigned_text, int width, int decimals);
// "Input should be (-)" followed by the largest value the field holds.
std::string NumericInputHint(int width, int decimals);
// The value in the field's display format: width characters, right-aligned,
// k decimals, the sign before the number (sign_before) or trailing.
// A value too large for the field is shown with a leading "%".
std::string NumericDisplay(double value, int width, int decimals, bool sign_before);

// The eight digits of a day number (ddmmyyyy when day_first, else
// mmddyyyy), "" for 0 (no date).
std::string DateDigits(double day_number, bool day_first);
// Digits with slashes after characters 2 and 4 ("" stays "").
std::string DateWithSlashes(const std::string& digits);

struct DateCheck {
  enum Result { kCleared, kTooShort, kInvalid, kValid };
  Result result = kInvalid;
  std::string answer;     // with slashes (kValid, kInvalid); "" when cleared
  double day_number = 0;  // kValid
  bool capped = false;    // the date was later than the last one kept
};
// The date check of a typed text of digits.
DateCheck CheckDate(const std::string& text, bool day_first);
// "Date must be 6 or 8 characters ie. " with the form for the date order.
std::string DateLengthMessage(bool day_first);

inline constexpr double kLastDayNumber = 999999;  // 25 September 2737

}  // namespace morvan
