// The keyed-file layer against raw SQLite doing the same work with the same
// settings, over one index of 100,000 keys of 110 bytes: exact find, find
// not below, a next-scan and single adds. The layer side goes through
// TrumCall, as the programs do. Run with MORVAN_BENCH_DIR naming a directory
// on the disk to measure (default: the system's temporary directory).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "keyed/engine.h"
#include "keyed/trum_call.h"

namespace {

using morvan::keyed::Engine;
using morvan::keyed::TrumCall;
using morvan::keyed::TrumRequest;
using morvan::keyed::TrumStatus;

constexpr int kKeys = 100000;
constexpr int kKeyLength = 110;

// Key i: a record kind, a number and filler, all 110 bytes.
std::string KeyOf(long i) {
  std::string key = "C";
  key += std::to_string(1000000 + i);
  unsigned x = static_cast<unsigned>(i) * 2654435761u;
  while (key.size() < kKeyLength) {
    x = x * 1103515245u + 12345u;
    key.push_back(static_cast<char>('A' + (x >> 16) % 26));
  }
  return key;
}

// A pseudo-random walk over the key numbers.
struct Picker {
  unsigned state = 12345;
  long Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<long>((state >> 8) % kKeys);
  }
};

class Bench {
 public:
  static Bench& Get() {
    static Bench bench;
    return bench;
  }
  Engine& engine() { return *engine_; }
  sqlite3* raw() { return raw_; }
  const std::string& path() const { return path_; }

 private:
  Bench() {
    const char* env = std::getenv("MORVAN_BENCH_DIR");
    dir_ = (env ? std::filesystem::path(env) : std::filesystem::temp_directory_path()) /
           ("keyed-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    fs_ = std::make_unique<morvan::platform::FileSystem>(dir_.string());
    engine_ = std::make_unique<Engine>(*fs_);
    path_ = (dir_ / "BENCH.IDX").string();
    engine_->Create(1, "BENCH.IDX", kKeyLength, "U");
    engine_->BeginBatch(1);
    for (long i = 0; i < kKeys; ++i) engine_->Add(1, KeyOf((i * 7919) % kKeys), 1);
    engine_->CommitBatch(1);
    // The same settings as the layer's own connection.
    sqlite3_open_v2(path_.c_str(), &raw_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(raw_, 2000);
    sqlite3_exec(raw_,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0;",
                 nullptr, nullptr, nullptr);
  }
  ~Bench() {
    sqlite3_close(raw_);
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
  std::unique_ptr<morvan::platform::FileSystem> fs_;
  std::unique_ptr<Engine> engine_;
  sqlite3* raw_ = nullptr;
  std::string path_;
};

// One raw statement, reused.
class Raw {
 public:
  explicit Raw(const char* sql) {
    sqlite3_prepare_v3(Bench::Get().raw(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
  }
  ~Raw() { sqlite3_finalize(s_); }
  // Binds key (if any), steps once, copies the key found; false when none.
  bool Run(const std::string* key, std::string& found) {
    if (key) sqlite3_bind_blob(s_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    bool row = sqlite3_step(s_) == SQLITE_ROW;
    if (row)
      found.assign(static_cast<const char*>(sqlite3_column_blob(s_, 0)),
                   static_cast<size_t>(sqlite3_column_bytes(s_, 0)));
    sqlite3_reset(s_);
    return row;
  }
  sqlite3_stmt* get() { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

TrumRequest OpenRequest() {
  TrumRequest r;
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kOpen);
  r.channel = 2;
  r.file_name = "BENCH.IDX";
  TrumCall(r, Bench::Get().engine());
  return r;
}

void Layer_FindExact(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  Picker p;
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindKey);
  for (auto _ : state) {
    r.key = KeyOf(p.Next());
    TrumCall(r, Bench::Get().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("not found");
  }
  Bench::Get().engine().Close(2);
}

void Raw_FindExact(benchmark::State& state) {
  Raw st("SELECT k, rec FROM trum_keys WHERE k = ?1");
  Picker p;
  std::string found;
  for (auto _ : state) {
    std::string key = KeyOf(p.Next());
    if (!st.Run(&key, found)) state.SkipWithError("not found");
  }
}

void Layer_FindNotBelow(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  Picker p;
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindNotBelow);
  for (auto _ : state) {
    r.key = KeyOf(p.Next()).substr(0, 6);
    TrumCall(r, Bench::Get().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("not found");
  }
  Bench::Get().engine().Close(2);
}

void Raw_FindNotBelow(benchmark::State& state) {
  Raw st("SELECT k, rec FROM trum_keys WHERE k >= ?1 ORDER BY k LIMIT 1");
  Picker p;
  std::string found;
  for (auto _ : state) {
    std::string key = KeyOf(p.Next()).substr(0, 6);
    key.resize(kKeyLength, '\0');
    if (!st.Run(&key, found)) state.SkipWithError("not found");
  }
}

// One key per iteration, going round the file.
void Layer_NextScan(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  for (auto _ : state) {
    r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kNext);
    TrumCall(r, Bench::Get().engine());
    if (r.status == TrumStatus::kNotFound) {
      r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindNotBelow);
      r.key.clear();
      TrumCall(r, Bench::Get().engine());
    }
  }
  Bench::Get().engine().Close(2);
}

void Raw_NextScan(benchmark::State& state) {
  Raw next("SELECT k, rec FROM trum_keys WHERE k > ?1 ORDER BY k LIMIT 1");
  std::string last(kKeyLength, '\0'), found;
  for (auto _ : state) {
    if (next.Run(&last, found))
      last.swap(found);
    else
      last.assign(kKeyLength, '\0');
  }
}

// For reference: one statement stepped through the whole table, which
// keeps the file read-locked for as long as it is open.
void Raw_CursorScan(benchmark::State& state) {
  Raw all("SELECT k, rec FROM trum_keys ORDER BY k");
  std::string found;
  for (auto _ : state) {
    if (sqlite3_step(all.get()) == SQLITE_ROW)
      found.assign(static_cast<const char*>(sqlite3_column_blob(all.get(), 0)),
                   static_cast<size_t>(sqlite3_column_bytes(all.get(), 0)));
    else
      sqlite3_reset(all.get());
  }
  sqlite3_reset(all.get());
}

long next_new_key = kKeys;

void Layer_Add(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kAddKey);
  r.record = 1;
  for (auto _ : state) {
    r.key = KeyOf(next_new_key++);
    TrumCall(r, Bench::Get().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("add failed");
  }
  Bench::Get().engine().Close(2);
}

void Raw_Add(benchmark::State& state) {
  Raw st("INSERT INTO trum_keys(k, rec) VALUES (?1, 1)");
  for (auto _ : state) {
    std::string key = KeyOf(next_new_key++);
    sqlite3_bind_blob(st.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(st.get()) != SQLITE_DONE) state.SkipWithError("add failed");
    sqlite3_reset(st.get());
  }
}

BENCHMARK(Layer_FindExact);
BENCHMARK(Raw_FindExact);
BENCHMARK(Layer_FindNotBelow);
BENCHMARK(Raw_FindNotBelow);
BENCHMARK(Layer_NextScan);
BENCHMARK(Raw_NextScan);
BENCHMARK(Raw_CursorScan);
BENCHMARK(Layer_Add);
BENCHMARK(Raw_Add);

}  // namespace

BENCHMARK_MAIN();
