#pragma once
// Small POSIX helpers shared by the platform's file, launcher and printer code.

#include <csignal>
#include <string>
#include <string_view>

namespace morvan::platform {

// DOS names compare ignoring the case of ASCII letters.
bool NamesEqualIgnoringCase(const std::string& a, const std::string& b);
// The signals the programs take or ignore while they run on the terminal; a
// program started from here gets them back as the system gives them.
inline constexpr int kSignalsTakenByPrograms[] = {SIGPIPE, SIGINT, SIGQUIT,
                                                  SIGTERM, SIGHUP, SIGWINCH};
// A regular file this process may execute.
bool IsExecutableFile(const std::string& path);
// Syncs the directory that holds path (after a rename), so that the new name
// survives a crash of the machine too.
void SyncDirectoryOf(const std::string& path);
// Puts a complete temporary file under the target's name; 0 or an errno.
// A plain rename over an existing file makes ext4 start writing the new
// file's data out there and then (its guard for programs that replace files
// without syncing), which costs as much as the rest of a program's start.
// When the bytes need not reach the disk now (exchange), the two names are
// swapped in one step instead and the old file, left under the temporary
// name, is removed: the name still holds either the old file or the new one
// at every moment. A directory under the name is swapped back and refused,
// as a rename refuses it.
int MoveIntoPlace(const char* tmp, const std::string& target, bool exchange);
// Writes every byte to fd, retrying after interruptions; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

}  // namespace morvan::platform
