#pragma once
// Text shaping (FUNCTION module). Widths below 0 count as 0.

#include <string>

namespace morvan {

std::string CentreText(const std::string& text, int width);
std::string CutAtChar(const std::string& in, int code);
std::string PadRight(const std::string& in, int width, int code);
std::string PadLeft(const std::string& in, int width, int code);
// Upper case of a-z only (code page 437 letters above 127 stay).
std::string UpperAscii(const std::string& in);
// Leading number of a text read from a file, fractions included; 0 when
// there is none (whole numbers: ParseLeadingInt in designs/file_numbers.h).
double ParseLeadingNumber(const std::string& text);

}  // namespace morvan
