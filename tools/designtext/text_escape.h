#pragma once
// The character form of bytes in the text forms. Text inside the suite is
// code page 437; a text form is UTF-8, every byte shown as the Unicode
// character the PC shows for it, except the bytes without a printable form
// (0-31 and 127), which are written \xHH. A backslash is written \\ and,
// inside double quotes, a double quote \". Every byte therefore survives a
// round trip.

#include <string>
#include <string_view>

namespace morvan::designtext {

// bytes as the inside of a quoted value (without the quotes).
std::string EscapeQuoted(std::string_view bytes);
void AppendEscapedQuoted(std::string& out, std::string_view bytes);
// bytes as the rest of a verbatim line (after its "|"): double quotes stay as
// they are, and a trailing blank is written \x20 so that an editor that trims
// trailing blanks cannot change the line.
std::string EscapeVerbatim(std::string_view bytes);
// A value written bare when it can be (not empty; no blank, quote, backslash,
// '=', '|' or '#' at the start, nothing needing an escape), else quoted.
std::string BareOrQuoted(std::string_view bytes);
void AppendBareOrQuoted(std::string& out, std::string_view bytes);

// Decodes escaped UTF-8 text into bytes. False, with the reason in error,
// for a malformed escape, a control character, malformed UTF-8 or a
// character that code page 437 does not have.
bool Unescape(std::string_view text, std::string& bytes, std::string& error);

}  // namespace morvan::designtext
