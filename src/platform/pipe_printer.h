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
// The program never hangs on the command: the job is written without
// blocking, and while the command takes no input (or does not end) the
// console waits for it, reading the keyboard. The interrupt key (Ctrl+I,
// code 9) or timeout_seconds without progress end the job (the command and
// what it started are killed) as 24 "Device timeout"; every other key typed
// meanwhile is discarded, so that it cannot answer the next question.
//
// Other failures are printer errors too: 25 "Device fault" when the command
// cannot be started, stops taking the job or ends with a failure status;
// 57 "Device I/O error" for any other failed write.

#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/printer.h"

namespace morvan::platform {

class PipePrinter : public Printer {
 public:
  static constexpr int kDefaultTimeoutSeconds = 30;

  PipePrinter(std::vector<std::string> argv, Console& console,
              int timeout_seconds = kDefaultTimeoutSeconds)
      : argv_(std::move(argv)), console_(console), timeout_seconds_(timeout_seconds) {}
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  void StartJob();
  void WriteJob(std::string_view bytes);
  // Closes the command's input and waits for it; its exit status is 0 on success.
  int EndJob();
  // Waits until fd is ready for events; throws 24 after the time-out
  // (counted from progress_at) or on the interrupt key.
  void WaitFor(int fd, short events, double progress_at);
  // Kills the command and what it started, and collects it.
  void KillJob();

  std::vector<std::string> argv_;
  Console& console_;
  int timeout_seconds_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace morvan::platform
