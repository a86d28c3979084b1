/*
 * Converts between code page 437 bytes and the escaped UTF-8 of the text forms. The quoted and the
 * verbatim form share one rule for a single byte and differ in how they treat double quotes and a
 * blank at the end. Unescape reverses both, so a change to what is escaped has to be matched
 * there. It stops at the first thing it cannot decode and describes it in error.
 */
#include "tools/designtext/text_escape.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace morvan::designtext {

namespace {

void AppendHex(std::string& out, uint8_t byte) {
  // Room for the four characters of an escape such as \x1B and the closing NUL.
  char buf[5];
  std::snprintf(buf, sizeof buf, "\\x%02X", byte);
  out += buf;
}

// The backslash is doubled in both forms, since Unescape takes it as the start of an escape in
// either. Bytes from 128 up become their Unicode character: 0xB2 is written as ▓.
void AppendByte(std::string& out, uint8_t byte, bool quoted) {
  if (byte < 32 || byte == 127) {
    AppendHex(out, byte);
  } else if (byte == '\\') {
    out += "\\\\";
  } else if (byte == '"' && quoted) {
    out += "\\\"";
  } else if (byte < 128) {
    out += static_cast<char>(byte);
  } else {
    platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void AppendEscapedQuoted(std::string& out, std::string_view bytes) {
  size_t plain = 0;  // the bytes before it stand for themselves: added at once
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    // These are the bytes AppendByte would add unchanged when quoted; the two tests have to agree.
    if (b >= 32 && b < 127 && b != '\\' && b != '"') continue;
    out.append(bytes.substr(plain, i - plain));
    AppendByte(out, b, true);
    plain = i + 1;
  }
  out.append(bytes.substr(plain));
}

std::string EscapeQuoted(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  AppendEscapedQuoted(out, bytes);
  return out;
}

std::string EscapeVerbatim(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Only the last blank is escaped, which is enough to protect those before it: "a" with two
    // blanks becomes "a", a blank and \x20.
    if (i + 1 == bytes.size() && bytes[i] == ' ')
      AppendHex(out, ' ');
    else
      AppendByte(out, static_cast<uint8_t>(bytes[i]), false);
  }
  return out;
}

void AppendBareOrQuoted(std::string& out, std::string_view bytes) {
  // A leading '|' would be read as the start of a verbatim value, and '=' anywhere could be taken
  // for the end of a name. An empty value needs the quotes to be seen at all.
  bool bare = !bytes.empty() && bytes[0] != '|' && bytes[0] != '#';
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b <= 32 || b >= 127 || c == '"' || c == '\\' || c == '=') bare = false;
  }
  if (bare) {
    out += bytes;
    return;
  }
  out += '"';
  AppendEscapedQuoted(out, bytes);
  out += '"';
}

std::string BareOrQuoted(std::string_view bytes) {
  std::string out;
  AppendBareOrQuoted(out, bytes);
  return out;
}

bool Unescape(std::string_view text, std::string& bytes, std::string& error) {
  // After a failure bytes holds what was decoded up to that point, so it is of use only when true
  // is returned.
  bytes.clear();
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == '\\') {
      if (i + 1 >= text.size()) {
        error = "a backslash ends the text (write \\\\ for a backslash)";
        return false;
      }
      const char e = text[i + 1];
      if (e == '\\' || e == '"') {
        bytes += e;
        i += 2;
      } else if (e == 'x' || e == 'X') {
        // A digit past the end of the text counts as a bad one, so \x4 at the end is refused and
        // not read beyond.
        const int hi = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        const int lo = i + 3 < text.size() ? HexDigit(text[i + 3]) : -1;
        if (hi < 0 || lo < 0) {
          error = "\\x must be followed by two hexadecimal digits";
          return false;
        }
        bytes += static_cast<char>(hi * 16 + lo);
        i += 4;
      } else {
        error = std::string("unknown escape \\") + e + " (use \\\\, \\\" or \\xHH)";
        return false;
      }
      continue;
    }
    if (c < 32 || c == 127) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "control character %u in the text (write \\x%02X)", c, c);
      error = buf;
      return false;
    }
    if (c < 128) {
      bytes += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t code_point = 0;
    const size_t n = platform::DecodeUtf8(text.substr(i), code_point);
    // U+FFFD is refused as malformed too, even where the text really contains that character.
    if (n == 0 || code_point == 0xFFFD) {
      error = "malformed UTF-8";
      return false;
    }
    const auto byte = platform::UnicodeToCp437(code_point);
    if (!byte) {
      char buf[80];
      std::snprintf(buf, sizeof buf, "character U+%04X has no code page 437 byte",
                    static_cast<unsigned>(code_point));
      error = buf;
      return false;
    }
    bytes += static_cast<char>(*byte);
    i += n;
  }
  return true;
}

}  // namespace morvan::designtext
