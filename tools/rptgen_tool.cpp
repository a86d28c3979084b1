/*
 * Turns a program name and options into a report program on standard output. RunRptgen drives the
 * steps: it parses the arguments, reads the setup from the configuration, the keyed program
 * definition and the report's .RD file, and merges both into the context text. Files of an earlier
 * run are set aside before the new context is written. The generation then runs in this process or
 * as a child on the terminal, and the work file it leaves is mapped and printed through
 * OutputBlocks. The exit status depends on the generation, then the output, then the error log.
 */
#include "tools/rptgen_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>
#include <thread>

#include "designs/program_definition.h"
#include "designs/report_definition.h"
#include "keyed/engine.h"
#include "keyed/engine_codes.h"
#include "keyed/trum_call.h"
#include "platform/launcher.h"
#include "platform/posix_launcher.h"
#include "platform/program_version.h"
#include "platform/run_time_error.h"
#include "platform/spool_printer.h"
#include "rptmake/headless_console.h"
#include "rptmake/report_generator.h"
#include "rptmake/work_file_order.h"
#include "shell/config_reader.h"
#include "toolkit/context.h"
#include "toolkit/dos_name.h"
#include "tools/rptgen_output.h"

namespace morvan::tools {

namespace {

// The flag tells an empty file from one that could not be read, as both return an empty string.
std::string ReadAll(platform::FileSystem& files, const std::string& dos_name, bool& ok) {
  try {
    std::string bytes = files.ReadWholeFile(dos_name);
    ok = true;
    return bytes;
  } catch (const platform::RunTimeError&) {
    ok = false;
    return "";
  }
}

// Keeps the order of first appearance, which becomes the order of the default DeclaredFile lines.
// Empty names are dropped.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
    list.push_back(name);
}

}  // namespace

std::string RptgenUsage() {
  return "usage: rptgen [options] PROGRAM\n"
         "Generates the report procedures of the program PROGRAM as the program\n"
         "generator would: writes the generation context GENCTX.DAT and an empty work\n"
         "file bmf.$$$ in the current directory, runs RPTMAKE's generation, and prints\n"
         "the generated lines in line-number order without their numbers. The program\n"
         "definition is the data directory of FD01 + PROGRAM + \".PD\".\n"
         "\n"
         "options:\n"
         "  --system NAME      the system dictionary NAME.SY (default: the system of the\n"
         "                     report's definition, else the default system of FD01)\n"
         "  --file NAME|KIND|DESCRIPTION|ORDER|MODE\n"
         "                     a data file declared in the program (repeatable; default:\n"
         "                     the files the report's fields and loops use, in that\n"
         "                     order, as reference files: NAME|1|NAME|1|R)\n"
         "  --set NAME=VALUE   any item of the context (repeatable), for example\n"
         "                     --set RecordLocking=Y or --set ReportProcPrefix=R1\n"
         "  --terminal         start RPTMAKE on this terminal (default: its generation\n"
         "                     runs inside rptgen, without a terminal)\n"
         "  --numbered         print the work file as written, with its numbers\n"
         "  -h, --help         this text\n"
         "  -V, --version      the version of the suite\n"
         "\n"
         "exit status: 0 generated, 2 generated with errors (the generation error log\n"
         "is shown on standard error), 3 the generation was abandoned, 1 other failures\n";
}

// Stops at the first bad argument; what was parsed before it stays in the options, so they are
// usable only after true.
bool ParseRptgenArgs(const std::vector<std::string>& args, RptgenOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value, so the loop does not read it again as an argument. The next argument
    // is taken as it is, even with a leading dash: "--system --terminal" names a system
    // "--terminal".
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    if (a == "-h" || a == "--help") {
      o.help = true;
    } else if (a == "-V" || a == "--version") {
      o.version = true;
    } else if (a == "--terminal") {
      o.terminal = true;
    } else if (a == "--numbered") {
      o.numbered = true;
    } else if (a == "--system") {
      if (!value(o.system)) return false;
    } else if (a == "--file") {
      std::string f;
      if (!value(f)) return false;
      o.files.push_back(f);
    } else if (a == "--set") {
      std::string item;
      if (!value(item)) return false;
      // Only the first "=" divides, so "A=B=C" sets A to "B=C". An empty value is accepted, an
      // empty name is not.
      const size_t eq = item.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs NAME=VALUE, not " + item;
        return false;
      }
      // DeclaredFile may occur many times in a context, while an ordinary item holds one value and
      // a later one replaces it. It therefore joins the --file values, in command-line order.
      if (item.substr(0, eq) == "DeclaredFile")
        o.files.push_back(item.substr(eq + 1));
      else
        o.items.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (o.program.empty()) {
      o.program = a;
    } else {
      error = "one program only";
      return false;
    }
  }
  // Checked after the loop, as options may stand before or after the program. Help and version
  // need none.
  if (!o.help && !o.version && o.program.empty()) {
    error = "no program named";
    return false;
  }
  return true;
}

// Does no file access: the text depends on the two arguments alone, which lets the tests check it
// without a data directory.
std::string BuildContextText(const RptgenOptions& o, const RptgenSetup& s) {
  // The option wins over the report's own system, and that over the configured default. All three
  // may be empty, and SystemIndex is then left empty instead of naming a file ".SY".
  std::string system = !o.system.empty()          ? o.system
                       : !s.report_system.empty() ? s.report_system
                                                  : s.default_system;
  std::vector<std::pair<std::string, std::string>> items = {
      {"ProgramName", o.program},
      {"RunMode", "1"},
      {"GeneratedSize", "0"},
      {"ReportProcPrefix", ""},
      {"ProgramProcPrefix", ""},
      {"RecordLocking", "N"},
      {"ArrayDeclareWord", s.clipper ? "DECLARE" : "DIMENSION"},
      {"SubscriptOpen", s.clipper ? "[" : "("},
      {"SubscriptClose", s.clipper ? "]" : ")"},
      {"ParameterWord", "PARAMETERS"},
      {"InlineIfName", "IIF"},
      {"DeclLineCounter", "2000"},
      {"LoopUsed", "0000000000"},
      {"HighestTotalElement", "0"},
      {"ReportName", ""},
      {"HasFooter", "0"},
      {"HasTotals", "0"},
      {"WorkFile", "bmf.$$$"},
      {"ProgramIndex", s.data_prefix + o.program + ".PD"},
      {"SystemIndex", system.empty() ? "" : s.data_prefix + system + ".SY"},
  };
  // A known name is overwritten in its place, an unknown one goes to the end. With repeated names
  // the last value wins, since an appended item is found again by the next search. ProgramIndex is
  // already built here, so setting ProgramName does not change it.
  for (const auto& [name, value] : o.items) {
    auto it =
        std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.first == name; });
    if (it != items.end())
      it->second = value;
    else
      items.emplace_back(name, value);
  }
  // Files named by option replace the report's own list as a whole; the two are never merged. A
  // default entry for DEPT becomes DEPT|1|DEPT|1|R.
  std::vector<std::string> files = o.files;
  if (files.empty())
    for (const std::string& f : s.used_files)
      files.push_back(FormatDeclaredFile({f, 1, f, 1, "R"}));

  std::string text = "# Generation context written by rptgen\r\n";
  // The DeclaredFile lines follow InlineIfName. That item is in the defaults and an override
  // changes only its value, so the lines are written exactly once.
  for (const auto& [name, value] : items) {
    text += name + "=" + value + "\r\n";
    if (name == "InlineIfName")
      for (const std::string& f : files) text += "DeclaredFile=" + f + "\r\n";
  }
  return text;
}

// The configuration comes first because its data prefix is part of the name of each file opened
// after it. A missing report definition is no failure here: the setup then just lacks what it
// would have supplied.
bool FindRptgenSetup(platform::FileSystem& files, const std::string& program, RptgenSetup& s,
                     std::string& error) {
  {
    // These objects serve only to read the configuration and are gone before the keyed engine
    // starts; the three values needed later are copied out.
    rptmake::HeadlessConsole console;
    platform::PosixLauncher launcher(console);
    platform::SpoolPrinter printer(files);
    platform::Platform machine{console, files, launcher, printer};
    Context ctx(machine);
    try {
      ReadSessionConfig(ctx);
    } catch (const platform::RunTimeError& e) {
      error = "cannot read FD01 (run-time error " + std::to_string(e.number()) + ")";
      return false;
    }
    s.data_prefix = ctx.config.data_prefix;
    s.clipper = ctx.config.IsClipper();
    s.default_system = ctx.config.default_system;
  }

  keyed::Engine engine(files);
  // One request serves the open and all searches below, so the find lambda sets the operation and
  // key anew each time.
  keyed::TrumRequest r;
  r.operation = keyed::OperationCode(keyed::TrumOperation::kOpen);
  r.channel = 1;
  r.file_name = s.data_prefix + program + ".PD";
  keyed::TrumCall(r, engine);
  if (r.status != TrumStatus::kDone) {
    error = "cannot open " + r.file_name + ": " + keyed::EngineErrorText(r.engine_error);
    return false;
  }
  // The key found may be a later one than the key asked for, so callers decode it to see whether
  // it is of the kind they want.
  auto find = [&](const std::string& key) -> std::optional<std::string> {
    r.operation = keyed::OperationCode(keyed::TrumOperation::kFindNotBelow);
    r.channel = 1;
    r.key = key;
    keyed::TrumCall(r, engine);
    if (r.status != TrumStatus::kDone) return std::nullopt;
    return r.key;
  };
  if (auto key = find(kProgramInfoSearch))
    if (auto info = DecodeProgramInfoKey(*key)) s.report_name = info->report_name;
  std::vector<std::string> loop_files;
  // Loops are numbered from 1 without gaps, and the first number not found ends the search. With
  // loops 1, 2 and 4 only the first two would be read.
  for (int n = 1; n <= 255; ++n) {
    auto key = find(ReportLoopSearchKey(s.report_name, n));
    auto loop = key ? DecodeReportLoopKey(*key, s.report_name, n) : std::nullopt;
    if (!loop) break;
    AddOnce(loop_files, loop->file);
  }
  engine.CloseAll();

  // The report's system and the files of its fields, in layout order; an
  // unreadable definition is RPTMAKE's to report.
  const std::string rd = s.data_prefix + s.report_name + ".RD";
  bool read = false;
  // The report name comes out of a data file, so it is checked before it is used in a path. A name
  // that fails leaves read false, and only the loop files are then collected.
  const std::string definition =
      IsSafeFileName(s.report_name, 10) ? ReadAll(files, rd, read) : std::string();
  if (read) {
    // Records of the definition by number, from 1; bytes past its end are NUL.
    auto record = [&](int n) {
      std::string bytes(kReportRecordLength, '\0');
      const size_t at = static_cast<size_t>(n - 1) * kReportRecordLength;
      // A short last record is copied as far as it goes. The test of n comes first because for n
      // below 1 the offset has wrapped to a huge value or is otherwise meaningless.
      if (n >= 1 && at < definition.size()) definition.copy(bytes.data(), kReportRecordLength, at);
      return bytes;
    };
    s.report_system = DecodeReportHeader(record(2)).system_name;
    std::vector<std::string> records;
    // The field position table follows the header in record 2, so its first part is record 3.
    for (int i = 0; i < kFieldTableRecords; ++i) records.push_back(record(3 + i));
    const auto table = DecodeFieldPositionTable(records);
    // Holds indexes into the table, so that line, column and record stay together while sorting.
    // Entries without a positive line and record are left out.
    std::vector<int> order;
    for (int k = 0; k < kMaxReportFields; ++k)
      if (table.line[k] > 0 && table.record[k] > 0) order.push_back(k);
    // Sorts by line, then column: positions (2,5), (1,40), (1,3) come out as (1,3), (1,40), (2,5).
    // Equal positions keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return std::pair(table.line[a], table.column[a]) < std::pair(table.line[b], table.column[b]);
    });
    for (int k : order) {
      auto f = DecodeReportFieldDefinition(record(table.record[k]));
      if (!f.IsTemporary()) AddOnce(s.used_files, f.file);
    }
  }
  // Loop files come last, and one already used by a field keeps its earlier place: fields using
  // DEPT and loops over EMPLOYEE and DEPT give DEPT, EMPLOYEE.
  for (const std::string& f : loop_files) AddOnce(s.used_files, f);
  return true;
}

namespace {

// RPTMAKE by its fixed path, on this terminal, in the directory of files,
// without a shell. Spawned rather than forked: nothing of this process is
// copied for it. while_running is called once it has started.
int RunProgramOnTerminal(const std::string& path, const std::string& dir,
                         const std::function<void()>& while_running, std::string& error) {
  // The change of directory happens in the child alone; this process stays where it is.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // argv wants pointers to non-const char, but the strings are not modified. The child gets its
  // path as argv[0] and no arguments.
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno, hence strerror(failed) below.
  const int failed = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    error = "cannot start " + path + ": " + std::strerror(failed);
    return -1;
  }
  // Called before the wait, so that its work overlaps with the child's run. It is not called when
  // the start failed.
  while_running();
  int status = 0;
  // A signal handled by this process can interrupt the wait; the child is still running then, so
  // the wait is repeated.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost " + path;
      return -1;
    }
  }
  // An exit status is 0 to 255, so it cannot be mistaken for the -1 of a failure.
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  error = path + " ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return -1;
}

// The next stage of a generation, which rptgen stands in for: nothing runs
// after the report stage.
class NoNextStage : public platform::Launcher {
 public:
  std::optional<std::string> Find(const std::string&) const override { return std::nullopt; }
  void Replace(const std::string&) override {}
  void RunShell() override {}
};

// RPTMAKE's generation run in this process, without a terminal, as RPTMAKE
// runs when started without one (the same code): one process start fewer.
// while_running goes on beside it. Its exit status as RPTMAKE's would be, or
// what went wrong on err.
int RunGeneratorHere(platform::FileSystem& files, std::ostream& err,
                     const std::function<void()>& while_running) {
  // Declared outside the try block, since it must still be reachable for the join after the
  // generation.
  std::thread beside;
  try {
    beside = std::thread(while_running);
  } catch (const std::system_error&) {  // no thread to be had: before the generation
    while_running();
  }
  rptmake::HeadlessConsole console;
  NoNextStage next;
  platform::SpoolPrinter printer(files);
  platform::Platform machine{console, files, next, printer};
  std::string failure;
  // Stays 1 when the generation throws, so the caller reports a failure and does not print the
  // work file.
  int status = 1;
  try {
    status = rptmake::RunReportGenerator(machine, failure,
                                         [&](const std::string& line) { err << line << "\n"; });
  } catch (const std::exception& e) {
    failure = std::string("RPTMAKE: ") + e.what();
  } catch (...) {  // the thread beside must be joined whatever happens
    failure = "RPTMAKE: the generation failed";
  }
  // Destroying a thread that is still joinable ends the process, and the callback uses objects of
  // the caller, so nothing may return before this. It is not joinable when the callback ran
  // inline.
  if (beside.joinable()) beside.join();
  if (!failure.empty()) err << failure << "\n";
  return status;
}

// The hand-over files of an earlier run, moved out of the way under names of
// their own and removed while the generation runs: removing (or replacing)
// a file written a moment before costs a millisecond or more of the file
// system's time, which the generation then hides. Put back where they were
// when rptgen stops before that.
class SetAside {
 public:
  ~SetAside() {
    // RENAME_NOREPLACE makes the check and the move one step: a new file under the old name is
    // kept, and the old one is removed. After RemoveAll the list is empty and nothing happens
    // here.
    for (const auto& [path, aside] : moved_)
      if (::renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0)
        ::unlink(aside.c_str());  // a new file has its name by now
  }
  // Whether the name is free now: the file moved, or none there. A file
  // that cannot be moved is left where it is (the write replaces it then).
  bool Move(platform::FileSystem& files, const std::string& dos_name) {
    const auto path = files.Resolve(dos_name);
    if (!path) return false;
    struct stat st {};
    // lstat looks at the name itself, so a symbolic link is not followed; like a directory, it is
    // not a regular file and stays in place.
    if (::lstat(path->c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    // Tries names such as bmf.$$$.old-4321-0, then -1 and so on while the name is taken. The
    // process number keeps runs at the same time apart. Any other error gives up at once.
    for (int n = 0; n < 100; ++n) {
      std::string aside = *path + ".old-" + std::to_string(::getpid()) + "-" + std::to_string(n);
      if (::renameat2(AT_FDCWD, path->c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
        moved_.emplace_back(*path, std::move(aside));
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  // Clearing the list makes a second call, and the destructor, do nothing. There is no lock:
  // RunRptgen calls it again only after the thread beside has been joined.
  void RemoveAll() {
    for (const auto& moved : moved_) ::unlink(moved.second.c_str());
    moved_.clear();
  }

 private:
  std::vector<std::pair<std::string, std::string>> moved_;  // from, to
};

// A file's bytes through a read-only mapping: they stay in the system's
// cache, nothing is copied into fresh memory.
class MappedFile {
 public:
  // Failure is kept for ok() rather than thrown. The descriptor can be closed at the end because a
  // mapping outlives it.
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      size_ = static_cast<size_t>(st.st_size);
      ok_ = true;
      // mmap refuses a length of 0, so an empty file is ok with no mapping and bytes() gives an
      // empty view.
      if (size_ > 0) {
        void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED)
          ok_ = false;
        else
          data_ = static_cast<const char*>(at);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
  }
  // A copy would unmap the same memory a second time.
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool ok() const { return ok_; }
  // The view is valid only as long as this object lives.
  std::string_view bytes() const { return data_ ? std::string_view(data_, size_) : ""; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
  bool ok_ = false;
};

}  // namespace

int RunRptgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              platform::FileSystem& files, const std::string& rptmake_path) {
  RptgenOptions o;
  std::string error;
  if (!ParseRptgenArgs(args, o, error)) {
    err << "rptgen: " << error << "\n" << RptgenUsage();
    return 1;
  }
  if (o.help) {
    out << RptgenUsage();
    return 0;
  }
  if (o.version) {
    out << platform::VersionLine("rptgen");
    return 0;
  }
  // Checked before the name becomes part of any path.
  if (!IsSafeFileName(o.program, 8)) {
    err << "rptgen: " << o.program << " is no program name (1 to 8 characters, no path)\n";
    return 1;
  }
  RptgenSetup setup;
  if (!FindRptgenSetup(files, o.program, setup, error)) {
    err << "rptgen: " << error << "\n";
    return 1;
  }
  const std::string text = BuildContextText(o, setup);
  // The text is parsed back so that the values used here are the ones the generation will see.
  // With --set WorkFile=X.TMP it is X.TMP that is set aside and later printed.
  const GenerationContext context = ParseGenerationContext(text);
  std::string log;
  // The name is checked again because --set ProgramName can differ from the argument checked
  // above. If it fails, log stays empty and no log is looked for.
  if (IsSafeFileName(context.program_name, 8))
    log = setup.data_prefix + context.program_name + ".GEN";
  // Hand-over files of this one run: atomic, not synced (as RPTMAKE writes
  // the context back). A log of an earlier run would mislead.
  SetAside earlier;
  // The result is not needed: the context is written in either case, replacing a file that could
  // not be moved.
  earlier.Move(files, kContextFileName);
  const bool work_file_free = earlier.Move(files, context.work_file);
  const bool log_free = log.empty() || earlier.Move(files, log);
  try {
    files.WriteWholeFile(kContextFileName, text, platform::FileSystem::Durability::kAtomicOnly);
    // Where the name is free, the generation makes the new, empty work file
    // as it opens it.
    if (!work_file_free)
      files.WriteWholeFile(context.work_file, "", platform::FileSystem::Durability::kAtomicOnly);
    // An old log still in place would otherwise be shown as this run's errors. If a step in this
    // block throws, the return lets the destructor of earlier put the moved files back.
    if (!log_free) files.Delete(log);
  } catch (const platform::RunTimeError& e) {
    err << "rptgen: run-time error " << e.number() << " (" << e.where() << ")\n";
    return 1;
  }

  const auto remove_earlier = [&] { earlier.RemoveAll(); };
  const int status =
      o.terminal ? RunProgramOnTerminal(rptmake_path, files.CurrentDir(), remove_earlier, error)
                 : RunGeneratorHere(files, err, remove_earlier);
  // Does nothing when the callback has already run. It matters when RPTMAKE could not be started:
  // the callback was then skipped, and the earlier files are removed here.
  earlier.RemoveAll();
  // Negative when RPTMAKE on the terminal could not be started or waited for, or ended by a
  // signal; error then holds the reason.
  if (status < 0) {
    err << "rptgen: " << error << "\n";
    return 1;
  }
  if (status == 3) {
    err << "rptgen: the generation was abandoned\n";
    return 3;
  }
  if (status != 0) {
    err << "rptgen: RPTMAKE ended with status " << status << "\n";
    return 1;
  }

  // A name that cannot be resolved becomes an empty path, which fails to open, so both cases end
  // in the one message below.
  const auto work_path = files.Resolve(context.work_file);
  const MappedFile mapped(work_path ? *work_path : std::string());
  if (!mapped.ok()) {
    err << "rptgen: cannot read " << context.work_file << "\n";
    return 1;
  }
  const std::string_view work = mapped.bytes();
  {
    OutputBlocks blocks(out);
    if (o.numbered) {
      // The work file as it is, without its CRs.
      for (size_t at = 0; at < work.size();) {
        // Without a further CR, find gives npos and min turns it into the end. "A\r\nB\r\n" is put
        // as "A", "\nB" and "\n"; at is then 7, past the size of 6, and the loop ends.
        const size_t cr = std::min(work.find('\r', at), work.size());
        blocks.Put(work.substr(at, cr - at));
        at = cr + 1;
      }
    } else {
      // hardware_concurrency may return 0 when it is unknown, which becomes 1; 16 becomes 4.
      const size_t parts = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
      rptmake::ForEachAssembledLine(
          work, [&](std::string_view line) { blocks.Line(line); }, parts);
    }
    // Called here for its result, since the destructor finishes the output too but cannot report a
    // failure.
    if (!blocks.Finish()) {
      err << "rptgen: cannot write the program to standard output\n";
      return 1;
    }
  }
  bool ok = false;
  // A run without errors leaves no log (asked first: a throw costs more).
  const std::string log_text = !log.empty() && files.Exists(log) ? ReadAll(files, log, ok) : "";
  // The program has been printed by now, so status 2 still comes with complete output.
  if (!log_text.empty()) {
    err << "Generation errors (" << log << "):\n";
    for (char c : log_text)
      if (c != '\r') err.put(c);
    return 2;
  }
  return 0;
}

}  // namespace morvan::tools
