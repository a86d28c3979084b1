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
// Writes every byte to fd, retrying after interruptions; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

}  // namespace morvan::platform
