#include "keyed/index_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

#include "keyed/engine_codes.h"
#include "platform/posix_io.h"

namespace morvan::keyed {

using enum EngineFunction;

namespace {

// Stored in the database header (offset 68) and checked before SQLite is
// given the file, so that files that are not indexes are never touched.
constexpr std::uint32_t kApplicationId = 0x4D524B59;  // "MRKY"
constexpr int kFormatVersion = 1;
constexpr const char* kMagic = "MORVAN KEYED INDEX";

// Pages of keys read ahead for next and previous: the first read of a run
// asks for a few keys (a pick list's window), each further read in the same
// direction for twice as many, up to the largest.
constexpr int kFirstPageRows = 32;
constexpr int kLargestPageRows = 1024;
// A page older than this is read again even when the file looks unchanged:
// on a network disk the change counter read without a lock may come from
// the station's cache, and a user coming back after a pause must see the
// other stations' writes.
constexpr std::chrono::milliseconds kPageLifetime{100};

// The clock a page's age is read on: the kernel's tick is fine enough for a
// lifetime of 100 ms, and reading it costs a fifth of the precise clock on
// every next or previous.
std::chrono::nanoseconds PageClock() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

enum class Access { kOpen, kCreate, kRead, kWrite };

// Maps an SQLite result onto the engine's error codes.
int ErrorFor(int rc, Access access) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return kOk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kFileLocked;
    case SQLITE_NOTADB:
      if (access == Access::kOpen) return kNotAnIndex;
      break;
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      if (access == Access::kOpen) return kCorruptFile;
      break;
    default:
      break;
  }
  switch (access) {
    case Access::kOpen:
      return kOpenFailed;
    case Access::kCreate:
      return kCreateFailed;
    case Access::kRead:
      return kReadFailed;
    case Access::kWrite:
      return kWriteFailed;
  }
  return kWriteFailed;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Looks at the first 100 bytes of the file without SQLite. A file that does
// not carry our application id is not an index; only when a rollback journal
// lies beside it (a write cut short) is the decision left to SQLite, which
// puts the file back as it was before reading it.
int PrecheckHeader(const std::string& path) {
  // The engine has seen a plain file under the name; should anything else
  // have taken its place since, opening it does not wait (a pipe) and
  // reading it fails.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return kOpenFailed;
  unsigned char h[100];
  ssize_t n;
  do {
    n = ::pread(fd, h, sizeof h, 0);
  } while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n < 0) return kOpenFailed;
  bool ours = n == static_cast<ssize_t>(sizeof h) && std::memcmp(h, "SQLite format 3", 16) == 0 &&
              BigEndian32(h + 68) == kApplicationId;
  if (ours) {
    // Bytes 18 and 19 are 1 for a rollback journal; 2 would be write-ahead
    // logging, which this engine never uses (see docs/keyed-files.md).
    return h[18] == 1 && h[19] == 1 ? kOk : kBadHeader;
  }
  return FileExists(path + "-journal") ? kOk : kNotAnIndex;
}

// SQLite's settings for the whole process, made once before its first
// connection, and what they leave to each connection.
//
// Its page cache takes no block of memory up front: a program opens two or
// three small indexes, and the block (fresh memory, touched page by page)
// cost more of a program's start than reading the indexes; pages are
// allocated as they are needed. SQLite keeps no statistics of its memory:
// they take a global lock and update counters around every one of its
// allocations (over a thousand to open an index and close it again), and
// only a heap limit reads them, which the engine never sets. No connection
// maps a file into memory (see docs/keyed-files.md), and none can be made
// to. The rollback journal in DELETE mode is every connection's own default
// and never comes from a file (a file can only ask for a write-ahead log,
// which opening refuses); synchronous=FULL is the default of the library
// unless it was built with another, so only such a build sets it on every
// connection.
struct ProcessSettings {
  bool mapping_off = false;  // else each connection turns it off
  bool syncs_fully = false;  // else each connection asks for it
};

const ProcessSettings& Settings() {
  static const ProcessSettings settings = [] {
    ProcessSettings s;
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Refused once SQLite has started, by an earlier connection of another
    // part of the program.
    s.mapping_off =
        sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64{0}, sqlite3_int64{0}) == SQLITE_OK;
    s.syncs_fully = !sqlite3_compileoption_used("DEFAULT_SYNCHRONOUS") ||
                    sqlite3_compileoption_used("DEFAULT_SYNCHRONOUS=2");
    return s;
  }();
  return settings;
}

int OpenConnection(const std::string& path, sqlite3*& db) {
  (void)Settings();
  // Without SQLite's own mutex: a connection is only ever used from the one
  // thread of its program (see docs/keyed-files.md).
  return sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
}

int Configure(sqlite3* db, int busy_timeout_ms) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busy_timeout_ms);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // A file found with a write-ahead log is refused (see Open); closing the
  // connection must not write the log into the file either.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const ProcessSettings& settings = Settings();
  int rc = sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !settings.mapping_off)
    rc = sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !settings.syncs_fully)
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return rc;
}

// True when the connection reads the file through a write-ahead log (the
// file's header asks for one, or a log lies beside it, which SQLite then
// reads too). Asked inside a read transaction, once SQLite has looked: a
// rollback journal is open only while a connection writes, a log as long
// as it is used.
bool ReadsThroughLog(sqlite3* db) {
  sqlite3_file* journal = nullptr;
  return sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
         journal && journal->pMethods;
}

// Whether the key table is there with both its columns, from the schema
// SQLite has read: 0, 2 when it is not, or another error.
int CheckKeyTable(sqlite3* db) {
  for (const char* column : {"k", "rec"}) {
    int rc = sqlite3_table_column_metadata(db, "main", "trum_keys", column, nullptr, nullptr,
                                           nullptr, nullptr, nullptr);
    if ((rc & 0xFF) == SQLITE_ERROR) return kBadHeader;
    if (rc != SQLITE_OK) return ErrorFor(rc, Access::kOpen);
  }
  return kOk;
}

// The key table's definition; key_length is ours, never outside text.
std::string KeyTableSql(int key_length) {
  std::string n = std::to_string(key_length);
  return "CREATE TABLE trum_keys("
         "k BLOB NOT NULL PRIMARY KEY CHECK (typeof(k) = 'blob' AND length(k) = " +
         n + "), rec INTEGER NOT NULL) WITHOUT ROWID;";
}

bool ValidShape(const IndexShape& s) {
  if (s.duplicates == 'U') return s.key_length >= 1 && s.key_length <= kKeyBufferLength;
  if (s.duplicates == 'D') return s.key_length > kSuffixLength && s.key_length <= kKeyBufferLength;
  return false;
}

// Makes a new, empty index at a temporary name beside path and renames it
// over path, so that a reader sees either the old file or the whole new one.
int CreateFresh(const std::string& path, const IndexShape& shape) {
  std::string tmpl = path + ".tmp-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return kCreateFailed;
  mode_t mask = ::umask(022);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  std::string tmp = name.data();
  auto discard = [&] {
    ::unlink(tmp.c_str());
    ::unlink((tmp + "-journal").c_str());
    return kCreateFailed;
  };

  sqlite3* db = nullptr;
  int rc = OpenConnection(tmp, db);
  if (rc == SQLITE_OK) rc = Configure(db, 0);
  if (rc == SQLITE_OK) {
    std::string sql =
        "PRAGMA page_size=4096;"
        "PRAGMA application_id=" +
        std::to_string(static_cast<std::int32_t>(kApplicationId)) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kFormatVersion) +
        ";"
        "BEGIN;"
        "CREATE TABLE trum_header(id INTEGER PRIMARY KEY CHECK (id = 1),"
        " magic TEXT NOT NULL, format INTEGER NOT NULL,"
        " key_length INTEGER NOT NULL, duplicates TEXT NOT NULL);"
        "INSERT INTO trum_header VALUES (1, '" +
        std::string(kMagic) + "', " + std::to_string(kFormatVersion) + ", " +
        std::to_string(shape.key_length) + ", '" + std::string(1, shape.duplicates) + "');" +
        KeyTableSql(shape.key_length) + "COMMIT;";
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_ERROR;
  if (rc != SQLITE_OK) return discard();

  // A journal or write-ahead log (with its shared-memory index) left beside
  // the old file belongs to the old file; applied to the new one it would
  // damage it.
  for (const char* left_over : {"-journal", "-wal", "-shm"}) ::unlink((path + left_over).c_str());
  if (::rename(tmp.c_str(), path.c_str()) != 0) return discard();
  platform::SyncDirectoryOf(path);
  return kOk;
}

}  // namespace

class IndexFile::Statement {
 public:
  ~Statement() { sqlite3_finalize(stmt_); }
  int Prepare(sqlite3* db, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
  }
  // Prepared at its first use: a program opens several indexes and uses
  // few of the statements of each. A statement that cannot be prepared then
  // is null, which SQLite refuses as misuse, and the call fails with it.
  void PrepareWhenUsed(sqlite3* db, const char* sql) {
    db_ = db;
    sql_ = sql;
  }
  sqlite3_stmt* get() {
    if (!stmt_ && db_) {
      Prepare(db_, sql_);
      db_ = nullptr;
    }
    return stmt_;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  sqlite3* db_ = nullptr;
  const char* sql_ = nullptr;
};

namespace {

// One use of a prepared statement. The statement is reset when the use ends,
// so that no read stays open between calls: an open read would hold a lock
// that keeps other programs from writing.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    if (!s_) return;  // a statement that could not be prepared
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  // The bytes must outlive the use.
  void Bind(int index, const std::string& bytes) {
    sqlite3_bind_blob(s_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
  }
  void Bind(int index, int value) { sqlite3_bind_int(s_, index, value); }
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

}  // namespace

IndexFile::IndexFile(sqlite3* db, std::string path, IndexShape shape)
    : db_(db), path_(std::move(path)), shape_(shape), page_(shape.key_length) {}

IndexFile::~IndexFile() {
  if (db_ && InTransaction()) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  statements_.reset();  // finalized before the connection closes
  sqlite3_close(db_);
}

void IndexFile::SetBusyTimeout(int milliseconds) {
  sqlite3_busy_timeout(db_, milliseconds);
}

int IndexFile::Open(const std::string& path, int busy_timeout_ms, std::unique_ptr<IndexFile>& out) {
  out.reset();
  if (int e = PrecheckHeader(path)) return e;
  sqlite3* db = nullptr;
  int rc = OpenConnection(path, db);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return ErrorFor(rc, Access::kOpen);
  }
  // From here the object owns the connection.
  std::unique_ptr<IndexFile> file(new IndexFile(db, path, IndexShape{}));
  rc = Configure(db, busy_timeout_ms);
  if (rc != SQLITE_OK) return ErrorFor(rc, Access::kOpen);

  // The checks below read the file in one read transaction rather than one
  // each (every one takes and drops the file's lock and looks for a
  // journal): the read of the application id takes the lock and, kept
  // open, holds it through reading the schema and the header, until it is
  // reset however the checks end. Inside it, the file is the one SQLite
  // reads, after any cut-short write was put back.
  Statement app;
  rc = app.Prepare(db, "PRAGMA application_id");
  if (rc != SQLITE_OK) return ErrorFor(rc, Access::kOpen);
  Use reading(app.get());
  rc = sqlite3_step(reading.get());
  if (rc != SQLITE_ROW) return ErrorFor(rc, Access::kOpen);
  if (static_cast<std::uint32_t>(sqlite3_column_int(reading.get(), 0)) != kApplicationId)
    return kNotAnIndex;
  if (ReadsThroughLog(db)) return kBadHeader;

  IndexShape shape;
  {
    Statement header;
    rc = header.Prepare(db, "SELECT magic, format, key_length, duplicates FROM trum_header");
    if ((rc & 0xFF) == SQLITE_ERROR) return kBadHeader;  // no header table
    if (rc != SQLITE_OK) return ErrorFor(rc, Access::kOpen);
    Use use(header.get());
    sqlite3_stmt* s = use.get();
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return kBadHeader;
    if (rc != SQLITE_ROW) return ErrorFor(rc, Access::kOpen);
    const unsigned char* magic = sqlite3_column_text(s, 0);
    const unsigned char* dups = sqlite3_column_text(s, 3);
    if (!magic || std::strcmp(reinterpret_cast<const char*>(magic), kMagic) != 0) return kBadHeader;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || sqlite3_column_type(s, 2) != SQLITE_INTEGER)
      return kBadHeader;
    sqlite3_int64 format = sqlite3_column_int64(s, 1);
    if (format > kFormatVersion) return kNotAnIndex;  // written by a newer engine
    if (format < 1) return kBadHeader;
    sqlite3_int64 length = sqlite3_column_int64(s, 2);
    if (length < 1 || length > kKeyBufferLength) return kBadHeader;
    shape.key_length = static_cast<int>(length);
    if (!dups || sqlite3_column_bytes(s, 3) != 1) return kBadHeader;
    shape.duplicates = static_cast<char>(dups[0]);
    if (!ValidShape(shape)) return kBadHeader;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return kBadHeader;  // more than one header
    if (rc != SQLITE_DONE) return ErrorFor(rc, Access::kOpen);
  }
  file->shape_ = shape;
  file->page_ = KeyPage(shape.key_length);
  if (int e = CheckKeyTable(db)) return e;
  file->PrepareAll();
  sqlite3_file* underneath = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &underneath) == SQLITE_OK &&
      underneath && underneath->pMethods)
    file->file_ = underneath;
  out = std::move(file);
  return kOk;
}

void IndexFile::PrepareAll() {
  struct Item {
    Statement** slot;
    const char* sql;
  };
  const Item items[] = {
      {&exact_, "SELECT k, rec FROM trum_keys WHERE k = ?1"},
      {&not_below_, "SELECT k, rec FROM trum_keys WHERE k >= ?1 ORDER BY k LIMIT 1"},
      {&after_, "SELECT k, rec FROM trum_keys WHERE k > ?1 ORDER BY k LIMIT 1"},
      {&before_, "SELECT k, rec FROM trum_keys WHERE k < ?1 ORDER BY k DESC LIMIT 1"},
      {&first_, "SELECT k, rec FROM trum_keys ORDER BY k LIMIT 1"},
      {&last_, "SELECT k, rec FROM trum_keys ORDER BY k DESC LIMIT 1"},
      {&first_dup_, "SELECT k, rec FROM trum_keys WHERE k > ?1 AND k <= ?2 ORDER BY k LIMIT 1"},
      {&last_dup_, "SELECT k, rec FROM trum_keys WHERE k > ?1 AND k <= ?2 ORDER BY k DESC LIMIT 1"},
      {&count_, "SELECT count(*) FROM trum_keys"},
      {&insert_, "INSERT INTO trum_keys(k, rec) VALUES (?1, ?2)"},
      {&remove_, "DELETE FROM trum_keys WHERE k = ?1"},
      {&remove_first_dup_,
       "DELETE FROM trum_keys WHERE k = "
       "(SELECT k FROM trum_keys WHERE k > ?1 AND k <= ?2 ORDER BY k LIMIT 1)"},
      {&next_page_, "SELECT k, rec FROM trum_keys WHERE k > ?1 ORDER BY k LIMIT ?2"},
      {&first_page_, "SELECT k, rec FROM trum_keys ORDER BY k LIMIT ?2"},
      {&previous_page_, "SELECT k, rec FROM trum_keys WHERE k < ?1 ORDER BY k DESC LIMIT ?2"},
      {&last_page_, "SELECT k, rec FROM trum_keys ORDER BY k DESC LIMIT ?2"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  // All in one block: an index is opened and closed more often than most of
  // its statements are ever prepared.
  statements_ = std::make_unique<Statement[]>(std::size(items));
  for (size_t i = 0; i < std::size(items); ++i) {
    *items[i].slot = &statements_[i];
    statements_[i].PrepareWhenUsed(db_, items[i].sql);
  }
}

int IndexFile::ReadOne(Statement& st, KeyHit& hit) {
  sqlite3_stmt* s = st.get();
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return kKeyNotFound;
  if (rc != SQLITE_ROW) return ErrorFor(rc, Access::kRead);
  // A key of another length or type can only come from a damaged file.
  if (sqlite3_column_type(s, 0) != SQLITE_BLOB || sqlite3_column_bytes(s, 0) != shape_.key_length)
    return kReadFailed;
  const void* bytes = sqlite3_column_blob(s, 0);
  hit.key.assign(static_cast<const char*>(bytes), static_cast<size_t>(shape_.key_length));
  hit.record = sqlite3_column_int(s, 1);
  return kOk;
}

int IndexFile::RunWrite(Statement& st, int missing_error) {
  // Whatever this connection changes, the page no longer shows the file.
  DropPage();
  int rc = sqlite3_step(st.get());
  if (rc == SQLITE_DONE) return missing_error && sqlite3_changes(db_) == 0 ? missing_error : kOk;
  if (rc == SQLITE_CONSTRAINT_PRIMARYKEY) return kKeyAlreadyOnFile;
  return ErrorFor(rc, Access::kWrite);
}

int IndexFile::Exact(const std::string& key, KeyHit& hit) {
  Use use(exact_->get());
  use.Bind(1, key);
  return ReadOne(*exact_, hit);
}

int IndexFile::NotBelow(const std::string& bound, KeyHit& hit) {
  Use use(not_below_->get());
  use.Bind(1, bound);
  return ReadOne(*not_below_, hit);
}

int IndexFile::After(const std::string& bound, KeyHit& hit) {
  Use use(after_->get());
  use.Bind(1, bound);
  return ReadOne(*after_, hit);
}

int IndexFile::Before(const std::string& bound, KeyHit& hit) {
  Use use(before_->get());
  use.Bind(1, bound);
  return ReadOne(*before_, hit);
}

int IndexFile::First(KeyHit& hit) {
  Use use(first_->get());
  return ReadOne(*first_, hit);
}

int IndexFile::Last(KeyHit& hit) {
  Use use(last_->get());
  return ReadOne(*last_, hit);
}

// SQLite's file change counter (header bytes 24-27), read from the file
// without a lock. Every committed write changes it before the commit ends,
// so an unchanged counter means the page still shows the file; a write in
// progress at worst makes a good page look stale. False when it cannot be
// read or the file is not (or no longer) in rollback-journal mode.
bool IndexFile::ReadChangeStamp(std::uint32_t& stamp) const {
  if (!file_) return false;
  unsigned char h[28];
  if (file_->pMethods->xRead(file_, h, sizeof h, 0) != SQLITE_OK) return false;
  if (h[18] != 1 || h[19] != 1) return false;
  stamp = BigEndian32(h + 24);
  return true;
}

bool IndexFile::PageUsable() const {
  if (page_.empty()) return false;
  if (PageClock() - page_time_ > kPageLifetime) return false;
  if (watch_.Watching()) return watch_.Quiet();
  std::uint32_t stamp = 0;
  return ReadChangeStamp(stamp) && stamp == page_stamp_;
}

int IndexFile::FillPage(bool forward, const std::string* position, KeyHit& hit) {
  // A run going on in the same direction reads further ahead each time.
  const bool run = !page_.empty() && page_forward_ == forward;
  const int rows = run ? std::min(page_rows_ * 2, kLargestPageRows) : kFirstPageRows;
  page_.Drop();
  if (!watch_started_) {
    watch_started_ = true;
    if (inode_ != 0 && watches_) watch_.Start(*watches_, path_, device_, inode_);
  }
  // Both before the keys: a write committed in between only makes the page
  // look stale at the next call.
  watch_.Forget();
  std::uint32_t stamp = 0;
  const bool stamped = ReadChangeStamp(stamp);
  Statement& st = forward ? (position ? *next_page_ : *first_page_)
                          : (position ? *previous_page_ : *last_page_);
  Use use(st.get());
  if (position) use.Bind(1, *position);
  use.Bind(2, stamped ? rows : 1);
  sqlite3_stmt* s = use.get();
  if (forward)
    page_.StartForward(position);
  else
    page_.StartBackward(position);
  int rc, read = 0;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    // A key of another length or type can only come from a damaged file.
    if (sqlite3_column_type(s, 0) != SQLITE_BLOB ||
        sqlite3_column_bytes(s, 0) != shape_.key_length) {
      page_.Drop();
      return kReadFailed;
    }
    page_.Add(sqlite3_column_blob(s, 0), sqlite3_column_int(s, 1));
    ++read;
  }
  if (rc != SQLITE_DONE) {
    page_.Drop();
    return ErrorFor(rc, Access::kRead);
  }
  page_.Finish(read < (stamped ? rows : 1));
  KeyPage::Answer answer = forward ? page_.Next(position, hit.key, hit.record)
                                   : page_.Previous(position, hit.key, hit.record);
  if (stamped) {
    page_stamp_ = stamp;
    page_time_ = PageClock();
    page_forward_ = forward;
    page_rows_ = rows;
  } else {
    page_.Drop();
  }
  return answer == KeyPage::Answer::kFound ? kOk : kKeyNotFound;
}

int IndexFile::Next(const std::string* position, KeyHit& hit) {
  if (PageUsable()) {
    switch (page_.Next(position, hit.key, hit.record)) {
      case KeyPage::Answer::kFound:
        return kOk;
      case KeyPage::Answer::kNone:
        return kKeyNotFound;
      case KeyPage::Answer::kUnknown:
        return FillPage(true, position, hit);
    }
  }
  page_.Drop();
  return FillPage(true, position, hit);
}

int IndexFile::Previous(const std::string* position, KeyHit& hit) {
  if (PageUsable()) {
    switch (page_.Previous(position, hit.key, hit.record)) {
      case KeyPage::Answer::kFound:
        return kOk;
      case KeyPage::Answer::kNone:
        return kKeyNotFound;
      case KeyPage::Answer::kUnknown:
        return FillPage(false, position, hit);
    }
  }
  page_.Drop();
  return FillPage(false, position, hit);
}

int IndexFile::Scan(const std::function<bool(std::string_view key, int record)>& each) {
  std::string position;
  bool started = false;
  const auto length = static_cast<size_t>(shape_.key_length);
  for (;;) {
    Statement& st = started ? *next_page_ : *first_page_;
    Use use(st.get());
    if (started) use.Bind(1, position);
    use.Bind(2, kLargestPageRows);
    sqlite3_stmt* s = use.get();
    int rc, read = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (sqlite3_column_type(s, 0) != SQLITE_BLOB ||
          sqlite3_column_bytes(s, 0) != shape_.key_length)
        return kReadFailed;
      std::string_view key(static_cast<const char*>(sqlite3_column_blob(s, 0)), length);
      ++read;
      if (!each(key, sqlite3_column_int(s, 1))) return kOk;
      if (read == kLargestPageRows) position.assign(key);
    }
    if (rc != SQLITE_DONE) return ErrorFor(rc, Access::kRead);
    if (read < kLargestPageRows) return kOk;
    started = true;
  }
}

int IndexFile::FirstDuplicate(const std::string& user_part, KeyHit& hit) {
  const std::string lo = user_part + std::string(kSuffixLength, '\0');
  const std::string hi = user_part + std::string(kSuffixLength, '\xFF');
  Use use(first_dup_->get());
  use.Bind(1, lo);
  use.Bind(2, hi);
  return ReadOne(*first_dup_, hit);
}

int IndexFile::Count(std::int64_t& count) {
  Use use(count_->get());
  int rc = sqlite3_step(use.get());
  if (rc != SQLITE_ROW) return ErrorFor(rc, Access::kRead);
  count = sqlite3_column_int64(use.get(), 0);
  return kOk;
}

int IndexFile::Check(std::vector<std::string>& problems) {
  constexpr size_t kMostProblems = 20;
  {
    Statement st;
    int rc = st.Prepare(db_, "PRAGMA integrity_check");
    if (rc != SQLITE_OK) return ErrorFor(rc, Access::kRead);
    Use use(st.get());
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(use.get(), 0);
      std::string line = text ? reinterpret_cast<const char*>(text) : "";
      if (line != "ok" && problems.size() < kMostProblems) problems.push_back("database: " + line);
    }
    if (rc != SQLITE_DONE) return ErrorFor(rc, Access::kRead);
  }
  Statement st;
  int rc = st.Prepare(db_, "SELECT k FROM trum_keys ORDER BY k");
  if (rc != SQLITE_OK) return ErrorFor(rc, Access::kRead);
  Use use(st.get());
  std::int64_t n = 0;
  while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
    ++n;
    sqlite3_stmt* s = use.get();
    std::string where = "key " + std::to_string(n) + ": ";
    if (problems.size() >= kMostProblems) continue;
    if (sqlite3_column_type(s, 0) != SQLITE_BLOB) {
      problems.push_back(where + "not a byte string");
    } else if (sqlite3_column_bytes(s, 0) != shape_.key_length) {
      problems.push_back(where + std::to_string(sqlite3_column_bytes(s, 0)) + " bytes long, not " +
                         std::to_string(shape_.key_length));
    } else if (shape_.duplicates == 'D') {
      const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(s, 0));
      if (b[shape_.key_length - 1] == 0 && b[shape_.key_length - 2] == 0)
        problems.push_back(where + "duplicate suffix 0");
    }
  }
  if (rc != SQLITE_DONE) return ErrorFor(rc, Access::kRead);
  return kOk;
}

int IndexFile::Insert(const std::string& key, int record) {
  Use use(insert_->get());
  use.Bind(1, key);
  use.Bind(2, record);
  return RunWrite(*insert_, 0);
}

int IndexFile::InsertDuplicate(const std::string& user_part, int record) {
  // Finding the highest suffix and adding the next must not be split by
  // another program's add, so both run in one write transaction.
  const bool own = !InTransaction();
  if (own) {
    if (int e = Begin()) return e;
  }
  int result;
  {
    const std::string lo = user_part + std::string(kSuffixLength, '\0');
    const std::string hi = user_part + std::string(kSuffixLength, '\xFF');
    KeyHit last;
    {
      Use use(last_dup_->get());
      use.Bind(1, lo);
      use.Bind(2, hi);
      result = ReadOne(*last_dup_, last);
    }
    unsigned next = 1;
    if (result == kOk) {
      auto hi_byte = static_cast<unsigned char>(last.key[last.key.size() - 2]);
      auto lo_byte = static_cast<unsigned char>(last.key[last.key.size() - 1]);
      unsigned suffix = (hi_byte << 8) | lo_byte;
      next = suffix + 1;
      result = suffix == 0xFFFF ? kKeyAlreadyOnFile : kOk;
    } else if (result == kKeyNotFound) {
      result = kOk;
    }
    if (result == kOk) {
      std::string key = user_part;
      key.push_back(static_cast<char>(next >> 8));
      key.push_back(static_cast<char>(next & 0xFF));
      result = Insert(key, record);
    }
  }
  if (own) {
    if (result == kOk) result = Commit();
    if (result != kOk) Rollback();
  }
  return result;
}

int IndexFile::Remove(const std::string& key) {
  Use use(remove_->get());
  use.Bind(1, key);
  return RunWrite(*remove_, kDeleteKeyNotOnFile);
}

int IndexFile::RemoveFirstDuplicate(const std::string& user_part) {
  const std::string lo = user_part + std::string(kSuffixLength, '\0');
  const std::string hi = user_part + std::string(kSuffixLength, '\xFF');
  Use use(remove_first_dup_->get());
  use.Bind(1, lo);
  use.Bind(2, hi);
  return RunWrite(*remove_first_dup_, kDeleteKeyNotOnFile);
}

int IndexFile::Begin() {
  Use use(begin_->get());
  return RunWrite(*begin_, 0);
}

int IndexFile::Commit() {
  Use use(commit_->get());
  return RunWrite(*commit_, 0);
}

int IndexFile::Rollback() {
  if (!InTransaction()) return kOk;
  Use use(rollback_->get());
  return RunWrite(*rollback_, 0);
}

bool IndexFile::InTransaction() const {
  return sqlite3_get_autocommit(db_) == 0;
}

int IndexFile::Create(const std::string& path, const IndexShape& shape, int busy_timeout_ms) {
  if (!ValidShape(shape)) return kInvalidKeyLength;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return kCreateFailed;
    std::unique_ptr<IndexFile> existing;
    int e = Open(path, busy_timeout_ms, existing);
    if (e == kFileLocked) return e;
    if (e == kOk) {
      // Emptied in place: a program that has the file open sees the change
      // like any other write, and a cut-short run leaves the old index.
      if (int b = existing->Begin()) return b == kFileLocked ? b : kCreateFailed;
      std::string sql = "DROP TABLE trum_keys;" + KeyTableSql(shape.key_length) +
                        "UPDATE trum_header SET key_length = " + std::to_string(shape.key_length) +
                        ", duplicates = '" + std::string(1, shape.duplicates) + "';";
      int rc = sqlite3_exec(existing->db_, sql.c_str(), nullptr, nullptr, nullptr);
      if (rc == SQLITE_OK) {
        int c = existing->Commit();
        if (c == kOk) return kOk;
        existing->Rollback();
        return c == kFileLocked ? c : kCreateFailed;
      }
      existing->Rollback();
      return ErrorFor(rc, Access::kCreate) == kFileLocked ? kFileLocked : kCreateFailed;
    }
  }
  return CreateFresh(path, shape);
}

}  // namespace morvan::keyed
