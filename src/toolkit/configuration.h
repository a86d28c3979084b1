#pragma once
// The settings a program reads at start-up from FD01, TABLE.KYS and
// SCREEN.KYS. Texts are code page 437 bytes.

#include <array>
#include <string>

#include "toolkit/key_roles.h"
#include "toolkit/screen_key_items.h"

namespace morvan {

// FD01.
struct SessionConfig {
  std::string data_prefix;        // 1: put in front of every data file name
  std::string default_system;     // 2
  std::string session_date;       // 3
  std::string item4;              // 4: not used
  std::string menu_subtitle;      // 5
  std::string line6;              // 6: not used
  std::string item7;              // 7: not used
  int sheet_length = 0;           // 8: lines per sheet
  int lines_per_page = 0;         // 9: printed lines per page
  std::string normal_control;     // 10a
  int normal_width = 0;           // 10b
  std::string condensed_control;  // 11a
  int condensed_width = 0;        // 11b
  int foreground = 7;             // 12
  int background = 0;             // 13
  std::string dialect;            // 14: "C" = the Clipper family, else FoxBase

  bool IsClipper() const { return dialect == "C"; }
};

// TABLE.KYS line 1.
struct KeyNames {
  std::string keyboard;       // 1: not used
  std::string cancel_key;     // 2: display name of the cancel key
  std::string control_key;    // 3: display name of the control key
  std::string date_order;     // 4: "E" day before month, else month before day
  std::string sign_position;  // 5: "B" sign before the number, else trailing
  int message_time = 0;       // 6: seconds a timed message stays
};

// TABLE.KYS entries 1-60, looked up by their role. A plain-key entry holds the
// whole key code; an extended-key entry holds only the scan character. Empty
// entries and the NUL entry match no key.
class KeyTable {
 public:
  static constexpr int kEntries = 60;
  const std::string& Entry(KeyRole role) const {
    static const std::string empty;
    const int n = static_cast<int>(role);
    return n >= 1 && n <= kEntries ? entries_[static_cast<size_t>(n - 1)] : empty;
  }
  void Set(KeyRole role, std::string value) {
    const int n = static_cast<int>(role);
    if (n >= 1 && n <= kEntries) entries_[static_cast<size_t>(n - 1)] = std::move(value);
  }
  // A plain key equals the entry (one character, not NUL).
  bool IsPlain(KeyRole role, const std::string& key) const {
    const std::string& e = Entry(role);
    return key.size() == 1 && e.size() == 1 && e[0] != '\0' && key == e;
  }
  // An extended key (NUL + scan) whose scan character equals the entry.
  bool IsExtended(KeyRole role, const std::string& key) const {
    const std::string& e = Entry(role);
    return key.size() == 2 && key[0] == '\0' && !e.empty() && e[0] != '\0' && key[1] == e[0];
  }
  // The key matches the entry whichever form it takes.
  bool Matches(KeyRole role, const std::string& key) const {
    return IsPlain(role, key) || IsExtended(role, key);
  }
  // The first character of the entry, or NUL when it is empty.
  char First(KeyRole role) const { return Entry(role).empty() ? '\0' : Entry(role)[0]; }

 private:
  std::array<std::string, kEntries> entries_;
};

// SCREEN.KYS items 1-110 ("CTRL&Z" read as character 26), looked up by their
// role. RPTPROC and CODEBANK read only the first two.
class ScreenKeys {
 public:
  static constexpr int kItems = 110;
  const std::string& Item(ScreenKey item) const {
    static const std::string empty;
    const int n = static_cast<int>(item);
    return n >= 1 && n <= kItems ? items_[static_cast<size_t>(n - 1)] : empty;
  }
  void Set(ScreenKey item, std::string value) {
    const int n = static_cast<int>(item);
    if (n >= 1 && n <= kItems) items_[static_cast<size_t>(n - 1)] = std::move(value);
  }
  const std::string& DirectivePrefix() const { return Item(ScreenKey::kDirectivePrefix); }
  const std::string& FieldDelimiter() const { return Item(ScreenKey::kFieldDelimiter); }
  // A command item equals a whole key as ReadKey returns it; empty and NUL items match nothing.
  bool KeyIs(ScreenKey item, const std::string& key) const {
    const std::string& i = Item(item);
    return !i.empty() && i != std::string(1, '\0') && i == key;
  }
  // A painter command's key: its primary item or the alternative one.
  bool GivesCommand(ScreenKey command, const std::string& key) const {
    return KeyIs(command, key) || KeyIs(CommandAlternative(command), key);
  }

 private:
  std::array<std::string, kItems> items_;
};

}  // namespace morvan
