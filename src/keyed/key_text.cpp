/*
 * Turns key bytes into printable text or plain hex, and the text back into bytes. The Append
 * functions do the work on the caller's string without clearing it, and FormatKeyText and KeyHex
 * wrap them with a fresh one.
 */
#include "keyed/key_text.h"

namespace morvan::keyed {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FormatKeyText(const std::string& key) {
  std::string out;
  AppendKeyText(key, out);
  return out;
}

void AppendKeyText(std::string_view key, std::string& out) {
  // A key of nothing but NULs finds no position and gives empty text. NULs before the last other
  // byte are kept and come out as \x00.
  size_t end = key.find_last_not_of('\0');
  end = end == std::string_view::npos ? 0 : end + 1;
  for (size_t i = 0; i < end; ++i) {
    auto b = static_cast<unsigned char>(key[i]);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 32 && b <= 126) {
      out.push_back(static_cast<char>(b));
    } else {
      out += "\\x";
      out.push_back(kHexDigits[b >> 4]);
      out.push_back(kHexDigits[b & 15]);
    }
  }
}

bool ParseKeyText(const std::string& text, std::string& key, std::string& error) {
  key.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b == '\\') {
      if (i + 1 < text.size() && text[i + 1] == '\\') {
        key.push_back('\\');
        ++i;
        continue;
      }
      // The length test comes first, so a cut-off \x4 is refused without reading past the end. For
      // \x0a the byte is 0 * 16 + 10 = 10, and i moves by 3 here and 1 in the loop.
      if (i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
          HexValue(text[i + 3]) >= 0) {
        key.push_back(static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3])));
        i += 3;
        continue;
      }
      // Positions count from 1. On refusal key keeps the bytes parsed so far.
      error = "bad escape at position " + std::to_string(i + 1) + " (use \\\\ or \\xHH)";
      return false;
    }
    if (b < 32 || b > 126) {
      error = "byte " + std::to_string(b) + " at position " + std::to_string(i + 1) +
              " must be written \\xHH";
      return false;
    }
    key.push_back(static_cast<char>(b));
  }
  return true;
}

std::string KeyHex(const std::string& key) {
  std::string out;
  AppendKeyHex(key, out);
  return out;
}

void AppendKeyHex(std::string_view key, std::string& out) {
  for (char c : key) {
    auto b = static_cast<unsigned char>(c);
    out.push_back(kHexDigits[b >> 4]);
    out.push_back(kHexDigits[b & 15]);
  }
}

}  // namespace morvan::keyed
