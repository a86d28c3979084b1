#pragma once
// Starting a whole program for a benchmark: fork, exec, wait, the same way
// for the program measured and for its baseline.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace morvan::bench {

struct RunOptions {
  std::string out;          // standard output; empty: thrown away
  bool append = false;      // add to out rather than replace it
  bool quiet = false;       // standard error thrown away too
  long* peak_kb = nullptr;  // the child's peak resident size
};

// Runs argv (argv[0] a path) in dir, standard input from /dev/null; its exit
// status, or -1 when it did not exit.
inline int RunProcess(const std::string& dir, const std::vector<std::string>& argv,
                      const RunOptions& options = {}) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    int null = ::open("/dev/null", O_RDWR);
    int to = options.out.empty()
                 ? null
                 : ::open(options.out.c_str(),
                          O_WRONLY | O_CREAT | (options.append ? O_APPEND : O_TRUNC), 0644);
    ::dup2(null, 0);
    ::dup2(to, 1);
    if (options.quiet) ::dup2(null, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (options.peak_kb) *options.peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace morvan::bench
