#pragma once
// A printable text form of keys, for tools and tests: the bytes 32-126 other
// than backslash stand for themselves, "\\" is a backslash and "\xHH" any
// byte. Trailing NUL bytes are left off when formatting and implied when
// parsing.

#include <string>
#include <string_view>

namespace morvan::keyed {

std::string FormatKeyText(const std::string& key);
// The same, added to the end of out.
void AppendKeyText(std::string_view key, std::string& out);
// Parses text into bytes. Other escapes and bytes outside 32-126 are refused:
// false, with the reason in error.
bool ParseKeyText(const std::string& text, std::string& key, std::string& error);
// Two hex digits per byte, upper case.
std::string KeyHex(const std::string& key);
void AppendKeyHex(std::string_view key, std::string& out);

}  // namespace morvan::keyed
