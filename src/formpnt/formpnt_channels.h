#pragma once
// The channels FORMPNT opens its files on. The screen, colour and renumber
// work files are read whole, on no channel.

namespace morvan::formpnt {

// Ordinary file channels.
inline constexpr int kFieldFileChannel = 1;    // .FD of the screen being painted
inline constexpr int kDescriptionChannel = 5;  // descriptions fetched by the pick lists

// Keyed-file channels.
inline constexpr int kSystemIndexChannel = 1;   // the system's dictionary (.SY)
inline constexpr int kReservedWordChannel = 2;  // RESERVED

}  // namespace morvan::formpnt
