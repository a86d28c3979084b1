#pragma once
// The 4-byte single-precision real in Microsoft Binary Format, as the
// program definition keys store it: three mantissa bytes, low byte first,
// the sign in the top bit of the third byte, then the exponent byte (bias
// 128 for a mantissa read as 0.1xxx in binary; exponent 0 means zero).

#include <string>
#include <string_view>

namespace morvan {

// Four bytes to a value; fewer than four bytes give 0.
float MbfSingleToFloat(std::string_view bytes);
// A value to four bytes. Values too small for the format give zero; values
// too large give the largest number of that sign. Non-finite values give 0.
std::string FloatToMbfSingle(float value);

}  // namespace morvan
