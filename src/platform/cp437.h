#pragma once
// Code page 437, the PC's character set, against Unicode. Text is kept as
// code page 437 bytes everywhere inside the programs; only the terminal
// converts, with these tables, to and from UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvan::platform {

// The Unicode code point the PC shows for a byte: the glyphs of 1-31 and 127
// as the screen draws them (not control characters); byte 0 shows as a space.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte for a code point; nothing when code page 437 has no such
// character. U+0000-U+007F map to themselves.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// Appends the UTF-8 form of a code point (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t code_point);

// Code page 437 text as UTF-8, byte by byte through Cp437ToUnicode.
std::string Cp437ToUtf8(std::string_view bytes);

// UTF-8 text as code page 437; characters with no code and malformed
// sequences are dropped.
std::string Utf8ToCp437(std::string_view utf8);

// Decodes one UTF-8 character at the start of text. Returns the number of
// bytes it takes (0 when text is empty or holds only the beginning of a
// character) and sets code_point; a malformed byte takes 1 byte and gives
// U+FFFD.
size_t DecodeUtf8(std::string_view text, char32_t& code_point);

// The length a UTF-8 character has from its first byte: 1-4, or 0 for a byte
// that cannot begin one.
int Utf8Length(uint8_t first_byte);

}  // namespace morvan::platform
