// Runs a program and writes its peak resident size in kilobytes to a file:
//   peak_of FIGURE_FILE PROGRAM [ARGS...]
// The exit status is the program's (1 when it could not be run). A
// benchmark cannot take the figure from its own wait for the program: the
// kernel starts a child's peak at the size of the process it was forked
// from, and the benchmark process is larger than the programs it measures.
// This runner is small, so the figure it gets is the program's own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const pid_t pid = ::fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return 1;
  std::FILE* f = std::fopen(argv[1], "w");
  if (!f) return 1;
  std::fprintf(f, "%ld\n", usage.ru_maxrss);
  if (std::fclose(f) != 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
