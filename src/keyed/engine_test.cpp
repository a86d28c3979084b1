#include "keyed/engine.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace morvan::keyed {

using enum EngineFunction;
namespace {

using namespace std::string_literals;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : fs_(dir_.path()), engine_(fs_) { engine_.SetBusyTimeout(0); }

  // One call of the ten-argument entry point; returns the error code and
  // leaves key out and record out in last_key_ and last_record_.
  int Call(EngineFunction function, int channel, const std::string& key_in = "",
           int record_in = 1) {
    std::string name(kFileNameLength, '\0');
    std::string flag = "U";
    int key_length = 0;
    last_key_.assign(kKeyBufferLength, '\0');
    last_record_ = 0;
    int error = -1;
    engine_.TrumEngine(name, flag, channel, key_length, function, key_in, record_in, last_key_,
                       last_record_, error);
    return error;
  }
  // The key found by the last Call, cut to the channel's key length.
  std::string Found(int channel = 1) const {
    return last_key_.substr(0, static_cast<size_t>(engine_.KeyLength(channel)));
  }
  void Add(int channel, const std::string& key, int record = 1) {
    ASSERT_EQ(Call(kAdd, channel, key, record), kOk) << "adding " << key;
  }
  // Every key of the channel in order, by first key and then next.
  std::vector<std::string> Scan(int channel = 1) {
    std::vector<std::string> keys;
    int e = Call(kFindFirst, channel);
    while (e == kOk) {
      keys.push_back(Found(channel));
      e = Call(kNext, channel);
    }
    EXPECT_EQ(e, kKeyNotFound);
    return keys;
  }
  std::string PathOf(const std::string& relative) const { return dir_.path() + "/" + relative; }

  testing::TempDir dir_;
  platform::FileSystem fs_;
  Engine engine_;
  std::string last_key_;
  int last_record_ = 0;
};

TEST_F(EngineTest, KeysSortAsUnsignedBytesAndArePaddedWithNul) {
  ASSERT_EQ(engine_.Create(1, "IDX", 4, "U"), kOk);
  for (const std::string& k : {"\xFF"s, "A"s, "\0\0\x01"s, "\x80"s, "A\0B"s, "\0"s}) Add(1, k);
  EXPECT_EQ(Scan(), (std::vector<std::string>{"\0\0\0\0"s, "\0\0\x01\0"s, "A\0\0\0"s, "A\0B\0"s,
                                              "\x80\0\0\0"s, "\xFF\0\0\0"s}));
  // "A" and "A" followed by NULs are one key; bytes past the key length are ignored.
  EXPECT_EQ(Call(kAdd, 1, "A\0"s), kKeyAlreadyOnFile);
  EXPECT_EQ(Call(kFindExact, 1, "A\0\0\0ZZZ"s), kOk);
  // Key out is the stored key padded to 110 bytes.
  EXPECT_EQ(last_key_, "A"s + std::string(109, '\0'));
}

TEST_F(EngineTest, KeysAreCutAt110Bytes) {
  ASSERT_EQ(engine_.Create(1, "IDX", 110, "U"), kOk);
  std::string long_key(200, 'x');
  Add(1, long_key);
  EXPECT_EQ(Call(kFindExact, 1, std::string(110, 'x')), kOk);
  EXPECT_EQ(last_key_, std::string(110, 'x'));
}

TEST_F(EngineTest, AddFindAndDeleteOnAUniqueFile) {
  ASSERT_EQ(engine_.Create(1, "IDX", 8, ""), kOk);
  Add(1, "KEY", 42);
  EXPECT_EQ(Call(kAdd, 1, "KEY", 7), kKeyAlreadyOnFile);
  EXPECT_EQ(Call(kFindExact, 1, "KEY"), kOk);
  EXPECT_EQ(last_record_, 42);
  EXPECT_EQ(Call(kFindExact, 1, "KE"), kKeyNotFound);
  EXPECT_EQ(Call(kDelete, 1, "KEY"), kOk);
  EXPECT_EQ(Call(kDelete, 1, "KEY"), kDeleteKeyNotOnFile);
  EXPECT_EQ(Call(kFindExact, 1, "KEY"), kKeyNotFound);
  EXPECT_EQ(Call(kFindNotBelow, 1, ""), kKeyNotFound);
}

TEST_F(EngineTest, DuplicateFileKeepsEqualKeysApartInTheOrderAdded) {
  ASSERT_EQ(engine_.Create(1, "DUPS", 3, "d"), kOk);
  EXPECT_EQ(engine_.KeyLength(1), 5);
  EXPECT_EQ(engine_.DuplicateFlag(1), 'D');
  Add(1, "AB", 1);
  Add(1, "AC", 9);
  Add(1, "AB", 2);
  Add(1, "AA", 8);
  Add(1, "AB", 3);
  EXPECT_EQ(Scan(), (std::vector<std::string>{"AA\0\0\x01"s, "AB\0\0\x01"s, "AB\0\0\x02"s,
                                              "AB\0\0\x03"s, "AC\0\0\x01"s}));
  // Without a suffix, find exact gives the first of the equal keys...
  ASSERT_EQ(Call(kFindExact, 1, "AB"), kOk);
  EXPECT_EQ(Found(), "AB\0\0\x01"s);
  EXPECT_EQ(last_record_, 1);
  // ...and next goes on through the others.
  ASSERT_EQ(Call(kNext, 1), kOk);
  EXPECT_EQ(last_record_, 2);
  // With a suffix it names one key exactly.
  ASSERT_EQ(Call(kFindExact, 1, "AB\0\0\x03"s), kOk);
  EXPECT_EQ(last_record_, 3);
  EXPECT_EQ(Call(kFindExact, 1, "AB\0\0\x07"s), kKeyNotFound);
  // Delete without a suffix removes the first, with one that key.
  EXPECT_EQ(Call(kDelete, 1, "AB"), kOk);
  EXPECT_EQ(Call(kDelete, 1, "AB\0\0\x03"s), kOk);
  EXPECT_EQ(Call(kDelete, 1, "AB\0\0\x03"s), kDeleteKeyNotOnFile);
  EXPECT_EQ(Scan(), (std::vector<std::string>{"AA\0\0\x01"s, "AB\0\0\x02"s, "AC\0\0\x01"s}));
  // A new duplicate follows the highest suffix left.
  Add(1, "AB", 4);
  ASSERT_EQ(Call(kFindBefore, 1, "AC"), kOk);
  EXPECT_EQ(Found(), "AB\0\0\x03"s);
  // Open gives the key length with the suffix and the flag.
  ASSERT_EQ(engine_.Close(1), kOk);
  std::string name = "DUPS", flag;
  int key_length = 0, record = 0, error = -1;
  std::string key_out(kKeyBufferLength, '\0');
  engine_.TrumEngine(name, flag, 2, key_length, kOpen, "", 0, key_out, record, error);
  EXPECT_EQ(error, kOk);
  EXPECT_EQ(key_length, 5);
  EXPECT_EQ(flag, "D");
}

// Keys for the find-after and find-before cases.
class FindEdgesTest : public EngineTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(engine_.Create(1, "IDX", 4, "U"), kOk);
    for (const std::string& k : {"AB"s, "ABC"s, "AB\xFF\x01"s, "AC"s, "B"s, "\xFF\xFF"s}) Add(1, k);
  }
  // The key found (without its padding) or "-" when none.
  std::string Run(EngineFunction function, const std::string& key) {
    int e = Call(function, 1, key);
    if (e == kKeyNotFound) return "-";
    EXPECT_EQ(e, kOk);
    std::string k = Found();
    return k.substr(0, k.find_last_not_of('\0') + 1);
  }
};

TEST_F(FindEdgesTest, FindAfterSkipsEveryKeyBeginningWithTheGivenKey) {
  struct Case {
    std::string key, expected;
  } cases[] = {
      {"AB\xFF", "AC"},        // all of AB, ABC and AB 255 1 begin with AB
      {"AB", "ABC"},           // without the 255: the first key above AB itself
      {"A\xFF", "B"},          //
      {"", "AB"},              // above the all-NUL key: the first key
      {"B\xFF", "\xFF\xFF"},   //
      {"\xFF", "-"},           // every key begins with the empty key
      {"\xFF\xFF", "-"},       // nothing after the last key
      {"\xFF\xFF\xFF", "-"},   //
      {"ABCD", "AB\xFF\x01"},  // a key filling the length: plainly the next key
  };
  for (const auto& c : cases) EXPECT_EQ(Run(kFindAfter, c.key), c.expected) << c.key;
}

TEST_F(FindEdgesTest, FindBeforeAndNotBelowAtTheEndsOfTheFile) {
  EXPECT_EQ(Run(kFindBefore, "AC"), "AB\xFF\x01");
  EXPECT_EQ(Run(kFindBefore, "AB"), "-");
  EXPECT_EQ(Run(kFindBefore, ""), "-");
  EXPECT_EQ(Run(kFindBefore, "\xFF\xFF\xFF\xFF"), "\xFF\xFF");
  EXPECT_EQ(Run(kFindBefore, "\xFF\xFF\x01"), "\xFF\xFF");
  EXPECT_EQ(Run(kFindNotBelow, ""), "AB");
  EXPECT_EQ(Run(kFindNotBelow, "ABD"), "AB\xFF\x01");
  EXPECT_EQ(Run(kFindNotBelow, "\xFF\xFF\x01"), "-");
  EXPECT_EQ(Run(kFindFirst, ""), "AB");
  EXPECT_EQ(Run(kFindLast, ""), "\xFF\xFF");
}

TEST_F(FindEdgesTest, NextAndPreviousGoOnFromTheKeyLastReturned) {
  // Before anything is returned: next from the start, previous from the end.
  EXPECT_EQ(Run(kNext, ""), "AB");
  ASSERT_EQ(engine_.Close(1), kOk);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(engine_.Open(1, "IDX", length, flag), kOk);
  EXPECT_EQ(Run(kPrevious, ""), "\xFF\xFF");

  EXPECT_EQ(Run(kFindExact, "ABC"), "ABC");
  EXPECT_EQ(Run(kNext, ""), "AB\xFF\x01");
  EXPECT_EQ(Run(kPrevious, ""), "ABC");
  EXPECT_EQ(Run(kFindAfter, "AB\xFF"), "AC");
  EXPECT_EQ(Run(kPrevious, ""), "AB\xFF\x01");
  EXPECT_EQ(Run(kFindBefore, "B"), "AC");
  EXPECT_EQ(Run(kNext, ""), "B");
  EXPECT_EQ(Run(kFindNotBelow, "AA"), "AB");
  EXPECT_EQ(Run(kPrevious, ""), "-");
  EXPECT_EQ(Run(kNext, ""), "ABC");  // the failed previous moved nothing
  // A failed find leaves the position where it was.
  EXPECT_EQ(Run(kFindExact, "ZZ"), "-");
  EXPECT_EQ(Run(kNext, ""), "AB\xFF\x01");
  // At the end: not found, and previous still goes back from the last key.
  EXPECT_EQ(Run(kFindLast, ""), "\xFF\xFF");
  EXPECT_EQ(Run(kNext, ""), "-");
  EXPECT_EQ(Run(kPrevious, ""), "B");
  // The key last returned may be deleted meanwhile.
  ASSERT_EQ(Call(kDelete, 1, "B"), kOk);
  EXPECT_EQ(Run(kNext, ""), "\xFF\xFF");
  Add(1, "AD");
  EXPECT_EQ(Run(kPrevious, ""), "AD");
}

TEST_F(EngineTest, ChannelsAndArgumentErrors) {
  ASSERT_EQ(engine_.Create(1, "ONE", 10, "U"), kOk);
  ASSERT_EQ(engine_.Create(2, "TWO", 10, "U"), kOk);
  int length = 0;
  char flag = 0;
  EXPECT_EQ(engine_.Open(1, "TWO", length, flag), kChannelInUse);
  EXPECT_EQ(engine_.Create(1, "THREE", 10, "U"), kChannelInUse);
  // The same file again on its own channel: a create followed by an open.
  EXPECT_EQ(engine_.Open(1, "one", length, flag), kOk);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(engine_.Open(3, "MISSING", length, flag), kOpenFailed);
  EXPECT_EQ(engine_.Open(3, "", length, flag), kOpenFailed);
  EXPECT_EQ(engine_.Create(3, "NODIR/X", 10, "U"), kCreateFailed);
  EXPECT_EQ(engine_.Create(3, "X", 10, "Q"), kBadDuplicateFlag);
  EXPECT_EQ(engine_.Create(3, "X", 0, "U"), kInvalidKeyLength);
  EXPECT_EQ(engine_.Create(3, "X", 111, "U"), kInvalidKeyLength);
  EXPECT_EQ(engine_.Create(3, "X", 109, "D"), kInvalidKeyLength);
  EXPECT_EQ(engine_.Create(3, "X", 108, "D"), kOk);
  EXPECT_EQ(Call(kFindNotBelow, 9, ""), kFileNotOpen);
  EXPECT_EQ(Call(kAdd, 9, "K"), kFileNotOpen);
  EXPECT_EQ(Call(kClose, 9), kFileNotOpen);
  EXPECT_EQ(Call(static_cast<EngineFunction>(99), 1), kUnknownFunction);
  EXPECT_EQ(Call(static_cast<EngineFunction>(0), 1), kUnknownFunction);
  EXPECT_EQ(Call(kCloseAll, 0), kOk);
  EXPECT_EQ(Call(kFindNotBelow, 1, ""), kFileNotOpen);
  EXPECT_EQ(Call(kFindNotBelow, 2, ""), kFileNotOpen);
  EXPECT_EQ(engine_.KeyLength(1), 0);
}

TEST_F(EngineTest, FileNamesAreDosNames) {
  std::filesystem::create_directory(PathOf("data"));
  ASSERT_EQ(engine_.Create(1, "DATA\\PAY.SY", 57, "U"), kOk);
  Add(1, "C");
  ASSERT_EQ(engine_.Close(1), kOk);
  EXPECT_TRUE(dir_.Exists("data/PAY.SY"));
  int length = 0;
  char flag = 0;
  ASSERT_EQ(engine_.Open(1, "data/pay.sy", length, flag), kOk);
  EXPECT_EQ(Scan(), std::vector<std::string>{"C" + std::string(56, '\0')});
  // A name longer than the 40-byte argument is used whole.
  std::string deep = "data/" + std::string(50, 'n') + ".SY";
  ASSERT_EQ(engine_.Create(2, deep, 10, "U"), kOk);
  EXPECT_TRUE(dir_.Exists(deep));
  // The name ends at its first NUL.
  ASSERT_EQ(engine_.Open(3, "DATA\\PAY.SY\0\0\0junk"s, length, flag), kOk);
}

TEST_F(EngineTest, CreateOverAnIndexEmptiesItAndOverOtherFilesReplacesThem) {
  ASSERT_EQ(engine_.Create(1, "IDX", 10, "U"), kOk);
  Add(1, "OLD");
  int length = 0;
  char flag = 0;
  ASSERT_EQ(engine_.Open(2, "IDX", length, flag), kOk);
  ASSERT_EQ(engine_.Close(1), kOk);
  ASSERT_EQ(engine_.Create(1, "IDX", 6, "D"), kOk);
  EXPECT_EQ(engine_.KeyLength(1), 8);
  EXPECT_EQ(Scan(1), std::vector<std::string>{});
  // The other channel sees the emptied file, not stale keys.
  EXPECT_EQ(Call(kFindNotBelow, 2, ""), kKeyNotFound);

  dir_.Write("TEXT.SY", "just some text\r\n");
  ASSERT_EQ(engine_.Create(3, "text.sy", 10, "U"), kOk);
  Add(3, "NEW");
  EXPECT_EQ(Scan(3).size(), 1u);
}

TEST_F(EngineTest, FilesThatAreNotIndexesGiveError5) {
  dir_.Write("TEXT.SY", "C FIELD     PAYROLL   \r\n");
  dir_.Write("EMPTY.SY", "");
  dir_.Write("SHORT.SY", "SQLite format 3");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("OTHER.SY").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  for (const char* name : {"TEXT.SY", "EMPTY.SY", "SHORT.SY", "OTHER.SY"}) {
    int length = 0;
    char flag = 0;
    EXPECT_EQ(engine_.Open(1, name, length, flag), kNotAnIndex) << name;
  }
  // Nothing was written to them.
  EXPECT_EQ(dir_.Read("EMPTY.SY"), "");
  EXPECT_FALSE(dir_.Exists("OTHER.SY-journal"));
  std::filesystem::create_directory(PathOf("ADIR"));
  int length = 0;
  char flag = 0;
  EXPECT_EQ(engine_.Open(1, "ADIR", length, flag), kOpenFailed);
}

// Makes an index of n keys through a raw connection, quickly.
void MakeIndex(Engine& engine, int n) {
  ASSERT_EQ(engine.Create(1, "BIG", 110, "U"), kOk);
  ASSERT_EQ(engine.BeginBatch(1), kOk);
  for (int i = 0; i < n; ++i) {
    std::string key = std::to_string(100000 + i) + std::string(90, 'k');
    ASSERT_EQ(engine.Add(1, key, i), kOk);
  }
  ASSERT_EQ(engine.CommitBatch(1), kOk);
  ASSERT_EQ(engine.Close(1), kOk);
}

// Reads every key of an opened channel until an error; the error is returned.
int ReadAll(Engine& engine, int channel, int& count) {
  std::string key;
  int record = 0;
  count = 0;
  int e = engine.Find(channel, kFindFirst, "", key, record);
  while (e == kOk) {
    ++count;
    e = engine.Find(channel, kNext, "", key, record);
  }
  return e;
}

TEST_F(EngineTest, DamagedFilesGiveAnErrorNeverACrash) {
  MakeIndex(engine_, 2000);
  const std::string path = PathOf("BIG");
  const auto size = std::filesystem::file_size(path);
  ASSERT_GT(size, 40000u);

  // Cut in half: the page count in the header no longer fits.
  std::filesystem::copy_file(path, PathOf("HALF"));
  std::filesystem::resize_file(PathOf("HALF"), size / 2);
  int length = 0;
  char flag = 0;
  EXPECT_EQ(engine_.Open(1, "HALF", length, flag), kCorruptFile);

  // Pages overwritten with garbage in the middle of the key table.
  std::filesystem::copy_file(path, PathOf("GARBLED"));
  {
    std::fstream f(PathOf("GARBLED"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size / 2));
    std::string junk(3 * 4096, '\xA5');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  int e = engine_.Open(2, "GARBLED", length, flag);
  if (e == kOk) {
    int count = 0;
    e = ReadAll(engine_, 2, count);
    EXPECT_LT(count, 2000);
    if (e == kOk || e == kKeyNotFound) e = engine_.Add(2, "X", 1);
  }
  EXPECT_TRUE(e == kReadFailed || e == kWriteFailed || e == kCorruptFile) << e;

  // A header record with impossible values.
  std::filesystem::copy_file(path, PathOf("BADHEAD"));
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(PathOf("BADHEAD").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE trum_header SET key_length = 500", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
  }
  EXPECT_EQ(engine_.Open(3, "BADHEAD", length, flag), kBadHeader);

  // The original is untouched by all this.
  ASSERT_EQ(engine_.Open(4, "BIG", length, flag), kOk);
  int count = 0;
  EXPECT_EQ(ReadAll(engine_, 4, count), kKeyNotFound);
  EXPECT_EQ(count, 2000);
}

// A second connection, as another program on the network would hold it.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  long long Count() {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, "SELECT count(*) FROM trum_keys", -1, &s, nullptr);
    long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(EngineTest, AWriteLockHeldElsewhereGivesFileLocked) {
  ASSERT_EQ(engine_.Create(1, "IDX", 10, "U"), kOk);
  Add(1, "A");
  OtherProgram other(PathOf("IDX"));
  ASSERT_EQ(
      other.Exec("BEGIN IMMEDIATE; INSERT INTO trum_keys VALUES (x'42000000000000000000', 1);"),
      SQLITE_OK);
  EXPECT_EQ(Call(kAdd, 1, "C"), kFileLocked);
  EXPECT_EQ(Call(kDelete, 1, "A"), kFileLocked);
  EXPECT_EQ(engine_.BeginBatch(1), kFileLocked);
  // Reading goes on, and does not see the other program's unfinished write.
  EXPECT_EQ(Scan(), std::vector<std::string>{"A" + std::string(9, '\0')});
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  Add(1, "C");
  EXPECT_EQ(Scan().size(), 3u);

  // While the other program writes its changes out, nothing can be read.
  ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  EXPECT_EQ(Call(kFindNotBelow, 1, ""), kFileLocked);
  int length = 0;
  char flag = 0;
  EXPECT_EQ(engine_.Open(2, "IDX", length, flag), kFileLocked);
  EXPECT_EQ(engine_.Create(3, "IDX", 10, "U"), kFileLocked);
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  EXPECT_EQ(Call(kFindNotBelow, 1, ""), kOk);
  EXPECT_EQ(Scan().size(), 3u);
}

TEST_F(EngineTest, AnotherProcessHoldingTheWriteLockGivesFileLocked) {
  ASSERT_EQ(engine_.Create(1, "IDX", 4, "U"), kOk);
  Add(1, "A");
  engine_.CloseAll();  // the child starts with no connection of ours
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    char byte = 0;
    if (sqlite3_open(PathOf("IDX").c_str(), &db) != SQLITE_OK) ::_exit(2);
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO trum_keys VALUES (x'43000000', 1);", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
      ::_exit(3);
    if (::write(ready[1], "r", 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(4);
    ::_exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 5);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(engine_.Open(1, "IDX", length, flag), kOk);
  EXPECT_EQ(Call(kAdd, 1, "B"), kFileLocked);
  EXPECT_EQ(Scan(), std::vector<std::string>{"A\0\0\0"s});
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
  Add(1, "B");
  EXPECT_EQ(Scan(), (std::vector<std::string>{"A\0\0\0"s, "B\0\0\0"s, "C\0\0\0"s}));
}

TEST_F(EngineTest, TwoEnginesWritingOneIndexStayConsistent) {
  ASSERT_EQ(engine_.Create(1, "IDX", 10, "D"), kOk);
  platform::FileSystem fs2(dir_.path());
  Engine second(fs2);
  second.SetBusyTimeout(0);
  int length = 0;
  char flag = 0;
  ASSERT_EQ(second.Open(5, "idx", length, flag), kOk);
  for (int i = 0; i < 20; ++i) {
    Engine& e = i % 2 ? second : engine_;
    ASSERT_EQ(e.Add(i % 2 ? 5 : 1, "SAME", i), kOk);
  }
  // Each sees the other's keys, and the suffixes never clashed.
  std::vector<std::string> keys = Scan(1);
  ASSERT_EQ(keys.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<unsigned char>(keys[i][11]), i + 1);
  std::int64_t count = 0;
  ASSERT_EQ(second.KeyCount(5, count), kOk);
  EXPECT_EQ(count, 20);
  // A batch in one blocks the other's writes until it is committed.
  ASSERT_EQ(second.BeginBatch(5), kOk);
  ASSERT_EQ(second.Add(5, "OTHER", 1), kOk);
  EXPECT_EQ(engine_.Add(1, "MINE", 1), kFileLocked);
  EXPECT_EQ(Call(kFindExact, 1, "OTHER"), kKeyNotFound);
  ASSERT_EQ(second.CommitBatch(5), kOk);
  EXPECT_EQ(Call(kFindExact, 1, "OTHER"), kOk);
  EXPECT_EQ(engine_.Add(1, "MINE", 1), kOk);
}

TEST_F(EngineTest, BatchesReachTheFileWholeOrNotAtAll) {
  ASSERT_EQ(engine_.Create(1, "IDX", 10, "U"), kOk);
  Add(1, "KEEP");
  OtherProgram other(PathOf("IDX"));

  ASSERT_EQ(engine_.BeginBatch(1), kOk);
  EXPECT_EQ(engine_.BeginBatch(1), kWriteFailed);  // no nesting
  Add(1, "B1");
  ASSERT_EQ(Call(kDelete, 1, "KEEP"), kOk);
  EXPECT_EQ(Scan().size(), 1u);  // the channel sees its own batch
  EXPECT_EQ(other.Count(), 1);   // nobody else does yet
  ASSERT_EQ(engine_.RollbackBatch(1), kOk);
  EXPECT_EQ(Scan(), std::vector<std::string>{"KEEP" + std::string(6, '\0')});

  // A failing add inside a batch leaves the batch going.
  ASSERT_EQ(engine_.BeginBatch(1), kOk);
  Add(1, "B1");
  EXPECT_EQ(Call(kAdd, 1, "KEEP"), kKeyAlreadyOnFile);
  Add(1, "B2");
  ASSERT_EQ(engine_.CommitBatch(1), kOk);
  EXPECT_EQ(other.Count(), 3);
  EXPECT_EQ(engine_.CommitBatch(1), kWriteFailed);  // none open
  EXPECT_EQ(engine_.RollbackBatch(1), kOk);

  // Closing with a batch open drops it.
  ASSERT_EQ(engine_.BeginBatch(1), kOk);
  Add(1, "B3");
  ASSERT_EQ(engine_.Close(1), kOk);
  EXPECT_EQ(other.Count(), 3);
  EXPECT_FALSE(dir_.Exists("IDX-journal"));
}

TEST_F(EngineTest, AProgramKilledInTheMiddleOfAWriteLeavesTheIndexAsItWas) {
  MakeIndex(engine_, 100);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Enough keys in one batch that changed pages go to the file before
    // the commit, then killed.
    platform::FileSystem fs(dir_.path());
    Engine e(fs);
    int length = 0;
    char flag = 0;
    if (e.Open(1, "BIG", length, flag) != kOk || e.BeginBatch(1) != kOk) ::_exit(2);
    for (int i = 0; i < 30000; ++i)
      if (e.Add(1, "N" + std::to_string(i) + std::string(100, 'n'), 1) != kOk) ::_exit(3);
    ::kill(::getpid(), SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
  EXPECT_TRUE(dir_.Exists("BIG-journal"));  // the write was cut short on disk
  int length = 0;
  char flag = 0;
  ASSERT_EQ(engine_.Open(1, "BIG", length, flag), kOk);
  int count = 0;
  EXPECT_EQ(ReadAll(engine_, 1, count), kKeyNotFound);
  EXPECT_EQ(count, 100);
  Add(1, "AFTER");
  EXPECT_FALSE(dir_.Exists("BIG-journal"));
}

// Next and previous read keys ahead; whatever path a run takes through the
// file, every answer must be the file's own.
TEST_F(EngineTest, NextAndPreviousAgreeWithTheKeyOrderOnAnyWalk) {
  ASSERT_EQ(engine_.Create(1, "IDX", 6, "U"), kOk);
  std::vector<std::string> keys;
  ASSERT_EQ(engine_.BeginBatch(1), kOk);
  for (int i = 0; i < 5000; ++i) {
    std::string k = std::to_string(100000 + i * 3);
    keys.push_back(k);
    Add(1, k);
  }
  ASSERT_EQ(engine_.CommitBatch(1), kOk);
  // A whole-file scan reads several pages.
  std::vector<std::string> scanned;
  ASSERT_EQ(engine_.ScanKeys(1,
                             [&](std::string_view k, int) {
                               scanned.emplace_back(k);
                               return true;
                             }),
            kOk);
  EXPECT_EQ(scanned, keys);
  // Long runs both ways (pages grow to their largest), turns, jumps.
  EXPECT_EQ(Scan(), keys);
  std::vector<std::string> backward;
  for (int e = Call(kFindLast, 1); e == kOk; e = Call(kPrevious, 1)) backward.push_back(Found());
  EXPECT_EQ(backward, std::vector<std::string>(keys.rbegin(), keys.rend()));
  unsigned seed = 7;
  long at = 0;  // index of the key last returned
  for (int step = 0; step < 20000; ++step) {
    seed = seed * 1103515245u + 12345u;
    const unsigned pick = (seed >> 16) % 100;
    int e;
    long expect;
    if (pick < 2) {
      const long target = static_cast<long>((seed >> 8) % keys.size());
      e = Call(kFindNotBelow, 1, std::to_string(100000 + target * 3 - 1));
      expect = target;
    } else if (pick < (step / 500 % 2 ? 85 : 15)) {
      e = Call(kNext, 1);
      expect = at + 1 < static_cast<long>(keys.size()) ? at + 1 : -2;
    } else {
      e = Call(kPrevious, 1);
      expect = at > 0 ? at - 1 : -2;
    }
    if (expect == -2) {
      ASSERT_EQ(e, kKeyNotFound) << "step " << step;
      continue;
    }
    ASSERT_EQ(e, kOk) << "step " << step;
    ASSERT_EQ(Found(), keys[static_cast<size_t>(expect)]) << "step " << step;
    at = expect;
  }
}

// Another connection on the file, as another program holds it.
class SecondReaderTest : public EngineTest {
 protected:
  SecondReaderTest() : fs2_(dir_.path()), other_(fs2_) { other_.SetBusyTimeout(0); }
  void SetUp() override {
    ASSERT_EQ(engine_.Create(1, "IDX", 4, "U"), kOk);
    ASSERT_EQ(engine_.BeginBatch(1), kOk);
    for (int i = 10; i < 90; i += 2) Add(1, std::to_string(i));
    ASSERT_EQ(engine_.CommitBatch(1), kOk);
    int length = 0;
    char flag = 0;
    ASSERT_EQ(other_.Open(7, "IDX", length, flag), kOk);
  }
  // The key of the last call, without padding.
  std::string Text() const { return Found().substr(0, 2); }
  std::string NextText() { return Call(kNext, 1) == kOk ? Text() : "-"; }
  std::string PreviousText() { return Call(kPrevious, 1) == kOk ? Text() : "-"; }

  platform::FileSystem fs2_;
  Engine other_;
};

TEST_F(SecondReaderTest, TheKeysReadAheadAreDroppedWhenAnotherConnectionWrites) {
  ASSERT_EQ(Call(kFindExact, 1, "20"), kOk);
  EXPECT_EQ(NextText(), "22");  // the keys up to 84 are now read ahead
  ASSERT_EQ(other_.Add(7, "23", 1), kOk);
  ASSERT_EQ(other_.Delete(7, "24"), kOk);
  EXPECT_EQ(NextText(), "23");
  EXPECT_EQ(NextText(), "26");
  // Going back, and the end of the file, the same.
  EXPECT_EQ(PreviousText(), "23");
  ASSERT_EQ(other_.Add(7, "13", 1), kOk);
  EXPECT_EQ(PreviousText(), "22");
  EXPECT_EQ(PreviousText(), "20");
  ASSERT_EQ(Call(kFindLast, 1), kOk);
  EXPECT_EQ(NextText(), "-");
  ASSERT_EQ(other_.Add(7, "99", 1), kOk);
  EXPECT_EQ(NextText(), "99");
  // A batch of the other is seen once it is committed, not before.
  ASSERT_EQ(Call(kFindExact, 1, "30"), kOk);
  ASSERT_EQ(other_.BeginBatch(7), kOk);
  ASSERT_EQ(other_.Add(7, "31", 1), kOk);
  EXPECT_EQ(NextText(), "32");
  ASSERT_EQ(other_.CommitBatch(7), kOk);
  EXPECT_EQ(PreviousText(), "31");
  // This connection's own writes too.
  ASSERT_EQ(Call(kFindExact, 1, "40"), kOk);
  EXPECT_EQ(NextText(), "42");
  Add(1, "43");
  ASSERT_EQ(Call(kDelete, 1, "44"), kOk);
  EXPECT_EQ(NextText(), "43");
  EXPECT_EQ(NextText(), "46");
}

TEST_F(SecondReaderTest, AReaderBetweenCallsNeverBlocksAWriter) {
  // In the middle of runs of next and previous the other connection, which
  // does not wait at all, still writes.
  ASSERT_EQ(Call(kFindFirst, 1), kOk);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Call(kNext, 1), kOk);
  EXPECT_EQ(other_.Add(7, "51", 1), kOk);
  ASSERT_EQ(Call(kPrevious, 1), kOk);
  EXPECT_EQ(other_.Delete(7, "51"), kOk);
  ASSERT_EQ(other_.BeginBatch(7), kOk);
  ASSERT_EQ(other_.Add(7, "53", 1), kOk);
  ASSERT_EQ(Call(kNext, 1), kOk);
  EXPECT_EQ(other_.CommitBatch(7), kOk);
  // And another process, which takes its locks on the file through the
  // operating system.
  ASSERT_EQ(Call(kNext, 1), kOk);
  engine_.SetBusyTimeout(0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FileSystem fs(dir_.path());
    Engine e(fs);
    e.SetBusyTimeout(0);
    int length = 0;
    char flag = 0;
    if (e.Open(1, "IDX", length, flag) != kOk) ::_exit(2);
    ::_exit(e.Add(1, "55", 1) == kOk ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(Call(kFindExact, 1, "54"), kOk);
  EXPECT_EQ(NextText(), "55");
}

}  // namespace
}  // namespace morvan::keyed
