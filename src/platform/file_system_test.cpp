#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/file_channels.h"
#include "platform/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace morvan::platform {
namespace {

// The error number a call raises, 0 when it raises none.
template <typename Call>
int number(Call f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.number();
  }
  return 0;
}

class FileSystemTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  FileSystem fs{dir.path()};
  FileChannels ch{fs};
};

TEST_F(FileSystemTest, NamesIgnoreCaseAndBackslashSeparates) {
  dir.Write("data/Pay.SD", "x");
  EXPECT_TRUE(fs.Exists("DATA\\PAY.sd"));
  EXPECT_TRUE(fs.Exists("data/pay.SD"));
  EXPECT_FALSE(fs.Exists("DATA\\PAY.FD"));
  // Creating a file that exists in another case reuses it.
  EXPECT_EQ(fs.PathForCreate("DATA\\PAY.SD"), dir.path() + "/data/Pay.SD");
  EXPECT_EQ(fs.PathForCreate("DATA\\NEW.SD"), dir.path() + "/data/NEW.SD");
  EXPECT_TRUE(fs.Copy("data\\pay.sd", "DATA\\PAY.bsd"));
  EXPECT_EQ(dir.Read("data/PAY.bsd"), "x");
  EXPECT_FALSE(fs.Rename("DATA\\PAY.SD", "DATA\\PAY.BSD"));  // target exists
  EXPECT_TRUE(fs.Delete("DATA\\PAY.BSD"));
  EXPECT_TRUE(fs.Rename("DATA\\PAY.SD", "DATA\\PAY.BSD"));
  EXPECT_TRUE(dir.Exists("data/PAY.BSD"));
  EXPECT_FALSE(fs.Delete("DATA\\PAY.SD"));
}

// A name is found the same way whether or not it exists as spelt: every
// part spelt exactly first, else in any case (the first in name order).
// Directories, pipes and dangling links are never read as files.
TEST_F(FileSystemTest, NamesResolveExactSpellingFirstThenAnyCase) {
  dir.Write("Data/PAY.SD", "upper");
  dir.Write("Data/Pay.sd", "mixed");
  dir.Write("Data/only.rl", "only");
  ASSERT_EQ(::mkfifo((dir.path() + "/Data/PIPE.RL").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.path() + "/nowhere", dir.path() + "/Data/GONE.RL");
  struct Case {
    const char* name;
    const char* path;  // below the directory; null: not found
    const char* bytes;
    int error;  // of a whole-file read and of an input channel
  } cases[] = {
      {"Data\\Pay.sd", "/Data/Pay.sd", "mixed", 0},
      {"Data/PAY.SD", "/Data/PAY.SD", "upper", 0},
      {"DATA\\pay.Sd", "/Data/PAY.SD", "upper", 0},
      {"data\\ONLY.RL", "/Data/only.rl", "only", 0},
      {"Data\\..\\DATA\\Only.Rl", "/Data/../Data/only.rl", "only", 0},
      {"DATA", "/Data", nullptr, kPathFileAccessError},
      {"DATA\\PIPE.RL", "/Data/PIPE.RL", nullptr, kPathFileAccessError},
      {"DATA\\GONE.RL", nullptr, nullptr, kFileNotFound},
      {"DATA\\MISSING.RL", nullptr, nullptr, kFileNotFound},
      {"NODIR\\ONLY.RL", nullptr, nullptr, kFileNotFound},
  };
  for (const Case& c : cases) {
    const auto path = fs.Resolve(c.name);
    EXPECT_EQ(path, c.path ? std::optional(dir.path() + c.path) : std::nullopt) << c.name;
    EXPECT_EQ(fs.Exists(c.name), c.bytes != nullptr) << c.name;
    try {
      EXPECT_EQ(fs.ReadWholeFile(c.name), c.bytes ? c.bytes : "") << c.name;
      EXPECT_EQ(c.error, 0) << c.name;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.error) << c.name;
    }
    if (std::string(c.name).find("PIPE") != std::string::npos) continue;  // would wait for a writer
    try {
      ch.Open(1, c.name, FileMode::kInput);
      EXPECT_EQ(ch.LineInput(1), c.bytes ? c.bytes : "") << c.name;
      ch.Close(1);
      EXPECT_EQ(c.error, 0) << c.name;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.error) << c.name;
    }
  }
}

TEST_F(FileSystemTest, FindMatchesPatternsInNameOrder) {
  dir.Write("b.SD", "");
  dir.Write("A.sd", "");
  dir.Write("AB.FD", "");
  dir.Write("sub/C.SD", "");
  EXPECT_EQ(fs.Find("*.SD"), (std::vector<std::string>{"A.sd", "b.SD"}));
  EXPECT_EQ(fs.Find("?.*"), (std::vector<std::string>{"A.sd", "b.SD"}));
  EXPECT_EQ(fs.Find("A*"), (std::vector<std::string>{"A.sd", "AB.FD"}));
  EXPECT_EQ(fs.Find("SUB\\*.sd"), (std::vector<std::string>{"C.SD"}));
  EXPECT_TRUE(fs.Find("*.XX").empty());
  EXPECT_TRUE(FileSystem::MatchPattern("NAME.*", "NAME"));
}

TEST_F(FileSystemTest, WholeFileWriteReplacesAtomically) {
  namespace fs_ = std::filesystem;
  // Synced or not, the file under the name is replaced whole, a link there
  // is replaced and not written through, a directory there is refused and
  // stays, and no temporary file is left behind.
  for (auto durability : {FileSystem::Durability::kSynced, FileSystem::Durability::kAtomicOnly}) {
    testing::TempDir d;
    FileSystem f(d.path());
    d.Write("OLD.TXT", "old");
    f.WriteWholeFile("old.txt", "new", durability);
    EXPECT_EQ(d.Read("OLD.TXT"), "new");
    f.WriteWholeFile("FRESH.TXT", "fresh", durability);
    EXPECT_EQ(d.Read("FRESH.TXT"), "fresh");
    d.Write("TARGET", "target");
    fs_::create_symlink(d.path() + "/TARGET", d.path() + "/LINK.TXT");
    f.WriteWholeFile("LINK.TXT", "link", durability);
    EXPECT_FALSE(fs_::is_symlink(d.path() + "/LINK.TXT"));
    EXPECT_EQ(d.Read("LINK.TXT"), "link");
    EXPECT_EQ(d.Read("TARGET"), "target");
    d.Write("SUB.TXT/INSIDE", "inside");
    EXPECT_EQ(number([&] { f.WriteWholeFile("SUB.TXT", "x", durability); }), kPathFileAccessError);
    EXPECT_EQ(d.Read("SUB.TXT/INSIDE"), "inside");
    EXPECT_EQ(number([&] { f.WriteWholeFile("NODIR\\X.TXT", "x", durability); }), kPathNotFound);
    // OLD, FRESH, TARGET, LINK and SUB
    EXPECT_EQ(std::distance(fs_::directory_iterator(d.path()), fs_::directory_iterator()), 5);
  }
}

TEST_F(FileSystemTest, WholeFileReadsRefuseMissingFilesAndDirectories) {
  dir.Write("DATA/R.rl", std::string("a\0b", 3));
  EXPECT_EQ(fs.ReadWholeFile("DATA\\R.RL"), std::string("a\0b", 3));
  for (const auto& [name, error] :
       {std::pair{"DATA\\MISSING.RL", kFileNotFound}, std::pair{"DATA", kPathFileAccessError}}) {
    try {
      fs.ReadWholeFile(name);
      ADD_FAILURE() << name;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), error) << name;
    }
  }
}

TEST_F(FileSystemTest, TextChannelsWriteCrLfAndReadEitherEnding) {
  ch.Open(1, "OUT.TXT", FileMode::kOutput);
  ch.PrintLine(1, "one");
  ch.PrintText(1,
               "two\nthree\r\n\"q,1\" , x,y\x1A"
               "after");
  ch.Close(1);
  EXPECT_EQ(dir.Read("OUT.TXT").substr(0, 5), "one\r\n");
  ch.Open(1, "out.txt", FileMode::kInput);
  EXPECT_EQ(ch.LineInput(1), "one");
  EXPECT_EQ(ch.LineInput(1), "two");
  EXPECT_EQ(ch.LineInput(1), "three");
  EXPECT_EQ(ch.InputItem(1), "q,1");
  EXPECT_EQ(ch.InputItem(1), "x");
  EXPECT_EQ(ch.InputItem(1), "y");
  EXPECT_TRUE(ch.AtEnd(1));  // byte 26 ends the file
  try {
    ch.LineInput(1);
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), kInputPastEnd);
  }
  ch.CloseAll();
}

TEST_F(FileSystemTest, ChannelErrors) {
  EXPECT_EQ(number([&] { ch.Open(1, "MISSING", FileMode::kInput); }), kFileNotFound);
  EXPECT_EQ(number([&] { ch.LineInput(9); }), kBadFileNameOrNumber);
  ch.Open(2, "A.TXT", FileMode::kOutput);
  EXPECT_EQ(number([&] { ch.Open(2, "B.TXT", FileMode::kOutput); }), kFileAlreadyOpen);
  EXPECT_EQ(number([&] { ch.LineInput(2); }), kBadFileMode);
  EXPECT_EQ(number([&] { ch.Open(3, "R.DAT", FileMode::kRandom, 10, true); }), kFileNotFound);
  EXPECT_FALSE(fs.Exists("R.DAT"));  // a read-only open never creates
  // A directory is never opened as a file, in any mode.
  std::filesystem::create_directories(dir.path() + "/SUB.SD");
  for (FileMode mode : {FileMode::kInput, FileMode::kOutput, FileMode::kAppend, FileMode::kRandom})
    EXPECT_EQ(number([&] { ch.Open(5, "sub.sd", mode, 72, mode == FileMode::kRandom); }),
              kPathFileAccessError);
  EXPECT_EQ(number([&] { ch.Open(5, "SUB.SD", FileMode::kRandom, 72); }), kPathFileAccessError);
  EXPECT_FALSE(ch.IsOpen(5));
}

TEST_F(FileSystemTest, AnAppendInOneWriteIsWholeOrNotAtAll) {
  dir.Write("WORK.$$$", "00001first\r\n");
  ch.Open(1, "WORK.$$$", FileMode::kAppend);
  ch.AppendInOneWrite(1, "00002second\r\n");
  EXPECT_EQ(dir.Read("WORK.$$$"), "00001first\r\n00002second\r\n");
  // A write that stops part way (here at a file size limit, in a child so
  // that the limit stays there) leaves the file as it was.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      30, 30
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      ch.AppendInOneWrite(1, std::string(100, 'x'));
    } catch (const RunTimeError&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.Read("WORK.$$$"), "00001first\r\n00002second\r\n");
  ch.CloseAll();
}

TEST_F(FileSystemTest, RandomRecords) {
  ch.Open(4, "REC.FD", FileMode::kRandom, 4);
  ch.PutRecord(4, 2, std::string("ab\0d", 4));
  EXPECT_EQ(ch.RecordCount(4), 2);
  EXPECT_EQ(ch.GetRecord(4, 1), std::string(4, '\0'));
  EXPECT_EQ(ch.GetRecord(4, 2), std::string("ab\0d", 4));
  EXPECT_EQ(ch.GetRecord(4, 9), std::string(4, '\0'));  // past the end: all NUL
  ch.PutRecord(4, 1, "toolong");
  EXPECT_EQ(ch.GetRecord(4, 1), "tool");
  EXPECT_THROW(ch.GetRecord(4, 0), RunTimeError);
}

// Reads that follow one another, go back, or follow a write right after the
// record written all see what the file holds.
TEST_F(FileSystemTest, RandomRecordsInAnyOrderBetweenWrites) {
  ch.Open(4, "REC.FD", FileMode::kRandom, 2);
  for (int r = 1; r <= 4; ++r) ch.PutRecord(4, r, std::string(2, static_cast<char>('0' + r)));
  const struct {
    long record;
    const char* put;  // written before the record is read, to the record before it
    const char* expected;
  } kSteps[] = {{1, nullptr, "11"}, {2, nullptr, "22"}, {3, nullptr, "33"}, {2, nullptr, "22"},
                {3, "xy", "33"},    {2, nullptr, "xy"}, {4, nullptr, "44"}, {5, nullptr, ""},
                {1, nullptr, "11"}, {5, "zz", ""}};
  for (const auto& step : kSteps) {
    if (step.put) ch.PutRecord(4, step.record - 1, step.put);
    const std::string expected = *step.expected ? step.expected : std::string(2, '\0');
    EXPECT_EQ(ch.GetRecord(4, step.record), expected) << step.record;
  }
  EXPECT_EQ(ch.GetRecord(4, 4), "zz");
}

// Files written in place never go through a symbolic link; whole-file
// writes and replacements put a file where the link was and leave the
// link's target alone; reading through a link is allowed.
TEST_F(FileSystemTest, SymbolicLinksAreNeverWrittenThrough) {
  namespace fs_ = std::filesystem;
  testing::TempDir outside;
  outside.Write("TARGET", "secret");
  auto link = [&](const std::string& name, const std::string& to) {
    fs_::create_symlink(to, dir.path() + "/" + name);
  };
  link("LIVE.FD", outside.path() + "/TARGET");
  link("DANGLING.FD", outside.path() + "/NEW");
  link("LOCK.LCK", outside.path() + "/LOCKED");
  struct Case {
    const char* what;
    std::function<int()> act;
    int number;
  } cases[] = {
      {"random open of a link",
       [&] { return number([&] { ch.Open(1, "LIVE.FD", FileMode::kRandom, 73); }); },
       kPermissionDenied},
      {"random create through a dangling link",
       [&] { return number([&] { ch.Open(1, "dangling.fd", FileMode::kRandom, 73); }); },
       kPermissionDenied},
      {"lock file as a link",
       [&] {
         FileLock l;
         return number([&] { fs.TryLock("LOCK.LCK", LockKind::kExclusive, l); });
       },
       kPermissionDenied},
      {"read-only random open",
       [&] { return number([&] { ch.Open(2, "LIVE.FD", FileMode::kRandom, 6, true); }); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.act(), c.number) << c.what;
  EXPECT_EQ(ch.GetRecord(2, 1), "secret");
  ch.CloseAll();
  EXPECT_FALSE(outside.Exists("NEW"));
  EXPECT_FALSE(outside.Exists("LOCKED"));

  fs.WriteWholeFile("LIVE.FD", "whole");
  dir.Write("STAGED", "staged");
  fs_::remove(dir.path() + "/DANGLING.FD");
  link("DANGLING.FD", outside.path() + "/TARGET");
  EXPECT_TRUE(fs.Replace("STAGED", "DANGLING.FD"));
  EXPECT_EQ(outside.Read("TARGET"), "secret");
  EXPECT_FALSE(fs_::is_symlink(dir.path() + "/LIVE.FD"));
  EXPECT_EQ(dir.Read("LIVE.FD"), "whole");
  EXPECT_EQ(dir.Read("DANGLING.FD"), "staged");
}

TEST_F(FileSystemTest, ReplaceMovesOverAnExistingFile) {
  dir.Write("A.NEW", "new");
  dir.Write("A.SD", "old");
  EXPECT_TRUE(fs.Replace("a.new", "A.sd"));
  EXPECT_EQ(dir.Read("A.SD"), "new");
  EXPECT_FALSE(fs.Exists("A.NEW"));
  EXPECT_FALSE(fs.Replace("A.NEW", "A.SD"));  // no source
}

// Locks conflict between holders in one process as between processes, and
// a holder's death releases its lock.
TEST_F(FileSystemTest, LocksConflictAndEndWithTheirHolder) {
  FileLock a, b;
  ASSERT_TRUE(fs.TryLock("DATA.LCK", LockKind::kShared, a));
  EXPECT_TRUE(fs.TryLock("data.lck", LockKind::kShared, b));
  b.Release();
  EXPECT_FALSE(fs.TryLock("DATA.LCK", LockKind::kExclusive, b));
  EXPECT_FALSE(b.held());
  a.Release();
  ASSERT_TRUE(fs.TryLock("DATA.LCK", LockKind::kExclusive, a));
  EXPECT_FALSE(fs.TryLock("DATA.LCK", LockKind::kShared, b));
  a.Release();

  int to_child[2], to_parent[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(to_parent), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    const char ok = fs.TryLock("DATA.LCK", LockKind::kExclusive, held) ? 'y' : 'n';
    (void)!::write(to_parent[1], &ok, 1);
    char go;
    (void)!::read(to_child[0], &go, 1);
    ::_exit(0);  // dies holding the lock
  }
  char ok = 0;
  ASSERT_EQ(::read(to_parent[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  EXPECT_FALSE(fs.TryLock("DATA.LCK", LockKind::kExclusive, a));
  (void)!::write(to_child[1], "g", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(fs.TryLock("DATA.LCK", LockKind::kExclusive, a));
  for (int fd : {to_child[0], to_child[1], to_parent[0], to_parent[1]}) ::close(fd);
}

}  // namespace
}  // namespace morvan::platform
