#pragma once
// Numbers in the text design files (screen files, colour files, the
// renumber work file, configuration and printer texts): a leading number,
// read forgivingly.

#include <string>

namespace morvan {

// Leading whole number of a text read from a file: blanks, an optional
// sign, digits (held below 10^9); 0 when there is none. Never throws.
long ParseLeadingInt(const std::string& text);
// A number item of the painter's text files (the leading number, 0 when
// there is none), kept within 16 bits.
int FileNumber(const std::string& item);

}  // namespace morvan
