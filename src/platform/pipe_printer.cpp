#include "platform/pipe_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>

#include "platform/posix_io.h"
#include "platform/run_time_error.h"

extern char** environ;

namespace morvan::platform {

namespace {

constexpr char kInterruptKey = 9;

// SIGPIPE blocked while a job is written: a command that has gone gives
// EPIPE instead (the program ignores SIGPIPE on the terminal, but not
// always). A signal left pending is taken before the mask is restored.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlocked() {
    struct timespec zero {};
    while (::sigtimedwait(&pipe_, nullptr, &zero) == SIGPIPE) {
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

 private:
  sigset_t pipe_, old_;
};

// Seconds from then to now on a clock that starts again at midnight.
double SecondsSince(double then, double now) {
  double elapsed = now - then;
  if (elapsed < 0) elapsed += 24 * 3600.0;
  return elapsed;
}

}  // namespace

PipePrinter::~PipePrinter() {
  // A job still open here was never finished (the program ends in the middle
  // of a listing): it is dropped, without waiting for the command.
  KillJob();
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
  // Its own process group, so that a command that hangs can be ended with
  // everything it started.
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setflags(
      &attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> args;
  for (std::string& a : argv_) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = -1;
  const int err =
      ::posix_spawn(&pid, argv_[0].c_str(), &actions, &attributes, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (err != 0 || ::fcntl(fds[1], F_SETFL, O_NONBLOCK) != 0) {
    ::close(fds[1]);
    if (err == 0) {
      pid_ = pid;
      KillJob();
    }
    Raise(kDeviceFault, "print command");
  }
  fd_ = fds[1];
  pid_ = pid;
}

void PipePrinter::WaitFor(int fd, short events, double progress_at) {
  for (;;) {
    const double waited = SecondsSince(progress_at, console_.SecondsSinceMidnight());
    const double left_ms = (timeout_seconds_ - waited) * 1000.0;
    if (left_ms <= 0) break;
    const Console::Wakeup woke =
        console_.WaitForKeyOrFile(fd, events, static_cast<int>(std::ceil(left_ms)));
    if (woke == Console::Wakeup::kFile) return;
    bool interrupted = false;
    while (console_.KeyPending())
      if (console_.TakeKey() == std::string(1, kInterruptKey)) interrupted = true;
    if (interrupted) break;
  }
  KillJob();
  Raise(kDeviceTimeout, "print command");
}

void PipePrinter::KillJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

int PipePrinter::EndJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ < 0) return 0;
  // The end of the command is waited for through a descriptor that becomes
  // readable when it ends (without one, in short steps).
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  const double since = console_.SecondsSinceMidnight();
  int status = 0;
  pid_t done;
  for (;;) {
    done = ::waitpid(pid_, &status, WNOHANG);
    if (done != 0 && !(done < 0 && errno == EINTR)) break;
    try {
      if (ended >= 0)
        WaitFor(ended, POLLIN, since);
      else
        WaitFor(-1, 0, since);
    } catch (...) {
      if (ended >= 0) ::close(ended);
      throw;
    }
  }
  if (ended >= 0) ::close(ended);
  pid_ = -1;
  if (done < 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

void PipePrinter::WriteJob(std::string_view bytes) {
  double progress_at = console_.SecondsSinceMidnight();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      progress_at = console_.SecondsSinceMidnight();
      continue;
    }
    const int err = n < 0 ? errno : EIO;
    if (err == EINTR) continue;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      WaitFor(fd_, POLLOUT, progress_at);
      continue;
    }
    EndJob();
    Raise(err == EPIPE ? kDeviceFault : kDeviceIoError, "print command");
  }
}

void PipePrinter::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (fd_ < 0) StartJob();
  {
    PipeSignalBlocked blocked;
    WriteJob(bytes);
  }
  if (bytes.back() == '\x0c' && EndJob() != 0) Raise(kDeviceFault, "print command");
}

}  // namespace morvan::platform
