#pragma once
// The list keys of the default key table, for the pick list tests.

#include "toolkit/configuration.h"

namespace morvan::pick_list {

inline constexpr int kUp = 72, kDown = 80, kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;

inline void SetListKeys(KeyTable& keys) {
  keys.Set(KeyRole::kEscape, "\x1b");
  keys.Set(KeyRole::kReturn, "\r");
  keys.Set(KeyRole::kUp, "H");
  keys.Set(KeyRole::kDown, "P");
  keys.Set(KeyRole::kHome, "w");
  keys.Set(KeyRole::kHome2, "G");
  keys.Set(KeyRole::kEnd, "u");
  keys.Set(KeyRole::kEnd2, "O");
  keys.Set(KeyRole::kPageUp, "I");
  keys.Set(KeyRole::kPageDown, "Q");
  keys.Set(KeyRole::kInterrupt, "-");
  keys.Set(KeyRole::kCommandProcessor, "%");
}

}  // namespace morvan::pick_list
