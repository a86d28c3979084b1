// designtext on a dictionary of 100,000 field definitions (and the 100,000
// cross-references made from them), whole processes, side by side with trum
// dump and trum load of the same keys: export against dump, import (a new
// index built and renamed over the old) against create and load. Every
// process is started the same way (fork, exec, wait), its output thrown
// away.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/run_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFields = 100000;

std::string g_bin;  // the directory of the built tools
std::string g_dir;  // the scratch directory

// Runs argv in the scratch directory, standard output to out (or thrown
// away), standard error thrown away; its exit status.
int Run(const std::vector<std::string>& argv, const std::string& out = "") {
  return morvan::bench::RunProcess(g_dir, argv, {.out = out, .quiet = true});
}

std::string Tool(const std::string& name) {
  return g_bin + "/" + name;
}

// BIG.SY made from its text, and the same keys as a trum key list.
bool MakeDictionary() {
  std::ofstream text(fs::path(g_dir) / "big.txt", std::ios::binary);
  text << "file BIG.SY dictionary\nsystem \"A BIG SYSTEM\"\n";
  static const char* kTypes[] = {"AN", "NA", "AO", "NU", "DA", "CA", "MO", "LG"};
  char line[160];
  for (int i = 0; i < kFields; ++i) {
    std::snprintf(line, sizeof line, "field F%06d FILE%02d \"FIELD NUMBER %d\" type=%s width=%d\n",
                  i / 100, i % 100, i, kTypes[i % 8],
                  i % 8 == 4   ? 8
                  : i % 8 == 7 ? 1
                               : 1 + i % 60);
    text << line;
  }
  text.close();
  return Run({Tool("designtext"), "import", "big.txt"}) == 0 &&
         Run({Tool("trum"), "dump", "BIG.SY"}, g_dir + "/big.keys") == 0;
}

void BM_DesigntextExport(benchmark::State& state) {
  for (auto _ : state)
    if (Run({Tool("designtext"), "export", "BIG.SY"}) != 0) state.SkipWithError("failed");
}
BENCHMARK(BM_DesigntextExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrumDump(benchmark::State& state) {
  for (auto _ : state)
    if (Run({Tool("trum"), "dump", "BIG.SY"}) != 0) state.SkipWithError("failed");
}
BENCHMARK(BM_TrumDump)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DesigntextImport(benchmark::State& state) {
  for (auto _ : state)
    if (Run({Tool("designtext"), "import", "--into", "out", "big.txt"}) != 0)
      state.SkipWithError("failed");
}
BENCHMARK(BM_DesigntextImport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrumCreateAndLoad(benchmark::State& state) {
  for (auto _ : state) {
    if (Run({Tool("trum"), "create", "LOADED.SY", "110", "U"}) != 0 ||
        Run({Tool("trum"), "load", "LOADED.SY", "big.keys"}) != 0)
      state.SkipWithError("failed");
  }
}
BENCHMARK(BM_TrumCreateAndLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  g_bin = fs::canonical("/proc/self/exe").parent_path().string();
  char tmpl[] = "/tmp/designtext-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  g_dir = tmpl;
  if (!MakeDictionary()) {
    std::fprintf(stderr, "designtext_bench: the dictionary could not be made\n");
    fs::remove_all(g_dir);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_dir);
  return 0;
}
