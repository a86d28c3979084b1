#pragma once
// Numbers as the generated source and the messages write them.

#include <string>

namespace morvan::rptmake {

// A whole number in decimal digits, no blank ("-" in front when negative).
std::string Digits(long n);
// The same preceded by one blank when it is not negative, as a number
// converted to text with room for its sign.
std::string Signed(long n);
// A single-precision value in its shortest decimal form of up to 7
// significant digits, without leading blank: no decimal point for a whole
// number and no zero before the point below 1 ("8.5", "11", ".5", "-.25").
std::string SingleText(float value);
// A line number as five digits with leading zeros; only the last five digits
// when it has more (negative numbers count as 0).
std::string FiveDigits(long n);
// The same five digits written to out[0..4].
void PutFiveDigits(char* out, long n);

}  // namespace morvan::rptmake
