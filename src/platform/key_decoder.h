#pragma once
// Turns the bytes a terminal sends into PC keys as ReadKey returns them: one
// byte for a plain key (code page 437), NUL and the scan code for an extended
// key. Cursor and function keys arrive as escape sequences in the forms the
// common terminals use; Alt+key arrives as ESC and the key; other characters
// arrive as UTF-8. docs/platform.md lists every form.
//
// The decoder is pure and incremental: bytes go in as they are read, in any
// split; keys come out once complete. A lone ESC cannot be told from the start
// of a sequence by the bytes alone: while Incomplete() is true the caller
// waits a short while (kEscapeWaitMs) for more input, and calls Timeout() when
// none came.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace morvan::platform {

// The escape wait a setting asks for, in milliseconds, as ncurses reads its
// ESCDELAY variable: digits only; null, empty or anything else gives
// kEscapeWaitMs, a larger number kLongestEscapeWaitMs.
int EscapeWaitFromSetting(const char* text);

class KeyDecoder {
 public:
  // How long a caller waits for the rest of an escape sequence, unless the
  // user sets it (EscapeWaitFromSetting).
  static constexpr int kEscapeWaitMs = 25;
  // The longest wait a setting may ask for.
  static constexpr int kLongestEscapeWaitMs = 10000;

  void Feed(std::string_view bytes);
  // True while the input ends inside an escape sequence or a UTF-8 character.
  bool Incomplete() const { return !partial_.empty(); }
  // No more bytes came in time: a lone ESC is the Escape key, ESC O is Alt+O,
  // anything else unfinished is dropped.
  void Timeout();

  bool HasKey() const { return !keys_.empty(); }
  size_t KeysPending() const { return keys_.size(); }
  // The oldest complete key; empty when there is none.
  std::string TakeKey();
  // Drops every complete key, and the key whose bytes are still arriving
  // (its rest is swallowed when it comes), so that no half sequence is ever
  // seen as characters.
  void DiscardKeys();

 private:
  void FeedByte(uint8_t b);
  void FeedEscape(uint8_t b);
  void FeedCsi(uint8_t b);
  void FeedSs3(uint8_t b);
  void FeedUtf8(uint8_t b);
  // Ends the current sequence with key (empty: no key); no key when the
  // sequence was discarded or outgrew any key. A byte that cut the sequence
  // short is fed again by the caller.
  void Finish(const std::string& key);
  void Emit(const std::string& key);

  std::string partial_;        // bytes of the sequence being received
  bool overlong_ = false;      // the sequence outgrew any key; it gives none
  bool drop_partial_ = false;  // the sequence being received was discarded
  std::deque<std::string> keys_;
};

}  // namespace morvan::platform
