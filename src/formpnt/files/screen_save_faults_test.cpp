// A program killed at any step of a save, a quit or the settling of an
// interrupted session: a forked child runs the step with the file system's
// fault hook ending it at the k-th change of a file, for k = 1, 2, ...
// until it runs through. After each kill the next open's check must find
// the screen's pair old or new, never a mix, and once the user's answer is
// applied nothing of the session may be left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "designs/field_records.h"
#include "designs/screen_file.h"
#include "formpnt/files/screen_files.h"
#include "formpnt/testing/formpnt_test_machine.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

constexpr int kKilled = 77;

struct Pair {
  std::string sd, fd;
  bool operator==(const Pair&) const = default;
};

Pair PairOf(const FormpntMachine& m, const std::string& name) {
  return {m.Read(name + ".SD"), m.Read(name + ".FD")};
}

ScreenDefinition Screen(const std::string& description) {
  ScreenDefinition def;
  def.description = description;
  return def;
}

std::string Fields(const std::string& name) {
  FieldRecord r;
  r.status = 1;
  r.name = name;
  FieldFileHeader h;
  h.highest = 2;
  h.in_use = 1;
  return EncodeFieldFileHeader(h) + EncodeFieldRecord(r);
}

const Pair kOld{FormatScreenFile(Screen("old")), Fields("OLDFIELD")};
const Pair kNew{FormatScreenFile(Screen("new")), Fields("NEWFIELD")};

// OLD amended: backups taken, the working copy painted.
void Amended(FormpntMachine& m) {
  m.Write("OLD.SD", kOld.sd);
  m.Write("OLD.FD", kOld.fd);
  MakeBackups(m.ctx(), "OLD");
  MakeWorkingCopy(m.ctx(), "OLD", true);
  m.Write("OLD.WFD", kNew.fd);
}

// OLD saved by a session that ended before it dropped its backups.
void SavedButNotClosed(FormpntMachine& m) {
  m.Write("OLD.SD", kNew.sd);
  m.Write("OLD.FD", kNew.fd);
  m.Write("OLD.bsd", kOld.sd);
  m.Write("OLD.bfd", kOld.fd);
}

// Runs step in a child killed at the k-th file change; true when it ran through.
bool RunKilledAt(FormpntMachine& m, int k, const std::function<void(Context&)>& step) {
  const pid_t child = ::fork();
  if (child == 0) {
    int changes = 0;
    m.files.SetFaultHook([&](const std::string&) {
      if (++changes == k) ::_exit(kKilled);
    });
    try {
      step(m.ctx());
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "the step failed at kill point " << k;
  return WEXITSTATUS(status) == 0;
}

// The next open of name: the pair is one of the allowed ones; the user's
// restore brings back `restored`.
void NextOpenFinds(FormpntMachine& m, const std::string& name, const std::vector<Pair>& allowed,
                   const Pair& restored, int k) {
  const Leftovers left = CheckLeftovers(m.ctx(), name);
  const Pair now = PairOf(m, name);
  EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), now) != allowed.end())
      << name << " mixed after a kill at step " << k;
  if (left == Leftovers::kBackups) {
    RestoreFromBackups(m.ctx(), name);
    EXPECT_EQ(PairOf(m, name), restored) << name << " restored after a kill at step " << k;
  }
  for (const char* ext : {".bsd", ".bfd", ".WFD", ".NSD", ".NFD", ".SAV"})
    EXPECT_FALSE(m.Exists(name + ext)) << name << ext << " left after a kill at step " << k;
}

struct Scenario {
  const char* what;
  std::function<void(FormpntMachine&)> before;
  std::function<void(Context&)> step;
  std::vector<Pair> old_name;  // what OLD may hold after the kill
  std::vector<Pair> new_name;  // what NEW may hold ({} : not touched)
};

TEST(ScreenSaveFaultsTest, AKillAtAnyStepLeavesTheOldPairOrTheNewOne) {
  const Pair none{"", ""};
  const Scenario scenarios[] = {
      {"save and exit",
       Amended,
       [](Context& c) { SaveAndExit(c, "OLD", Screen("new")); },
       {kOld, kNew},
       {}},
      {"save and continue",
       Amended,
       [](Context& c) { SaveAndContinue(c, "OLD", Screen("new")); },
       {kOld, kNew},
       {}},
      {"save under another name",
       Amended,
       [](Context& c) { SaveUnderNewName(c, "OLD", true, "NEW", Screen("new"), false); },
       {kOld},
       {none, kNew}},
      {"save under another name, then continue",
       Amended,
       [](Context& c) { SaveUnderNewName(c, "OLD", true, "NEW", Screen("new"), true); },
       {kOld},
       {none, kNew}},
      {"quit", Amended, [](Context& c) { UndoPainting(c, "OLD", true); }, {kOld}, {}},
      {"restoring the backups",
       SavedButNotClosed,
       [](Context& c) { RestoreFromBackups(c, "OLD"); },
       {kOld, kNew},
       {}},
      {"keeping the files",
       SavedButNotClosed,
       [](Context& c) { KeepScreenFiles(c, "OLD"); },
       {kNew},
       {}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    int k = 1;
    for (;; ++k) {
      FormpntMachine m;
      s.before(m);
      const bool ran_through = RunKilledAt(m, k, s.step);
      NextOpenFinds(m, "OLD", s.old_name, kOld, k);
      if (!s.new_name.empty()) NextOpenFinds(m, "NEW", s.new_name, none, k);
      if (ran_through || k > 60) break;
    }
    EXPECT_GT(k, 2) << "the fault hook saw no file changes";
    EXPECT_LE(k, 60);
  }
}

}  // namespace
}  // namespace morvan::formpnt
