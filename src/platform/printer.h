#pragma once
// The printer device. Bytes go to the device as the program sends them; the
// real printer spools to a file. A failure is thrown as a RunTimeError with a
// printer error number: 24 device timeout, 25 device fault, 27 out of paper,
// 57 device I/O error, 68 device unavailable.

#include <string_view>

namespace morvan::platform {

// The printer errors a user can retry: device timeout, device fault, out of
// paper, device I/O error, device unavailable (the spool file cannot be
// opened), disk not ready, disk-media error.
bool IsRecoverablePrinterError(int error_number);

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace morvan::platform
