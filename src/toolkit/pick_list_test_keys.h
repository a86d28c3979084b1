#pragma once
// The list keys of the default key table, for the pick list tests.

#include "toolkit/configuration.h"

namespace morvan::pick_list {

inline constexpr int kUp = 72, kDown = 80, kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;

inline void SetListKeys(KeyTable& keys) {
  keys.Set(12, "\x1b");
  keys.Set(15, "\r");
  keys.Set(18, "H");
  keys.Set(19, "P");
  keys.Set(5, "w");
  keys.Set(23, "G");
  keys.Set(6, "u");
  keys.Set(24, "O");
  keys.Set(30, "I");
  keys.Set(35, "Q");
  keys.Set(48, "-");
  keys.Set(49, "%");
}

}  // namespace morvan::pick_list
