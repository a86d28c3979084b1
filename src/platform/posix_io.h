#pragma once
// Small POSIX helpers shared by the platform's file, launcher and printer code.

#include <string>
#include <string_view>

namespace morvan::platform {

// DOS names compare ignoring the case of ASCII letters.
bool NamesEqualIgnoringCase(const std::string& a, const std::string& b);
// Writes every byte to fd, retrying after interruptions; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes);

}  // namespace morvan::platform
