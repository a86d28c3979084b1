#include "platform/key_decoder.h"

#include <vector>

#include "platform/cp437.h"

namespace morvan::platform {

namespace {

constexpr uint8_t kEsc = 27;
// Longer sequences are no keys; their bytes are swallowed up to the end.
constexpr size_t kMaxSequence = 24;

std::string Ext(int scan) {
  std::string k(1, '\0');
  k.push_back(static_cast<char>(scan));
  return k;
}

std::string Plain(uint8_t c) {
  return std::string(1, static_cast<char>(c));
}

// Alt+letter scan codes, a to z.
constexpr uint8_t kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// A key of the terminal before its modifiers are applied.
struct Base {
  enum Kind { kNone, kNav, kFunction } kind = kNone;
  int index = 0;  // kNav: one of the Nav values; kFunction: 1-10
};
enum Nav { kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn };
constexpr int kNavPlain[] = {72, 80, 77, 75, 71, 79, 82, 83, 73, 81};
constexpr int kNavCtrl[] = {0, 0, 116, 115, 119, 117, 0, 0, 132, 118};  // 0: the PC has none

Base NavKey(int nav) {
  return Base{Base::kNav, nav};
}
Base FunctionKey(int n) {
  return Base{Base::kFunction, n};
}

// The PC key for a terminal key with an xterm modifier parameter (1 none,
// then 1 + shift 1 + alt 2 + ctrl 4). Shift does not change the cursor
// keys, as on the PC; combinations the PC has no code for give no key.
std::string KeyFor(Base base, int modifier) {
  const int mods = modifier > 1 ? modifier - 1 : 0;
  const bool shift = mods & 1, alt = mods & 2, ctrl = mods & 4;
  switch (base.kind) {
    case Base::kNone:
      return "";
    case Base::kNav:
      if (alt) return "";
      if (ctrl) return kNavCtrl[base.index] ? Ext(kNavCtrl[base.index]) : "";
      return Ext(kNavPlain[base.index]);
    case Base::kFunction: {
      const int n = base.index;
      if (mods == 0) return Ext(58 + n);
      if (shift && !alt && !ctrl) return Ext(83 + n);
      if (ctrl && !alt && !shift) return Ext(93 + n);
      if (alt && !ctrl && !shift) return Ext(103 + n);
      return "";
    }
  }
  return "";
}

// Parameters "n;m;..." (digits and semicolons only); false for any other form.
bool ParseParams(std::string_view body, std::vector<int>& out) {
  out.clear();
  if (body.empty()) return true;
  int value = -1;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) value = 9999;
    } else if (c == ';') {
      out.push_back(value);
      value = -1;
    } else {
      return false;
    }
  }
  out.push_back(value);
  return true;
}

// Base key of the ESC [ n ~ forms (xterm, vt220, rxvt, the Linux console).
Base TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return NavKey(kHome);
    case 4:
    case 8:
      return NavKey(kEnd);
    case 2:
      return NavKey(kIns);
    case 3:
      return NavKey(kDel);
    case 5:
      return NavKey(kPgUp);
    case 6:
      return NavKey(kPgDn);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(n - 11);
    default:
      return {};
  }
}

// rxvt sends Shift+F1-F10 as ESC [ 23 ~ ... ESC [ 34 ~.
int RxvtShiftedFunction(int n) {
  switch (n) {
    case 23:
    case 24:
    case 25:
    case 26:
      return n - 22;
    case 28:
    case 29:
      return n - 23;
    case 31:
    case 32:
    case 33:
    case 34:
      return n - 24;
    default:
      return 0;
  }
}

Base LetterKey(uint8_t final) {
  switch (final) {
    case 'A':
      return NavKey(kUp);
    case 'B':
      return NavKey(kDown);
    case 'C':
      return NavKey(kRight);
    case 'D':
      return NavKey(kLeft);
    case 'H':
      return NavKey(kHome);
    case 'F':
      return NavKey(kEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1);
    default:
      return {};
  }
}

std::string CsiKey(std::string_view body, uint8_t final) {
  std::vector<int> p;
  if (!ParseParams(body, p)) return "";
  const int first = p.empty() ? -1 : p[0];
  switch (final) {
    case 'Z':
      return Ext(15);
    case '~':
    case '^':
    case '$':
    case '@': {
      int modifier = p.size() > 1 ? p[1] : 1;
      if (final == '^') modifier = 5;  // rxvt: ctrl
      if (final == '$') modifier = 2;  // rxvt: shift
      if (final == '@') modifier = 6;  // rxvt: ctrl+shift
      if (int f = RxvtShiftedFunction(first)) {
        return modifier <= 2 ? KeyFor(FunctionKey(f), 2) : "";
      }
      return KeyFor(TildeKey(first), modifier);
    }
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt: shift+cursor keys
      return KeyFor(LetterKey(static_cast<uint8_t>(final - 'a' + 'A')), 1);
    default: {
      // ESC [ 1 ; m X, and the older ESC [ m X.
      int modifier = p.size() > 1 ? p[1] : (first > 1 ? first : 1);
      return KeyFor(LetterKey(final), modifier);
    }
  }
}

std::string Ss3Key(std::string_view body, uint8_t final) {
  std::vector<int> p;
  if (!ParseParams(body, p)) return "";
  const int modifier = p.empty() || p.back() < 1 ? 1 : p.back();
  switch (final) {
    case 'M':
      return Plain(13);  // keypad Enter
    case 'c':
      return Ext(116);  // rxvt: ctrl+right
    case 'd':
      return Ext(115);  // rxvt: ctrl+left
    case 'a':
    case 'b':
      return "";
    case 'j':
      return "*";
    case 'k':
      return "+";
    case 'l':
      return ",";
    case 'm':
      return "-";
    case 'n':
      return ".";
    case 'o':
      return "/";
    case 'X':
      return "=";
    default:
      if (final >= 'p' && final <= 'y') return Plain(static_cast<uint8_t>('0' + final - 'p'));
      return KeyFor(LetterKey(final), modifier);
  }
}

}  // namespace

int EscapeWaitFromSetting(const char* text) {
  if (!text || !*text) return KeyDecoder::kEscapeWaitMs;
  long value = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return KeyDecoder::kEscapeWaitMs;
    value = value * 10 + (*p - '0');
    if (value > KeyDecoder::kLongestEscapeWaitMs) return KeyDecoder::kLongestEscapeWaitMs;
  }
  return static_cast<int>(value);
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<uint8_t>(c));
}

std::string KeyDecoder::TakeKey() {
  if (keys_.empty()) return "";
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void KeyDecoder::DiscardKeys() {
  keys_.clear();
  if (!partial_.empty()) drop_partial_ = true;
}

void KeyDecoder::Timeout() {
  if (partial_.empty()) return;
  if (partial_.size() == 1 && static_cast<uint8_t>(partial_[0]) == kEsc) {
    Finish(Plain(kEsc));
  } else if (partial_ == "\x1bO") {
    Finish(Ext(kAltLetter['o' - 'a']));
  } else {
    Finish("");
  }
}

void KeyDecoder::Emit(const std::string& key) {
  keys_.push_back(key);
}

void KeyDecoder::Finish(const std::string& key) {
  if (!key.empty() && !drop_partial_ && !overlong_) keys_.push_back(key);
  partial_.clear();
  overlong_ = false;
  drop_partial_ = false;
}

void KeyDecoder::FeedByte(uint8_t b) {
  if (partial_.empty()) {
    if (b == kEsc) {
      partial_.push_back(static_cast<char>(b));
    } else if (b >= 0x80) {
      if (Utf8Length(b) >= 2) partial_.push_back(static_cast<char>(b));
    } else if (b == 0) {
      Emit(Ext(3));  // Ctrl+@ gives NUL + 3 on the PC
    } else {
      Emit(Plain(b));
    }
    return;
  }
  if (static_cast<uint8_t>(partial_[0]) != kEsc) return FeedUtf8(b);
  if (partial_.size() == 1) return FeedEscape(b);
  if (partial_[1] == '[') return FeedCsi(b);
  FeedSs3(b);
}

void KeyDecoder::FeedEscape(uint8_t b) {
  if (b == '[' || b == 'O') {
    partial_.push_back(static_cast<char>(b));
  } else if (b == kEsc) {
    Finish(Plain(kEsc));
    partial_.push_back(static_cast<char>(b));
  } else if (b >= 'a' && b <= 'z') {
    Finish(Ext(kAltLetter[b - 'a']));
  } else if (b >= 'A' && b <= 'Z') {
    Finish(Ext(kAltLetter[b - 'A']));
  } else if (b >= '1' && b <= '9') {
    Finish(Ext(120 + (b - '1')));
  } else if (b == '0') {
    Finish(Ext(129));
  } else if (b == 127 || b == 8) {
    Finish(Ext(14));  // Alt+Backspace
  } else if (b == '-') {
    Finish(Ext(130));
  } else if (b == '=') {
    Finish(Ext(131));
  } else if (b >= 0x20 && b < 0x7F) {
    Finish("");  // Alt with a key the PC gives no code for
  } else {
    // Escape followed by an unrelated key.
    Finish(Plain(kEsc));
    FeedByte(b);
  }
}

void KeyDecoder::FeedCsi(uint8_t b) {
  const bool linux_form = partial_.size() >= 3 && partial_[2] == '[';
  if (partial_.size() == 2 && b == '[') {
    partial_.push_back(static_cast<char>(b));  // Linux console: ESC [ [ A ... E
  } else if (linux_form && b >= 0x40 && b <= 0x7E) {
    Finish(b >= 'A' && b <= 'E' ? KeyFor(FunctionKey(b - 'A' + 1), 1) : "");
  } else if (!linux_form && b >= 0x20 && b <= 0x3F) {
    if (partial_.size() < kMaxSequence)
      partial_.push_back(static_cast<char>(b));
    else
      overlong_ = true;
  } else if (!linux_form && b >= 0x40 && b <= 0x7E) {
    Finish(CsiKey(std::string_view(partial_).substr(2), b));
  } else {
    // Cut short by an unrelated byte: the sequence gives no key.
    Finish("");
    FeedByte(b);
  }
}

void KeyDecoder::FeedSs3(uint8_t b) {
  if ((b >= '0' && b <= '9') || b == ';') {
    if (partial_.size() < kMaxSequence)
      partial_.push_back(static_cast<char>(b));
    else
      overlong_ = true;
  } else if (b >= 0x40 && b <= 0x7E) {
    Finish(Ss3Key(std::string_view(partial_).substr(2), b));
  } else {
    // ESC O and then an unrelated byte: that was Alt+O.
    Finish(partial_.size() == 2 ? Ext(kAltLetter['o' - 'a']) : "");
    FeedByte(b);
  }
}

void KeyDecoder::FeedUtf8(uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    Finish("");  // a broken character
    FeedByte(b);
    return;
  }
  partial_.push_back(static_cast<char>(b));
  if (static_cast<int>(partial_.size()) < Utf8Length(static_cast<uint8_t>(partial_[0]))) return;
  char32_t cp = 0;
  DecodeUtf8(partial_, cp);
  auto byte = UnicodeToCp437(cp);
  Finish(byte && cp >= 0x80 ? Plain(*byte) : "");
}

}  // namespace morvan::platform
