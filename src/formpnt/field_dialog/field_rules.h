#pragma once
// The rules of field definitions that do not depend on the dialog: type
// codes, the derived type suffix, the digits of element numbers.

#include <string>

namespace morvan::formpnt {

// AN NA AO NU DA CA MO LG.
bool IsFieldType(const std::string& type);
// "!" for DA; "$" for other non-numeric types; for NU "%" without decimals
// below width 5, "!" below width 7, else "#".
char TypeSuffix(const std::string& type, int width, int decimals);
// Digits of an element number: the smaller of 3 and 10 - the name's length
// (0: the name cannot be an array).
int ElementDigits(const std::string& name);
// As many 9s as digits ("999").
std::string Nines(int digits);
// The largest element number the field file can hold in its byte.
inline constexpr int kLargestElement = 255;
// True when name is base followed by a positive number ("TOTAL12" for "TOTAL").
bool IsNameWithNumber(const std::string& name, const std::string& base);

}  // namespace morvan::formpnt
