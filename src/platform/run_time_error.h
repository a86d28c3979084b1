#pragma once
// Run-time errors of the machine. A failure of the platform or of a program
// routine that no local handler takes is thrown as a RunTimeError carrying the
// number of the error table (see docs/platform.md) and the place it was
// raised; the program's top level takes it to the error trap.

#include <stdexcept>
#include <string>

namespace morvan::platform {

// Error numbers used by the platform layer. The full table of texts lives
// with the run-time error screen.
enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kOutOfStringSpace = 14,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kInternalError = 51,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kFileAlreadyExists = 58,
  kBadRecordLength = 59,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadRecordNumber = 63,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int number, std::string where)
      : std::runtime_error("run-time error " + std::to_string(number) + " in " + where),
        number_(number),
        where_(std::move(where)) {}
  int number() const { return number_; }
  const std::string& where() const { return where_; }

 private:
  int number_;
  std::string where_;
};

[[noreturn]] inline void Raise(int number, std::string where) {
  throw RunTimeError(number, std::move(where));
}

// Maps an errno value from a failed file operation onto the error table.
int ErrorNumberFromErrno(int err, int fallback);

}  // namespace morvan::platform
