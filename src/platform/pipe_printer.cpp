#include "platform/pipe_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace morvan::platform {

PipePrinter::~PipePrinter() {
  EndJob();
}

void PipePrinter::StartJob() {
  if (argv_.empty() || argv_[0].empty() || argv_[0][0] != '/' || !IsExecutableFile(argv_[0]))
    Raise(kDeviceFault, "print command");
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) Raise(kDeviceFault, "print command");

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawnattr_init(&attributes);
  // The command starts with the signals as the system gives them, not with
  // the ignores and handlers of this program.
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : kSignalsTakenByPrograms) sigaddset(&defaults, sig);
  sigemptyset(&none);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (std::string& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  const int err =
      ::posix_spawn(&pid, argv_[0].c_str(), &actions, &attributes, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (err != 0) {
    ::close(fds[1]);
    Raise(kDeviceFault, "print command");
  }
  fd_ = fds[1];
  pid_ = pid;
}

int PipePrinter::EndJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ < 0) return 0;
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (done < 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void PipePrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) StartJob();
  // A command that has gone gives EPIPE here: this program ignores SIGPIPE
  // while it runs on the terminal, and the signal is blocked for the write.
  sigset_t pipe_signal, old;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  const int err = WriteAll(fd_, bytes);
  if (err == EPIPE) {
    // Take the pending signal, so that it is not delivered once unblocked.
    struct timespec zero {};
    while (::sigtimedwait(&pipe_signal, nullptr, &zero) == SIGPIPE) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  if (err != 0) {
    EndJob();
    Raise(err == EPIPE ? kDeviceFault : kDeviceIoError, "print command");
  }
  if (bytes.back() == '\x0c' && EndJob() != 0) Raise(kDeviceFault, "print command");
}

}  // namespace morvan::platform
