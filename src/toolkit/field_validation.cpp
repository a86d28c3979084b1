/*
 * Checks typed numbers and dates and builds the texts in which they are shown. For numbers, the
 * check, the hint and the display share one layout: a place for the sign and, with decimals, one
 * for the point, so width 8 with 2 decimals leaves 4 whole digits. For dates, CheckDate turns
 * digits into a day number and uses DateDigits and DateWithSlashes for the text it hands back.
 */
#include "toolkit/field_validation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "designs/file_numbers.h"
#include "toolkit/day_numbers.h"
#include "toolkit/text_shaping.h"

namespace morvan {

namespace {

// Narrow fields give negative counts, which would turn into huge lengths as size_t; they are taken
// as none.
std::string Nines(int n) {
  return std::string(static_cast<size_t>(std::max(n, 0)), '9');
}

// Digits before the point in the display format (the sign place excluded).
int IntegerPlaces(int width, int decimals) {
  return std::max(decimals > 0 ? width - decimals - 2 : width - 1, 0);
}

}  // namespace

std::string NumericInputError(const std::string& text, int width, int decimals) {
  int k = std::max(decimals, 0);
  int dp = k > 0 ? 1 : 0;
  size_t point = text.find('.');
  // This test comes first because the counts below assume at most one point.
  if (point != std::string::npos && text.find('.', point + 1) != std::string::npos)
    return " : Numeric input error- Extra decimal point";
  int after = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  int before = static_cast<int>(point == std::string::npos ? text.size() : point);
  // Only digits after the point matter, so "1234." passes in a field without decimals.
  if (k == 0 && after > 0) return " : Numeric input error- No decimals allowed";
  if (after > k) return " : Numeric input error- Too many decimals";
  if (before > std::max(width - k - dp - 1, 0))
    return " : Numeric input error- Too many significant digits";
  return "";
}

std::string NumericInputHint(int width, int decimals) {
  int k = std::max(decimals, 0);
  std::string hint = "Input should be (-)";
  if (k > 0) return hint + Nines(width - k - 2) + "." + Nines(k);
  return hint + Nines(width - 1);
}

std::string NumericDisplay(double value, int width, int decimals, bool sign_before) {
  int k = std::max(decimals, 0);
  if (!std::isfinite(value)) value = 0;
  double scaled = std::round(std::fabs(value) * std::pow(10.0, k));
  // A value that rounds to zero loses its sign, so -0.001 with 2 decimals shows no minus.
  bool negative = value < 0 && scaled != 0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", scaled);
  std::string digits = buf;
  // At least one digit must stand before the fraction: 0.5 with 2 decimals gives "50", padded to
  // "050" and split into "0" and ".50".
  if (static_cast<int>(digits.size()) < k + 1)
    digits.insert(0, static_cast<size_t>(k + 1) - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(k));
  std::string fraction;
  if (k > 0) {
    fraction += '.';
    fraction.append(digits, digits.size() - static_cast<size_t>(k));
  }
  if (whole == "0") whole.clear();  // the leading zero is shown only when there is room

  // A leading sign is part of the body and needs the extra place; a trailing one is added after
  // the fraction.
  int places = IntegerPlaces(width, k) + (sign_before ? 1 : 0);
  std::string body = (sign_before && negative ? "-" : "") + whole;
  std::string trailer = sign_before ? "" : (negative ? "-" : " ");
  if (static_cast<int>(body.size()) > places) {
    if (whole.empty()) body += "0";
    return "%" + body + fraction + trailer;
  }
  if (whole.empty() && static_cast<int>(body.size()) < places) body += "0";
  return std::string(static_cast<size_t>(places) - body.size(), ' ') + body + fraction + trailer;
}

std::string DateDigits(double day_number, bool day_first) {
  if (day_number == 0) return "";
  int d, m, y;
  DateFromDayNumber(day_number, d, m, y);
  long long value = day_first ? d * 1000000LL + m * 10000LL + y : m * 1000000LL + d * 10000LL + y;
  // The number drops a leading zero: 1 January 1900 gives 1011900, which is padded back to
  // 01011900.
  std::string text = std::to_string(std::max(value, 0LL));
  return PadLeft(text, std::max<int>(8, static_cast<int>(text.size())), '0');
}

std::string DateWithSlashes(const std::string& digits) {
  if (digits.empty()) return "";
  std::string out = digits.substr(0, 2);
  if (digits.size() > 2) out.append(1, '/').append(digits, 2, 2);
  if (digits.size() > 4) out.append(1, '/').append(digits, 4);
  return out;
}

std::string DateLengthMessage(bool day_first) {
  return std::string("Date must be 6 or 8 characters ie. ") +
         (day_first ? "ddmmyy or ddmmyyyy" : "mmddyy or mmddyyyy");
}

DateCheck CheckDate(const std::string& typed, bool day_first) {
  DateCheck check;
  std::string text = typed;
  // Six digits mean a year in the 1900s: 290200 becomes 29021900.
  if (text.size() == 6) text.insert(4, "19");
  // Zero is tested before the length, so an empty text clears the date and is not reported as too
  // short.
  if (ParseLeadingNumber(text) == 0) {
    check.result = DateCheck::kCleared;
    return check;
  }
  if (text.size() < 8) {
    check.result = DateCheck::kTooShort;
    return check;
  }
  auto parts = [&](int& d, int& m, int& y) {
    int first = static_cast<int>(ParseLeadingInt(text.substr(0, 2)));
    int second = static_cast<int>(ParseLeadingInt(text.substr(2, 2)));
    d = day_first ? first : second;
    m = day_first ? second : first;
    y = static_cast<int>(ParseLeadingInt(text.substr(4)));
  };
  int d, m, y;
  parts(d, m, y);
  // Year, month and day are compared in that order, so 26/09/2737 is the first date to be capped.
  if (std::make_tuple(y, m, d) > std::make_tuple(2737, 9, 25)) {
    text = DateDigits(kLastDayNumber, day_first);
    check.capped = true;
    parts(d, m, y);
  }
  // Set before the validity is known, because the message for an invalid date shows it too.
  check.answer = DateWithSlashes(text);
  double n = DayNumber(d, m, y);
  int d2, m2, y2;
  DateFromDayNumber(n, d2, m2, y2);
  // A date is valid only if its day number converts back to the same day, month and year; 31/04
  // does not.
  if (n > 0 && d2 == d && m2 == m && y2 == y) {
    check.result = DateCheck::kValid;
    check.day_number = n;
  } else {
    check.result = DateCheck::kInvalid;
  }
  return check;
}

}  // namespace morvan
