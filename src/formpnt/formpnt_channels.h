#pragma once
// The channels FORMPNT opens its files on.

namespace morvan::formpnt {

// Ordinary file channels.
inline constexpr int kFieldFileChannel = 1;    // .FD of the screen being painted
inline constexpr int kScreenFileChannel = 2;   // .SD while it is read
inline constexpr int kColourFileChannel = 3;   // .CLR while it is read
inline constexpr int kWorkFileChannel = 4;     // SCN.RN while it is read back
inline constexpr int kDescriptionChannel = 5;  // descriptions fetched by the pick lists

// Keyed-file channels.
inline constexpr int kSystemIndexChannel = 1;   // the system's dictionary (.SY)
inline constexpr int kReservedWordChannel = 2;  // RESERVED

}  // namespace morvan::formpnt
