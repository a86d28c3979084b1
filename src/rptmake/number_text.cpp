/*
 * Formats numbers as text; FiveDigits goes through PutFiveDigits, so both treat negative and
 * overlong line numbers alike.
 */
#include "rptmake/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace morvan::rptmake {

std::string Digits(long n) {
  return std::to_string(n);
}

std::string Signed(long n) {
  std::string text(n < 0 ? 0 : 1, ' ');
  text += std::to_string(n);
  return text;
}

std::string SingleText(float value) {
  if (!std::isfinite(value)) return "0";
  // Also catches negative zero, which would otherwise print as "-0".
  if (value == 0.0f) return "0";
  char buf[48];
  // 123456789 becomes "1.234568E+08", so the exponent has to be set aside while the mantissa is
  // trimmed.
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  std::string s = buf;
  // Split off an exponent, tidy the mantissa, then put it back.
  std::string exponent;
  if (auto e = s.find('E'); e != std::string::npos) {
    exponent = s.substr(e);
    s.erase(e);
  }
  // Zeros are cut only when there is a point, since "100" must keep its own.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  if (!exponent.empty()) {
    // "E+08" style: sign and at least two digits.
    char sign = exponent.size() > 1 ? exponent[1] : '+';
    int digits = std::abs(std::atoi(exponent.c_str() + 2));
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", sign, digits);
    s += eb;
  }
  return s;
}

void PutFiveDigits(char* out, long n) {
  // Without this the remainders below would be negative and give characters before '0'.
  if (n < 0) n = 0;
  n %= 100000;
  for (int i = 4; i >= 0; --i, n /= 10) out[i] = static_cast<char>('0' + n % 10);
}

std::string FiveDigits(long n) {
  std::string s(5, '0');
  PutFiveDigits(s.data(), n);
  return s;
}

}  // namespace morvan::rptmake
