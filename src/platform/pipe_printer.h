#pragma once
// A printer that hands every print job to a command of the system, such as
// the spooler's print command: the command is started with the first bytes
// of a job and gets the job on its standard input; a write that ends with a
// form feed (every listing ends with one) ends the job, and the command is
// waited for. The command is started directly (never through a shell, never
// looked up on a search path): argv[0] must be an absolute path to an
// executable file. Its own output is discarded, so that it cannot disturb
// the screen.
//
// Failures are printer errors: 25 "Device fault" when the command cannot be
// started, stops taking the job or ends with a failure status; 57 "Device
// I/O error" for any other failed write.

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace morvan::platform {

class PipePrinter : public Printer {
 public:
  explicit PipePrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  void StartJob();
  // Closes the command's input and waits for it; its exit status is 0 on success.
  int EndJob();

  std::vector<std::string> argv_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace morvan::platform
