// RPTMAKE on a maximal report (100 fields, 10 report loops, memos, totals,
// every section, a layout of 5,000 lines), as a whole process from start to
// end, side by side with the floor: a plain process that writes the same
// bytes to the work file. Both are started the same way (fork, exec, wait)
// in the same directory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "designs/processing_file.h"
#include "designs/program_definition.h"
#include "designs/report_definition.h"
#include "keyed/engine.h"
#include "keyed/trum_call.h"
#include "platform/file_system.h"
#include "platform/posix_launcher.h"

namespace {

namespace fs = std::filesystem;
using namespace morvan;

std::string g_self;  // this program, for the floor process
std::string g_dir;   // the report's directory

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void MakeIndex(morvan::platform::FileSystem& files, const std::string& name,
               const std::vector<std::string>& keys) {
  morvan::keyed::Engine engine(files);
  morvan::keyed::TrumRequest r;
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kCreate);
  r.channel = 1;
  r.file_name = name;
  r.key_length = 110;
  r.duplicate_flag = "U";
  morvan::keyed::TrumCall(r, engine);
  for (const auto& k : keys) {
    r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kAddKey);
    r.key = k;
    r.record = 1;
    morvan::keyed::TrumCall(r, engine);
  }
  engine.CloseAll();
}

FieldDefinitionRecord Field(int k) {
  static const char* kTypes[] = {"AN", "NU", "DA", "LG", "MO", "NA"};
  FieldDefinitionRecord f;
  f.type = kTypes[k % 6];
  f.name = "FIELD" + std::to_string(k);
  f.description = "Field number " + std::to_string(k);
  f.width = f.type == "MO" ? 30 : 8;
  f.decimals = f.type == "MO" ? 3 + k % 3 : 2;
  f.file = k % 4 == 0 ? "TMPFLD" : "FILE" + std::to_string(k % 3);
  f.statement_field = k;
  f.total_flag = f.type == "NU" ? 'Y' : 'N';
  f.total_element = k % 9 + 1;
  if (k % 10 == 7) {
    f.name = "REPTOT";
    f.file.clear();
    f.element = k % 9 + 1;
  }
  return f;
}

// The report MAXREP: sections, loops and fields first, then literal lines up
// to 5,000 lines.
void MakeReport(const std::string& dir) {
  fs::create_directories(fs::path(dir) / "DATA");
  const fs::path src = fs::path(MORVAN_SOURCE_DIR) / "demo";
  for (const char* f : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
    fs::copy_file(src / f, fs::path(dir) / f, fs::copy_options::overwrite_existing);

  std::vector<std::string> layout;
  FieldPositionTable table;
  std::vector<FieldDefinitionRecord> records;
  int next = 1;
  auto add_fields = [&](std::string line, int count) {
    for (int i = 0; i < count && next <= kMaxReportFields; ++i, ++next) {
      FieldDefinitionRecord f = Field(next);
      line += " ";
      table.line[next - 1] = static_cast<int>(layout.size()) + 1;
      table.column[next - 1] = static_cast<int>(line.size()) + 1;
      table.record[next - 1] = 15 + next - 1;
      records.push_back(f);
      line.push_back('\xB2');
      line.append(static_cast<size_t>(f.width - 1), '\xB0');
    }
    layout.push_back(line);
  };
  for (const char* section : {"#HEADER", "#BODY", "#TOTAL", "#FOOTER", "#BODY"}) {
    layout.push_back(section);
    layout.push_back("Page PPPP  DD/MM/YY HH:MM:SS" + std::string(30, ' ') + "\"quoted\"");
    add_fields("Fields", 3);
    for (int loop = 0; loop < 2; ++loop) {
      add_fields("~loop", 3);
      add_fields("~loop", 3);
      layout.push_back("between loops");
    }
  }
  while (next <= kMaxReportFields) add_fields("More", 4);
  while (layout.size() < 5000)
    layout.push_back("Literal line " + std::to_string(layout.size()) + std::string(20, ' ') +
                     std::string(70, 'x'));

  ReportHeader h;
  h.system_name = "BENCH";
  h.line_count = static_cast<int>(layout.size());
  h.line_width = 132;
  std::string rd(kReportRecordLength, '\0');
  rd += EncodeReportHeader(h);
  for (const auto& r : EncodeFieldPositionTable(table)) rd += r;
  for (const auto& f : records) rd += EncodeReportFieldDefinition(f);
  WriteFile(fs::path(dir) / "DATA" / "MAXREP.RD", rd);
  std::string rl;
  for (const auto& l : layout) rl += l + "\r\n";
  WriteFile(fs::path(dir) / "DATA" / "MAXREP.RL", rl);

  morvan::platform::FileSystem files(dir);
  std::vector<std::string> pd = {EncodeProgramInfoKey({"MAXREP", "LASER", 66, 60, 8.5f})};
  for (int n = 1; n <= 10; ++n) {
    pd.push_back(EncodeReportLoopKey("MAXREP", n, {"FILE" + std::to_string(n % 3), n % 2}));
    pd.push_back(LoopStatementSearchKey(n, 1 + n % 2) + "x");
  }
  MakeIndex(files, "DATA\\BENCH.PD", pd);
  std::vector<std::string> rv;
  for (int k = 1; k <= kMaxReportFields; k += 3) rv.push_back(FieldStatementSearchKey(k));
  MakeIndex(files, "DATA\\MAXREP.RV", rv);
  std::vector<std::string> sy = {"ABENCH"};
  MakeIndex(files, "DATA\\BENCH.SY", sy);

  WriteFile(fs::path(dir) / "GENCTX.DAT.base",
            "ProgramName=BENCH\nRunMode=1\nGeneratedSize=0\nRecordLocking=Y\n"
            "ArrayDeclareWord=DECLARE\nSubscriptOpen=[\nSubscriptClose=]\n"
            "ParameterWord=PARAMETERS\nInlineIfName=IIF\nDeclaredFile=FILE0|1|File 0|1|R\n"
            "DeclaredFile=FILE1|1|File 1|2|R\nDeclaredFile=FILE2|2|File 2|3|I\n"
            "DeclLineCounter=2000\nWorkFile=bmf.$$$\nProgramIndex=DATA\\BENCH.PD\n"
            "SystemIndex=DATA\\BENCH.SY\n");
}

// Starts argv in the report's directory with no terminal; its exit status.
int RunProcess(const std::vector<std::string>& argv) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(g_dir.c_str()) != 0) ::_exit(126);
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The work file and context as they are before a generation.
void Reset(const fs::path& d) {
  fs::copy_file(d / "GENCTX.DAT.base", d / "GENCTX.DAT", fs::copy_options::overwrite_existing);
  WriteFile(d / "bmf.$$$", "");
  fs::remove(d / "DATA" / "BENCH.GEN");
}

void BM_RptmakeWholeProcess(benchmark::State& state) {
  const std::string rptmake = morvan::platform::PosixLauncher::ExecutableDir() + "/RPTMAKE";
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Reset(g_dir);
    state.ResumeTiming();
    if (RunProcess({rptmake}) != 0) state.SkipWithError("RPTMAKE failed");
    state.PauseTiming();
    bytes = static_cast<size_t>(fs::file_size(fs::path(g_dir) / "bmf.$$$"));
    state.ResumeTiming();
  }
  state.counters["work_file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RptmakeWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a process that appends the bytes RPTMAKE wrote to the work file.
void BM_PlainWriterFloor(benchmark::State& state) {
  Reset(g_dir);
  const std::string rptmake = morvan::platform::PosixLauncher::ExecutableDir() + "/RPTMAKE";
  RunProcess({rptmake});
  fs::copy_file(fs::path(g_dir) / "bmf.$$$", fs::path(g_dir) / "expected.bytes",
                fs::copy_options::overwrite_existing);
  for (auto _ : state) {
    state.PauseTiming();
    Reset(g_dir);
    state.ResumeTiming();
    RunProcess({g_self, "--write-floor", "expected.bytes", "bmf.$$$"});
  }
}
BENCHMARK(BM_PlainWriterFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--write-floor") {
    // Read the bytes and append them in one write, as a plain program would.
    std::string bytes = ReadFile(argv[2]);
    std::FILE* f = std::fopen(argv[3], "ab");
    if (!f) return 1;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    return std::fclose(f) == 0 ? 0 : 1;
  }
  if (argc == 3 && std::string(argv[1]) == "--make-report") {
    // Only the report's directory, to look at a run by hand.
    MakeReport(argv[2]);
    Reset(argv[2]);
    return 0;
  }
  g_self = fs::canonical("/proc/self/exe").string();
  char tmpl[] = "/tmp/rptmake-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  g_dir = tmpl;
  MakeReport(g_dir);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_dir);
  return 0;
}
