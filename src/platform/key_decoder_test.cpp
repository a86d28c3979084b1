/*
 * Feeds a KeyDecoder the bytes a terminal would send and compares the keys that come out with the
 * expected PC codes. A table of inputs is decoded both in one Feed and a byte at a time, so a
 * result that hangs on where a read was split shows up. The other tests look at what the table
 * hides: the state between feeds, discarding in mid-sequence and the wait setting. No clock runs;
 * a wait that ends is a plain call to Timeout().
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvan::platform {
namespace {

// The NUL comes from the count constructor, as a literal "\0" taken as a C string would be empty.
std::string X(int scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
std::string C(int code) {
  return std::string(1, static_cast<char>(code));
}

// All keys the input gives, the wait for more having run out at the end.
std::vector<std::string> Decode(const std::string& input, bool byte_by_byte) {
  KeyDecoder d;
  if (byte_by_byte) {
    // The view covers only the loop's copy c; that is enough because the decoder copies any byte
    // it has to keep.
    for (char c : input) d.Feed(std::string_view(&c, 1));
  } else {
    d.Feed(input);
  }
  // A trailing ESC or ESC O becomes a key only here; without this call those cases would give
  // nothing.
  if (d.Incomplete()) d.Timeout();
  std::vector<std::string> keys;
  while (d.HasKey()) keys.push_back(d.TakeKey());
  return keys;
}

struct Case {
  const char* what;
  // A std::string, not a pointer, so that an input can hold a NUL byte, as Ctrl+@ does.
  std::string input;
  std::vector<std::string> keys;
};

const std::vector<Case>& Cases() {
  // Literals are split where a hex escape would swallow the next character: \x1b followed by e
  // would read as \x1be. The numbers follow KeyFor: ESC [ 21 ; 5 ~ is function key 21 - 11 = 10
  // with modifier 5, so ctrl, and gives 93 + 10 = 103.
  static const std::vector<Case> cases = {
      {"plain text", "aZ 9~", {"a", "Z", " ", "9", "~"}},
      {"control keys reach the program",
       "\x13\x11\x03\x1a\x16\x19\x0f",
       {C(19), C(17), C(3), C(26), C(22), C(25), C(15)}},
      {"Return, Tab, Backspace and DEL", "\r\t\b\x7f", {C(13), C(9), C(8), C(127)}},
      {"Ctrl+J stays line feed", "\n", {C(10)}},
      {"Ctrl+@ is NUL 3", std::string(1, '\0'), {X(3)}},
      {"lone Escape", "\x1b", {C(27)}},
      {"cursor keys CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
      {"cursor keys SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {X(72), X(80), X(77), X(75)}},
      {"shift+cursor is the cursor key", "\x1b[1;2A\x1b[a", {X(72), X(72)}},
      {"ctrl+right/left",
       "\x1b[1;5C\x1b[1;5D\x1bOc\x1bOd\x1b[5C",
       {X(116), X(115), X(116), X(115), X(116)}},
      {"home forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {X(71), X(71), X(71), X(71)}},
      {"end forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {X(79), X(79), X(79), X(79)}},
      {"ctrl+home/end", "\x1b[1;5H\x1b[1;5F\x1b[7^\x1b[8^", {X(119), X(117), X(119), X(117)}},
      {"ins del pgup pgdn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {X(82), X(83), X(73), X(81)}},
      {"ctrl+pgup/pgdn", "\x1b[5;5~\x1b[6;5~", {X(132), X(118)}},
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
      {"F1-F5 vt220",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {X(59), X(60), X(61), X(62), X(63)}},
      {"F1-F5 Linux console",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {X(59), X(60), X(61), X(62), X(63)}},
      {"F6-F10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {X(64), X(65), X(66), X(67), X(68)}},
      {"Shift+F1 forms",
       "\x1b[1;2P\x1bO2P\x1b[23~\x1b[11;2~\x1b[2P",
       {X(84), X(84), X(84), X(84), X(84)}},
      {"other shifted function keys",
       "\x1b[1;2S\x1b[15;2~\x1b[34~\x1b[21;2~",
       {X(87), X(88), X(93), X(93)}},
      {"ctrl and alt function keys", "\x1b[1;5P\x1b[21;5~\x1b[1;3P", {X(94), X(103), X(104)}},
      {"Shift+Tab", "\x1b[Z", {X(15)}},
      {"Alt+letters either case",
       "\x1bq\x1bW\x1b"
       "e\x1bk\x1bX\x1b"
       "B\x1bm\x1bH\x1bZ\x1bo",
       {X(16), X(17), X(18), X(37), X(45), X(48), X(50), X(35), X(44), X(24)}},
      {"Alt+O alone", "\x1bO", {X(24)}},
      {"Alt+digits",
       "\x1b"
       "1\x1b"
       "5\x1b"
       "9\x1b"
       "0",
       {X(120), X(124), X(128), X(129)}},
      {"Alt+Backspace as DEL or BS", "\x1b\x7f\x1b\b", {X(14), X(14)}},
      {"keypad Enter", "\x1bOM", {C(13)}},
      {"keypad digits in application mode", "\x1bOp\x1bOy\x1bOn", {"0", "9", "."}},
      {"unknown sequences are swallowed whole",
       "a\x1b[99~\x1b[?1;2c\x1b[200~\x1b[1;3A\x1bOa\x1b[Ib\x1b[[Zc\x1b;d",
       {"a", "b", "c", "d"}},
      {"overlong sequence is swallowed whole", "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14~x", {"x"}},
      {"Escape twice", "\x1b\x1b", {C(27), C(27)}},
      {"Escape then Return", "\x1b\r", {C(27), C(13)}},
      {"Escape then an arrow", "\x1b\x1b[A", {C(27), X(72)}},
      {"sequence cut short by a key", "\x1b[1;\r", {C(13)}},
      {"UTF-8 becomes code page 437",
       "\xc3\xa9\xc2\xb7\xe2\x94\x98\xe2\x96\x91\xc3\x87",
       {C(130), C(250), C(217), C(176), C(128)}},
      {"UTF-8 with no code is dropped",
       "\xe2\x82\xac"
       "a\xf0\x9f\x98\x80"
       "b",
       {"a", "b"}},
      {"broken UTF-8 is dropped",
       "\xc3"
       "a\x80\xff"
       "b",
       {"a", "b"}},
      {"unfinished UTF-8 is dropped", "\xe2\x94", {}},
      {"Alt+UTF-8 is Escape and the character", "\x1b\xc3\xa9", {C(27), C(130)}},
  };
  return cases;
}

TEST(KeyDecoder, TerminalInputGivesPcKeys) {
  for (const auto& c : Cases()) {
    EXPECT_EQ(Decode(c.input, false), c.keys) << c.what;
    EXPECT_EQ(Decode(c.input, true), c.keys) << c.what << " (byte by byte)";
  }
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder d;
  d.Feed("\x1b");
  EXPECT_TRUE(d.Incomplete());
  EXPECT_FALSE(d.HasKey());
  d.Feed("[");
  EXPECT_FALSE(d.HasKey());
  d.Feed("A");
  EXPECT_FALSE(d.Incomplete());
  EXPECT_EQ(d.TakeKey(), X(72));
  EXPECT_EQ(d.TakeKey(), "");
  d.Feed("\xe2\x94");
  EXPECT_TRUE(d.Incomplete());
  d.Feed("\x98");
  EXPECT_EQ(d.TakeKey(), C(217));
  d.Feed("\x1b[");  // Alt+[ has no PC code
  d.Timeout();
  EXPECT_FALSE(d.HasKey());
  EXPECT_FALSE(d.Incomplete());
}

TEST(KeyDecoder, DiscardDropsWholeKeysOnly) {
  KeyDecoder d;
  d.Feed("ab\x1b[B\x1b[1;");
  // a, b and the Down arrow are complete; ESC [ 1 ; is still in partial_ and is not counted.
  EXPECT_EQ(d.KeysPending(), 3u);
  d.DiscardKeys();
  EXPECT_FALSE(d.HasKey());
  // The rest of the sequence that was arriving is swallowed, not typed.
  d.Feed("5Cx");
  // 5C ends what would have been Ctrl+Right; Finish withholds it and clears drop_partial_, so x
  // comes through.
  EXPECT_EQ(d.TakeKey(), "x");
  EXPECT_FALSE(d.HasKey());

  d.Feed("\x1b");  // an Escape typed ahead, its wait not yet over
  d.DiscardKeys();
  d.Timeout();
  EXPECT_FALSE(d.HasKey());
  // A second Escape must count again: Timeout ended the discarded one and reset the flag with it.
  d.Feed("\x1b");
  d.Timeout();
  EXPECT_EQ(d.TakeKey(), C(27));
}

TEST(KeyDecoder, TheEscapeWaitSettingIsReadAsNcursesReadsIt) {
  // Only digits count, so a sign or a leading space gives the default, while 0 is kept as 0. The
  // twenty-digit number returns as soon as the value passes 10000, before it could overflow a
  // long.
  struct WaitCase {
    const char* setting;
    int ms;
  } cases[] = {{nullptr, 25},    {"", 25},
               {"400", 400},     {"0", 0},
               {"1x", 25},       {"-5", 25},
               {" 30", 25},      {"10000", 10000},
               {"10001", 10000}, {"99999999999999999999", 10000}};
  for (const WaitCase& c : cases)
    EXPECT_EQ(EscapeWaitFromSetting(c.setting), c.ms) << (c.setting ? c.setting : "(unset)");
}

}  // namespace
}  // namespace morvan::platform
