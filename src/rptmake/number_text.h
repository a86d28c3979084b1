#pragma once
// Numbers as the generated source and the messages write them.

#include <string>
#include <string_view>

namespace morvan::rptmake {

// A whole number in decimal digits, no blank ("-" in front when negative).
std::string Digits(long n);
// The same preceded by one blank when it is not negative, as a number
// converted to text with room for its sign.
std::string Signed(long n);
// The same two appended to a text.
void AppendDigits(std::string& out, long n);
void AppendSigned(std::string& out, long n);

// Pieces of a line of code, appended one after another to a reused buffer
// (text, a single character, or a number as Digits or Signed give it).
struct DigitsOf {
  long n;
};
struct SignedOf {
  long n;
};
inline void AppendPiece(std::string& out, std::string_view text) {
  out.append(text);
}
inline void AppendPiece(std::string& out, char c) {
  out.push_back(c);
}
inline void AppendPiece(std::string& out, DigitsOf d) {
  AppendDigits(out, d.n);
}
inline void AppendPiece(std::string& out, SignedOf s) {
  AppendSigned(out, s.n);
}
// The pieces added to what the buffer holds; the buffer.
template <typename... Pieces>
std::string_view Append(std::string& buffer, const Pieces&... pieces) {
  (AppendPiece(buffer, pieces), ...);
  return buffer;
}
// The buffer holding just the pieces.
template <typename... Pieces>
std::string_view Compose(std::string& buffer, const Pieces&... pieces) {
  buffer.clear();
  return Append(buffer, pieces...);
}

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
