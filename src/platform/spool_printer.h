#pragma once
// The printer device of the real machine: every byte sent is appended to a
// spool file, a DOS name in the program's current directory (by default
// PRINTER.PRN), from where the user prints it. Each write is on disk before
// Write returns, so nothing is lost when the program ends or is replaced.
// Failures are printer errors: 68 "Device unavailable" when the spool file
// cannot be opened (missing directory, no permission), 57 "Device I/O error"
// when the bytes cannot be written (disk full, I/O error). A symbolic link
// at the spool file's name is never followed: 70 "Permission denied".

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/printer.h"

namespace morvan::platform {

class SpoolPrinter : public Printer {
 public:
  explicit SpoolPrinter(FileSystem& files, std::string dos_name = "PRINTER.PRN")
      : files_(files), dos_name_(std::move(dos_name)) {}

  void Write(std::string_view bytes) override;

 private:
  FileSystem& files_;
  std::string dos_name_;
};

}  // namespace morvan::platform
