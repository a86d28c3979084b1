// Opening an index checks the file SQLite actually reads, inside the read
// transaction: files that pass the look at the first 100 bytes but are not
// whole indexes, or stop being ours once a cut-short write is put back, are
// refused with the engine's error.
#include "keyed/index_file.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "keyed/engine_codes.h"
#include "tests/support/temp_dir.h"

namespace morvan::keyed {
namespace {

constexpr std::int32_t kOurApplicationId = 0x4D524B59;

// Runs sql on its own raw connection, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}

// Leaves the file as a write cut short by a crash would: the header on disk
// carries our application id, while the journal beside it holds the first
// page as it was, with another id. The journal is SQLite's own, from a
// transaction without syncs (whose journal is complete as it is written),
// copied before its commit.
void LeaveWriteThatPutsBackAnotherId(const std::string& path) {
  RunSql(path, "PRAGMA application_id=7");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string ours =
      "PRAGMA synchronous=OFF; BEGIN; PRAGMA application_id=" + std::to_string(kOurApplicationId) +
      ";";
  ASSERT_EQ(sqlite3_exec(db, ours.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  std::filesystem::copy_file(path + "-journal", path + ".saved");
  ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::filesystem::rename(path + ".saved", path + "-journal");
}

// Switches the index to write-ahead logging with a key added there and
// leaves the log beside the file, as a program killed while using it would.
// With back_to_journal, the file itself is switched back and emptied
// afterwards, so the log left is a stale one that does not belong to it.
void LeaveWriteAheadLog(const std::string& path, bool back_to_journal) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL;"
                         "INSERT INTO trum_keys VALUES (x'41414141414141414141', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::filesystem::copy_file(path + "-wal", path + ".log");
  sqlite3_close(db);
  if (back_to_journal) RunSql(path, "PRAGMA journal_mode=DELETE; DELETE FROM trum_keys;");
  std::filesystem::rename(path + ".log", path + "-wal");
}

TEST(IndexFileOpen, FilesThatAreNotWholeIndexesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> spoil;
    int error;
  };
  const std::vector<Case> cases = {
      {"switched to write-ahead logging",
       [](const std::string& p) { RunSql(p, "PRAGMA journal_mode=WAL"); }, kBadHeader},
      {"a write-ahead log left beside it",
       [](const std::string& p) { LeaveWriteAheadLog(p, true); }, kBadHeader},
      {"no header table", [](const std::string& p) { RunSql(p, "DROP TABLE trum_header"); },
       kBadHeader},
      {"no key table", [](const std::string& p) { RunSql(p, "DROP TABLE trum_keys"); }, kBadHeader},
      {"a key table without record numbers",
       [](const std::string& p) {
         RunSql(p,
                "DROP TABLE trum_keys; CREATE TABLE trum_keys(k BLOB PRIMARY KEY) WITHOUT ROWID");
       },
       kBadHeader},
      {"another program's file once a cut-short write is put back", LeaveWriteThatPutsBackAnotherId,
       kNotAnIndex},
  };
  testing::TempDir dir;
  for (const Case& c : cases) {
    const std::string name = "IDX" + std::to_string(&c - cases.data());
    const std::string path = dir.path() + "/" + name;
    ASSERT_EQ(IndexFile::Create(path, IndexShape{10, 'U'}, 0), kOk);
    c.spoil(path);
    const std::string before = dir.Read(name);
    std::unique_ptr<IndexFile> file;
    EXPECT_EQ(IndexFile::Open(path, 0, file), c.error) << c.what;
    EXPECT_FALSE(file) << c.what;
    if (c.error == kBadHeader) {  // refused as it is, not mended or changed
      EXPECT_EQ(dir.Read(name), before) << c.what;
    }
  }
}

TEST(IndexFileCreate, AFileLeftInWriteAheadLoggingIsReplacedWithoutItsLog) {
  testing::TempDir dir;
  const std::string path = dir.path() + "/IDX";
  ASSERT_EQ(IndexFile::Create(path, IndexShape{10, 'U'}, 0), kOk);
  LeaveWriteAheadLog(path, false);

  ASSERT_EQ(IndexFile::Create(path, IndexShape{6, 'D'}, 0), kOk);
  std::unique_ptr<IndexFile> file;
  ASSERT_EQ(IndexFile::Open(path, 0, file), kOk);
  EXPECT_EQ(file->shape().key_length, 6);
  std::int64_t count = -1;
  EXPECT_EQ(file->Count(count), kOk);
  EXPECT_EQ(count, 0);
  std::vector<std::string> problems;
  EXPECT_EQ(file->Check(problems), kOk);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace morvan::keyed
