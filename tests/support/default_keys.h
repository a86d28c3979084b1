/*
 * Fills a caller's context with a fixed set of key names and key assignments, so that a test can
 * use it without reading a file. SetDefaultKeys writes straight into the context, replacing what
 * those fields and roles held, and builds its longer character sets with the two small helpers.
 * Each role is stored as a string of character codes, in which a NUL is an ordinary character.
 */
#pragma once
// The default key table and key names of demo/TABLE.KYS, set directly into a
// context for tests of modules that do not read configuration files.
// Header-only: it needs toolkit types.

#include <string>

#include "toolkit/context.h"

namespace morvan::testing {

inline std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s.push_back(static_cast<char>(c));
  return s;
}

// Both ends are included. The counter is an int because a char could not count past the top of its
// range.
inline std::string ByteRange(int from, int to) {
  std::string s;
  for (int c = from; c <= to; ++c) s.push_back(static_cast<char>(c));
  return s;
}

inline void SetDefaultKeys(Context& ctx) {
  ctx.key_names.keyboard = "PC KEYBOARD";
  ctx.key_names.cancel_key = "ESC";
  ctx.key_names.control_key = "CTRL";
  ctx.key_names.date_order = "E";
  ctx.key_names.sign_position = "B";
  ctx.key_names.message_time = 3;
  ctx.numeric_sign_before = 1;
  // Plain keys are their code; extended keys their scan character.
  const int kEntries[61] = {0,   '[', ']', 250, 21, 119, 117, 22, 0,  25, 0,  8,  27,
                            4,   19,  13,  0,   12, 72,  80,  77, 75, 14, 71, 79, 82,
                            0,   11,  83,  127, 73, 77,  75,  13, 0,  81, 60, 81, 116,
                            115, 73,  81,  82,  22, 115, 1,   9,  48, 45, 37, 73};
  // Each entry becomes a string of one character: role 1 gets "[" and role 3 the code 250. An
  // entry of 0, as for role 8, gives a string holding one NUL, not an empty string.
  for (int n = 1; n <= 50; ++n)
    ctx.keys.Set(static_cast<KeyRole>(n), std::string(1, static_cast<char>(kEntries[n])));
  // The gaps are deliberate parts of the set: 127, 169-170, 174-178, 219-223, 240, 247, 249 and
  // 254-255 do not count as typing characters.
  ctx.keys.Set(KeyRole::kTypingCharacters, ByteRange(32, 126) + ByteRange(128, 168) +
                                               ByteRange(171, 173) + ByteRange(179, 218) +
                                               ByteRange(224, 239) + ByteRange(241, 246) +
                                               Bytes({248}) + ByteRange(250, 253));
  ctx.keys.Set(KeyRole::kDigits, "0123456789");
  ctx.keys.Set(KeyRole::kLetters, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ");
  ctx.keys.Set(KeyRole::kNumberCharacters, "0123456789.-");
  ctx.keys.Set(KeyRole::kCapitalsAndDigits, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  ctx.keys.Set(KeyRole::kAllowedWhenFull,
               Bytes({13, 80, 27, 72, 12, 60, 19, 75, 8, 127, 119, 71, 117, 79, 83, 21, 14}));
  // Both codes also stand in the kAllowedWhenFull list above.
  ctx.keys.Set(KeyRole::kRemoveWhenFull, Bytes({8, 127}));
  ctx.keys.Set(KeyRole::kUnused58, std::string(1, '\0'));
  ctx.keys.Set(KeyRole::kColourOptions, std::string(1, static_cast<char>(62)));
  ctx.keys.Set(KeyRole::kUnused60, std::string(1, '\0'));
}

}  // namespace morvan::testing
