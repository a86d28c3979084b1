// The keyed-file layer against raw SQLite doing the same work with the same
// settings, over indexes of 10,000, 100,000 and 1,000,000 keys of 110 bytes:
// exact find, find not below, a run of next calls and single adds. The layer
// side goes through TrumCall, as the programs do. For the next calls the raw
// side is the same seek each time as its own read, and, as the floor, the
// seek inside one read transaction held for the whole run. Run with MORVAN_BENCH_DIR naming a
// directory on the disk to measure (default: the system's temporary directory).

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
  explicit Picker(long count) : keys(count) {}
  long keys;
  unsigned state = 12345;
  long Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<long>((state >> 8) % static_cast<unsigned>(keys));
  }
};

class Bench {
 public:
  // The index of the given size; the one used last stays open, and only
  // one exists at a time.
  static Bench& Get(long keys) {
    static std::unique_ptr<Bench> bench;
    if (!bench || bench->keys_ != keys) {
      bench.reset();
      bench.reset(new Bench(keys));
    }
    return *bench;
  }
  static Bench& Current() { return Get(current_keys); }
  static inline long current_keys = 0;
  long keys() const { return keys_; }
  ~Bench();
  Engine& engine() { return *engine_; }
  sqlite3* raw() { return raw_; }
  const std::string& path() const { return path_; }

 private:
  explicit Bench(long keys) : keys_(keys) {
    const char* env = std::getenv("MORVAN_BENCH_DIR");
    dir_ = (env ? std::filesystem::path(env) : std::filesystem::temp_directory_path()) /
           ("keyed-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    fs_ = std::make_unique<morvan::platform::FileSystem>(dir_.string());
    engine_ = std::make_unique<Engine>(*fs_);
    path_ = (dir_ / "BENCH.IDX").string();
    engine_->Create(1, "BENCH.IDX", kKeyLength, "U");
    engine_->BeginBatch(1);
    for (long i = 0; i < keys; ++i) engine_->Add(1, KeyOf(i), 1);
    engine_->CommitBatch(1);
    // The same settings as the layer's own connection.
    sqlite3_open_v2(path_.c_str(), &raw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(raw_, 2000);
    sqlite3_exec(raw_,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                 "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0;",
                 nullptr, nullptr, nullptr);
  }

  long keys_;
  std::filesystem::path dir_;
  std::unique_ptr<morvan::platform::FileSystem> fs_;
  std::unique_ptr<Engine> engine_;
  sqlite3* raw_ = nullptr;
  std::string path_;
};

Bench::~Bench() {
  sqlite3_close(raw_);
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}
// One raw statement, reused.
class Raw {
 public:
  explicit Raw(const char* sql) {
    sqlite3_prepare_v3(Bench::Current().raw(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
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
  TrumCall(r, Bench::Current().engine());
  return r;
}

void Layer_FindExact(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  Picker p(Bench::Current().keys());
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindKey);
  for (auto _ : state) {
    r.key = KeyOf(p.Next());
    TrumCall(r, Bench::Current().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("not found");
  }
  Bench::Current().engine().Close(2);
}

void Raw_FindExact(benchmark::State& state) {
  Raw st("SELECT k, rec FROM trum_keys WHERE k = ?1");
  Picker p(Bench::Current().keys());
  std::string found;
  for (auto _ : state) {
    std::string key = KeyOf(p.Next());
    if (!st.Run(&key, found)) state.SkipWithError("not found");
  }
}

void Layer_FindNotBelow(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  Picker p(Bench::Current().keys());
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindNotBelow);
  for (auto _ : state) {
    r.key = KeyOf(p.Next()).substr(0, 6);
    TrumCall(r, Bench::Current().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("not found");
  }
  Bench::Current().engine().Close(2);
}

void Raw_FindNotBelow(benchmark::State& state) {
  Raw st("SELECT k, rec FROM trum_keys WHERE k >= ?1 ORDER BY k LIMIT 1");
  Picker p(Bench::Current().keys());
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
    TrumCall(r, Bench::Current().engine());
    if (r.status == TrumStatus::kNotFound) {
      r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kFindNotBelow);
      r.key.clear();
      TrumCall(r, Bench::Current().engine());
    }
  }
  Bench::Current().engine().Close(2);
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

// The floor of a run of next calls: the same seek, inside one read
// transaction held for the whole run (which would keep every other program
// from writing).
void Raw_NextInOneRead(benchmark::State& state) {
  Raw next("SELECT k, rec FROM trum_keys WHERE k > ?1 ORDER BY k LIMIT 1");
  sqlite3_exec(Bench::Current().raw(), "BEGIN", nullptr, nullptr, nullptr);
  std::string last(kKeyLength, '\0'), found;
  for (auto _ : state) {
    if (next.Run(&last, found))
      last.swap(found);
    else
      last.assign(kKeyLength, '\0');
  }
  sqlite3_exec(Bench::Current().raw(), "COMMIT", nullptr, nullptr, nullptr);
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

long next_new_key = 2000000;

void Layer_Add(benchmark::State& state) {
  TrumRequest r = OpenRequest();
  r.operation = morvan::keyed::OperationCode(morvan::keyed::TrumOperation::kAddKey);
  r.record = 1;
  for (auto _ : state) {
    r.key = KeyOf(next_new_key++);
    TrumCall(r, Bench::Current().engine());
    if (r.status != TrumStatus::kDone) state.SkipWithError("add failed");
  }
  Bench::Current().engine().Close(2);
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

// Each benchmark at each index size; the size is set before the run.
void Register() {
  struct Item {
    const char* name;
    void (*run)(benchmark::State&);
  };
  const Item items[] = {
      {"Layer_FindExact", Layer_FindExact},
      {"Raw_FindExact", Raw_FindExact},
      {"Layer_FindNotBelow", Layer_FindNotBelow},
      {"Raw_FindNotBelow", Raw_FindNotBelow},
      {"Layer_NextScan", Layer_NextScan},
      {"Raw_NextScan", Raw_NextScan},
      {"Raw_NextInOneRead", Raw_NextInOneRead},
      {"Raw_CursorScan", Raw_CursorScan},
      {"Layer_Add", Layer_Add},
      {"Raw_Add", Raw_Add},
  };
  for (long keys : {10000L, 100000L, 1000000L}) {
    for (const Item& item : items) {
      const bool add = std::string(item.name).find("Add") != std::string::npos;
      if (add && keys != 100000) continue;  // adds cost the disk sync, whatever the size
      auto* b = benchmark::RegisterBenchmark(
          (std::string(item.name) + "/" + std::to_string(keys)).c_str(),
          [run = item.run, keys](benchmark::State& state) {
            Bench::current_keys = keys;
            run(state);
          });
      if (add) b->Iterations(100);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
