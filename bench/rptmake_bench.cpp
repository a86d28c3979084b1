// RPTMAKE on a maximal report (100 fields, 10 report loops, memos, totals,
// every section) with layouts of 1,000, 5,000 and 32,000 lines, as a whole
// process from start to end, side by side with its floors: a plain program
// that appends the same bytes to the work file in one write, and cat doing
// the same. Also RPTMAKE's fixed start-up (a run that finds no report to
// generate) beside a process that does nothing, and rptgen (which runs
// RPTMAKE and assembles its output) beside RPTMAKE alone, with rptgen's
// peak memory. Every process is started the same way (fork, exec, wait) in
// the report's directory.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/run_process.h"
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

std::string g_root;  // the directories of the reports, one for each size
std::string g_bin;   // the built programs

const int kLayoutSizes[] = {1000, 5000, 32000};

std::string DirFor(long lines) {
  return g_root + "/" + std::to_string(lines);
}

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
  r.duplicate_flag = 'U';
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
// to the given number of lines.
void MakeReport(const std::string& dir, size_t lines) {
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
  while (layout.size() < lines)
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

using bench::RunProcess;

// The work file and context as they are before a generation: new files, as
// rptgen makes them (writing over the old ones instead would have the file
// system write them out during the run that follows).
void Reset(const fs::path& d) {
  fs::remove(d / "GENCTX.DAT");
  fs::copy_file(d / "GENCTX.DAT.base", d / "GENCTX.DAT");
  fs::remove(d / "bmf.$$$");
  WriteFile(d / "bmf.$$$", "");
  fs::remove(d / "DATA" / "BENCH.GEN");
  fs::remove(d / "rptgen.out");
}

// One process per iteration, after the directory is put back as it was
// before a generation.
template <typename Run>
void EachRun(benchmark::State& state, const std::string& dir, Run run) {
  for (auto _ : state) {
    state.PauseTiming();
    Reset(dir);
    state.ResumeTiming();
    if (run() != 0) state.SkipWithError("the process failed");
  }
}

// The peak resident size of one more run, untimed, of a program (with all
// it starts) from the state Reset leaves.
long PeakKb(const std::string& dir, std::vector<std::string> argv, const std::string& out = {}) {
  Reset(dir);
  const std::string figure = dir + "/peak.kb";
  argv.insert(argv.begin(), {g_bin + "/peak_of", figure});
  if (RunProcess(dir, argv, {.out = out}) != 0) return 0;
  return std::stol(ReadFile(figure));
}

void Rptmake(benchmark::State& state) {
  const std::string dir = DirFor(state.range(0));
  EachRun(state, dir, [&] { return RunProcess(dir, {g_bin + "/RPTMAKE"}); });
  state.counters["work_file_bytes"] = static_cast<double>(fs::file_size(dir + "/bmf.$$$"));
  state.counters["peak_kb"] = static_cast<double>(PeakKb(dir, {g_bin + "/RPTMAKE"}));
}

void PlainWriter(benchmark::State& state) {
  const std::string dir = DirFor(state.range(0));
  EachRun(state, dir, [&] {
    return RunProcess(dir, {g_bin + "/plain_writer", "expected.bytes", "bmf.$$$"});
  });
}

void Cat(benchmark::State& state) {
  const std::string dir = DirFor(state.range(0));
  EachRun(state, dir, [&] {
    return RunProcess(dir, {"/bin/cat", "expected.bytes"}, {.out = "bmf.$$$", .append = true});
  });
}

// rptgen generating the same report: writes the context, runs RPTMAKE,
// prints the program in line-number order.
void Rptgen(benchmark::State& state) {
  const std::string dir = DirFor(state.range(0));
  EachRun(state, dir, [&] {
    return RunProcess(dir, {g_bin + "/rptgen", "BENCH"}, {.out = dir + "/rptgen.out"});
  });
  state.counters["output_bytes"] = static_cast<double>(fs::file_size(dir + "/rptgen.out"));
  state.counters["peak_kb"] =
      static_cast<double>(PeakKb(dir, {g_bin + "/rptgen", "BENCH"}, dir + "/rptgen.out"));
}

// The fixed cost of a run: RPTMAKE on a program whose report is not there
// (run mode 4), which reads the configuration, the context and the program
// definition and hands over; beside it, a process that does nothing.
void RptmakeStartUp(benchmark::State& state) {
  const std::string dir = g_root + "/startup";
  EachRun(state, dir, [&] { return RunProcess(dir, {g_bin + "/RPTMAKE"}); });
}

void EmptyProcess(benchmark::State& state) {
  const std::string dir = g_root + "/startup";
  EachRun(state, dir, [&] { return RunProcess(dir, {"/bin/true"}); });
}

void Register() {
  for (auto* b :
       {benchmark::RegisterBenchmark("Rptmake", Rptmake),
        benchmark::RegisterBenchmark("PlainWriter", PlainWriter),
        benchmark::RegisterBenchmark("Cat", Cat), benchmark::RegisterBenchmark("Rptgen", Rptgen)}) {
    for (int lines : kLayoutSizes) b->Arg(lines);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  for (auto* b : {benchmark::RegisterBenchmark("RptmakeStartUp", RptmakeStartUp),
                  benchmark::RegisterBenchmark("EmptyProcess", EmptyProcess)})
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// The reports of every size, each with the bytes RPTMAKE writes for it (the
// floors write those), and the directory of the start-up run.
void MakeAll() {
  for (int lines : kLayoutSizes) {
    const std::string dir = DirFor(lines);
    MakeReport(dir, static_cast<size_t>(lines));
    Reset(dir);
    RunProcess(dir, {g_bin + "/RPTMAKE"});
    fs::copy_file(dir + "/bmf.$$$", dir + "/expected.bytes", fs::copy_options::overwrite_existing);
  }
  const std::string startup = g_root + "/startup";
  MakeReport(startup, 10);
  fs::remove(fs::path(startup) / "DATA" / "MAXREP.RD");
  std::string base = ReadFile(fs::path(startup) / "GENCTX.DAT.base");
  base.replace(base.find("RunMode=1"), 9, "RunMode=4");
  WriteFile(fs::path(startup) / "GENCTX.DAT.base", base);
}

}  // namespace

int main(int argc, char** argv) {
  g_bin = morvan::platform::PosixLauncher::ExecutableDir();
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--make-report") {
    // Only the report's directory (of 5,000 lines unless told), to look at a
    // run by hand.
    MakeReport(argv[2], argc == 4 ? static_cast<size_t>(std::stol(argv[3])) : 5000);
    Reset(argv[2]);
    return 0;
  }
  char tmpl[] = "/tmp/rptmake-bench-XXXXXX";
  if (!::mkdtemp(tmpl)) return 1;
  g_root = tmpl;
  MakeAll();
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(g_root);
  return 0;
}
