#pragma once
// Deterministic damage for robustness tests: a seeded generator that turns a
// valid file into a broken one (flipped bits, replaced, inserted and deleted
// bytes, truncation, repeated chunks, and the characters the readers treat
// specially), or produces random bytes from nothing. The same seed always
// gives the same sequence of inputs, so a failing case can be replayed.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

namespace morvan::testing {

class ByteMutator {
 public:
  explicit ByteMutator(uint32_t seed) : rng_(seed) {}

  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }

  std::string Random(int max_size) {
    std::string s(static_cast<size_t>(Below(max_size + 1)), '\0');
    for (char& c : s) c = static_cast<char>(Below(256));
    return s;
  }

  // One to `max_edits` edits of `bytes`.
  std::string Mutate(std::string bytes, int max_edits = 4) {
    const int edits = 1 + Below(max_edits);
    for (int i = 0; i < edits; ++i) Edit(bytes);
    return bytes;
  }

 private:
  size_t Pos(const std::string& s) {
    return static_cast<size_t>(Below(static_cast<int>(s.size())));
  }

  void Edit(std::string& s) {
    static const char* const kTokens[] = {"\r\n",     ",",     "\"",        "\x1A",   "-1",
                                          "0",        "65535", "32768",     "-32769", "1E30",
                                          "\xFF\xFF", "\0\0",  "999999999", "   "};
    switch (Below(8)) {
      case 0:
        if (!s.empty()) s[Pos(s)] ^= static_cast<char>(1 << Below(8));
        break;
      case 1:
        if (!s.empty()) s[Pos(s)] = static_cast<char>(Below(256));
        break;
      case 2:
        s.insert(s.begin() + static_cast<long>(Pos(s)), static_cast<char>(Below(256)));
        break;
      case 3:
        if (!s.empty()) s.erase(Pos(s), 1 + static_cast<size_t>(Below(8)));
        break;
      case 4:
        s.resize(Pos(s));
        break;
      case 5: {
        if (s.empty()) break;
        const size_t from = Pos(s);
        const std::string chunk = s.substr(from, 1 + static_cast<size_t>(Below(64)));
        s.insert(Pos(s), chunk);
        break;
      }
      case 6: {
        const char* t = kTokens[Below(static_cast<int>(std::size(kTokens)))];
        const std::string token = t[0] == '\0' ? std::string("\0\0", 2) : std::string(t);
        s.insert(Pos(s), token);
        break;
      }
      default: {
        // Overwrite a run with one byte value: zeros, spaces or 0xFF.
        if (s.empty()) break;
        static const char kFill[] = {'\0', ' ', '\xFF', '9'};
        const char fill = kFill[Below(4)];
        const size_t at = Pos(s);
        const size_t n = std::min(s.size() - at, 1 + static_cast<size_t>(Below(16)));
        s.replace(at, n, n, fill);
        break;
      }
    }
  }

  std::mt19937 rng_;
};

}  // namespace morvan::testing
