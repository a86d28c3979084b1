#pragma once
// The one-line descriptions of the directory pick lists.

#include <string>

namespace morvan {
struct Context;
}  // namespace morvan

namespace morvan::pick_list {

// The description of file directory + name + the extension of kind:
//   1 system index .SY: the header key, positions 2-26
//   2 screen file .SD: the first line
//   3 report definition .RD: record 2 of 72 bytes, positions 2-26
//   4 program definition index .PD: the header key, positions 13-37
// Empty when the file is missing or unreadable, has no such record, or the
// name is not a safe file name. The file is read on channel (a file channel
// for kinds 2 and 3, a keyed channel for 1 and 4) when that channel is free,
// else on the highest free one; a busy channel is never touched. Nothing the
// fetch did not open is closed, and no file is ever created.
std::string FetchDescription(Context& ctx, const std::string& directory, const std::string& name,
                             int channel, int kind);

}  // namespace morvan::pick_list
