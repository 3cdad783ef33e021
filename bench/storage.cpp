// Key storage: durable batches of 1,000 small values written by the filer (each value a file
// plus its copy, under the transaction marker, synced) beside SQLite in WAL mode storing the
// same key/type/JSON rows in one transaction with synchronous=FULL (durable at commit, as the
// filer is when WaitSync returns) and, for reference, NORMAL; then in-memory set and get of the
// key storage beside a std::map of the same shared values; and a single value's durable write
// (the latency a user waits for after changing one setting) beside one SQLite row in a FULL
// transaction. Values per second. The batch rows print their median and worst batch after the
// run (the file layer's rows also per phase of the filer's order); the compared figures are the
// medians of paired rounds (three batches, or ten single values, a side and round).
#include "base/FileOverwriteBatch.h"
#include "base/FileReplaceBatch.h"
#include "base/utfconv.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageFiler.h"
#include "storage/Value.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "KeepingReporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBatch = 1000;

struct PointRecord {
  int x = 0;
  std::wstring name;
  void GetToJson(JSON::Value& out) const {
    out[L"x"] = x;
    out[L"name"] = name;
  }
  bool SetFromJson(const JSON::Value& in) {
    x = in[L"x"];
    name = static_cast<const std::wstring&>(in[L"name"]);
    return true;
  }
};
inline constexpr wchar_t BenchPointTypeId[] = L"BenchPoint";
using BenchPoint = Storage::Value<PointRecord, &BenchPointTypeId, true>;
BenchPoint::AutoRegister g_benchPointReg;

std::wstring Key(int i) { return L"device/" + std::to_wstring(i) + L":settings"; }

std::vector<Storage::SetValuesArgItem> Batch(int round, int count = kBatch) {
  std::vector<Storage::SetValuesArgItem> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto v = std::make_shared<BenchPoint>();
    v->x = round * kBatch + i;
    v->name = L"panel " + std::to_wstring(i);
    items.push_back({Key(i), std::move(v)});
  }
  return items;
}

// A fresh folder beside the project's working folder (the current one), so that the batches
// meet the same file system as the program's own storage; removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::error_code ec;
    std::string templ = std::filesystem::current_path(ec).string() + "/.ic_bench_XXXXXX";
    if (!ec && mkdtemp(templ.data()) != nullptr) path = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Every batch's time, by benchmark name: the median and the worst are printed after the run.
std::map<std::string, std::vector<double>> g_batchSeconds;

template <typename Body>
void TimeBatch(benchmark::State& state, const std::string& name, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  body();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(seconds);
  g_batchSeconds[name].push_back(seconds);
}

// Steady state: every batch replaces the values (files) of the batch before; `count` values a
// batch (1: a single value's durable write).
void FilerDurable(benchmark::State& state, int count) {
  TempFolder dir;
  if (dir.path.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::wstring folder = text::UTF8_UTF16(dir.path + "/storage");
  std::filesystem::create_directories(dir.path + "/storage");
  auto storage = Storage::CreateKeyStorage();
  auto filer = std::make_shared<Storage::KeyStorageFiler>(nullptr);
  const auto index = filer->AddKeyStorage(storage, folder.c_str(), L"backup", L"edit", storage);
  filer->ClearAndReadKeyStorage(index);
  storage->SetValues(Batch(0, count), nullptr);
  filer->WaitSync();

  int round = 1;
  for (auto _ : state) {
    auto batch = Batch(round++, count);
    TimeBatch(state, count == kBatch ? "filer 1,000 values" : "filer 1 value", [&] {
      storage->SetValues(std::move(batch), nullptr);
      if (!filer->WaitSync()) state.SkipWithError("write failed");
    });
  }
  state.SetItemsProcessed(state.iterations() * count);
  filer->RemoveKeyStorage(index);
}

// The file layer alone, the filer's order with 1,000 files and their 1,000 copies in another
// folder, every phase timed: the copies' barrier (of the batch before), marker on, main files,
// their barrier, marker off, copies. Replaced crash-safely one by one (temporary, sync, rename,
// folder sync: the writes before, no marker), or overwritten in place with either barrier, with
// and without each file's write-out started as it is written.
void FileBatches(benchmark::State& state) {
  TempFolder dir;
  if (dir.path.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::create_directories(dir.path + "/main/copy");
  std::vector<std::wstring> paths;
  std::vector<std::string> texts;
  for (int i = 0; i < kBatch; ++i) {
    const std::string name = "/value_" + std::to_string(i) + ".json";
    paths.push_back(text::UTF8_UTF16(dir.path + "/main" + name));
    paths.push_back(text::UTF8_UTF16(dir.path + "/main/copy" + name));
  }
  const std::wstring marker = text::UTF8_UTF16(dir.path + "/main/copy/_transaction.state");
  int round = 0;
  const auto fill = [&] {
    texts.clear();
    for (std::size_t i = 0; i < paths.size(); ++i)
      texts.push_back("{ \"Type\": \"BenchPoint\", \"Key\": \"device/" + std::to_string(i / 2) +
                      ":settings\", \"Value\": { \"x\": " + std::to_string(round * kBatch + int(i / 2)) +
                      ", \"name\": \"panel\" } }");
    ++round;
  };
  static const char* const kNames[] = {"files: replace (before)", "files: in place, fdatasync each",
                                       "files: in place, syncfs", "files: in place, syncfs, no early write-out"};
  const std::string name = kNames[std::min<std::int64_t>(state.range(0), 3)];
  const auto fail = [&](bool ok) {
    if (!ok) state.SkipWithError("sync failed");
  };
  bool timed = false;  // not the first batch, which writes the files
  const auto phase = [&](const char* what, const auto& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    if (timed)
      g_batchSeconds[name + " | " + what].push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };

  const auto replace = [&] {
    for (const std::size_t half : {std::size_t{0}, std::size_t{1}}) {
      fs::FileReplaceBatch files;
      for (std::size_t i = half; i < paths.size(); i += 2) files.AddWrite(paths[i], texts[i]);
      files.Prepare(true);
      for (std::size_t i = 0; i < files.Size(); ++i) files.Commit(i);
      fail(files.SyncFolders());
    }
  };
  const bool syncfs = state.range(0) >= 2;
  const auto barrier = syncfs ? fs::FileOverwriteBatch::Barrier::FileSystem : fs::FileOverwriteBatch::Barrier::EachFile;
  std::unique_ptr<fs::FileOverwriteBatch> copies;
  const auto half = [&](std::size_t which) {
    auto files = std::make_unique<fs::FileOverwriteBatch>();
    files->SetStartWriteback(state.range(0) != 3);
    for (std::size_t i = which; i < paths.size(); i += 2) files->AddWrite(paths[i], texts[i]);
    files->Apply();
    return files;
  };
  const auto setMarker = [&](bool on) {
    fs::FileOverwriteBatch file;
    file.AddWrite(marker, on ? "{ \"transaction\": true }" : "{ \"transaction\": false }");
    file.Apply();
    fail(file.Sync(fs::FileOverwriteBatch::Barrier::EachFile));
  };
  const auto overwrite = [&] {
    std::unique_ptr<fs::FileOverwriteBatch> mains;
    phase("1 copies' barrier", [&] {
      if (copies) fail(copies->Sync(barrier));
    });
    phase("2 marker on", [&] { setMarker(true); });
    phase("3 main files", [&] { mains = half(0); });
    phase("4 main barrier", [&] { fail(mains->Sync(barrier)); });
    phase("5 marker off", [&] { setMarker(false); });
    phase("6 copies", [&] { copies = half(1); });
  };
  const auto run = [&] {
    if (state.range(0) == 0) replace();
    else overwrite();
  };
  fill();
  run();
  timed = true;
  for (auto _ : state) {
    fill();
    TimeBatch(state, name, run);
  }
  if (copies) fail(copies->Sync(barrier));
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void Check(int rc, sqlite3* db, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

// The same rows: key, type id and the value's JSON envelope, serialised in the loop as the filer
// does; `count` rows a transaction.
void SqliteWal(benchmark::State& state, bool full, int count) {
  TempFolder dir;
  if (dir.path.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  sqlite3* db = nullptr;
  Check(sqlite3_open((dir.path + "/storage.db").c_str(), &db), db, state);
  const std::string sync = full ? "FULL" : "NORMAL";
  Check(sqlite3_exec(db,
                     ("PRAGMA journal_mode=WAL; PRAGMA synchronous=" + sync +
                      "; CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);")
                         .c_str(),
                     nullptr, nullptr, nullptr),
        db, state);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &insert, nullptr), db, state);

  const auto write = [&](const std::vector<Storage::SetValuesArgItem>& batch) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& item : batch) {
      const std::string key = text::UTF16_UTF8(item.key);
      const std::string type = text::UTF16_UTF8(item.value->GetTypeId());
      const std::string text = item.value->Serialize(&item.key);
      sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      Check(sqlite3_step(insert), db, state);
      sqlite3_reset(insert);
    }
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, state);
  };
  write(Batch(0, count));
  int round = 1;
  const std::string name = std::string(full ? "sqlite FULL" : "sqlite NORMAL") + (count == 1 ? " 1 row" : "");
  for (auto _ : state) {
    const auto batch = Batch(round++, count);
    TimeBatch(state, name, [&] { write(batch); });
  }
  state.SetItemsProcessed(state.iterations() * count);
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// In memory: storing a value under an existing key, and reading it back.
void KeyStorageSet(benchmark::State& state) {
  auto storage = Storage::CreateKeyStorage();
  const auto items = Batch(0);
  for (const auto& item : items) storage->SetAnyTypeValue(item.key, item.value, nullptr);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& item = items[i++ % kBatch];
    storage->SetAnyTypeValue(item.key, item.value, nullptr);
  }
  state.SetItemsProcessed(state.iterations());
}

void StdMapSet(benchmark::State& state) {
  std::map<std::wstring, std::shared_ptr<const Storage::ValueBase>> map;
  const auto items = Batch(0);
  for (const auto& item : items) map[item.key] = item.value;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& item = items[i++ % kBatch];
    map[item.key] = item.value;
  }
  state.SetItemsProcessed(state.iterations());
}

void KeyStorageGet(benchmark::State& state) {
  auto storage = Storage::CreateKeyStorage();
  const auto items = Batch(0);
  for (const auto& item : items) storage->SetAnyTypeValue(item.key, item.value, nullptr);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(storage->GetAnyTypeValue(items[i++ % kBatch].key));
  state.SetItemsProcessed(state.iterations());
}

void StdMapGet(benchmark::State& state) {
  std::map<std::wstring, std::shared_ptr<const Storage::ValueBase>> map;
  const auto items = Batch(0);
  for (const auto& item : items) map[item.key] = item.value;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(map.find(items[i++ % kBatch].key)->second);
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  // A few batches a round, the values made outside the timed part of every batch.
  Compare(
      "batch", [](benchmark::State& s) { FilerDurable(s, kBatch); }, "sqlite_full",
      [](benchmark::State& s) { SqliteWal(s, true, kBatch); },
      [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3); },
      {bench::Measure::Wall, bench::kRounds, 0});
  Compare(
      "single_value", [](benchmark::State& s) { FilerDurable(s, 1); }, "sqlite_full",
      [](benchmark::State& s) { SqliteWal(s, true, 1); },
      [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10); },
      {bench::Measure::Wall, bench::kRounds, 0});
  benchmark::RegisterBenchmark("sqlite_normal/batch", [](benchmark::State& s) { SqliteWal(s, false, kBatch); })
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(15);
  benchmark::RegisterBenchmark("file_layer", FileBatches)
      ->ArgName("replace0_each1_fs2_fslate3")
      ->Arg(0)
      ->Arg(1)
      ->Arg(2)
      ->Arg(3)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(15);
  Compare("set", KeyStorageSet, "std_map", StdMapSet);
  Compare("get", KeyStorageGet, "std_map", StdMapGet);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    for (auto& [name, seconds] : g_batchSeconds) {
      std::sort(seconds.begin(), seconds.end());
      const std::size_t n = seconds.size();
      const double median = n % 2 != 0 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
      std::printf("%-62s batches %2zu  median %8.2f ms  worst %8.2f ms\n", name.c_str(), n, median * 1e3,
                  seconds.back() * 1e3);
    }
    std::printf("\n");
    PrintRatio("storage.batch_vs_sqlite", r.Paired("batch"));
    PrintRatio("storage.single_value_vs_sqlite", r.Paired("single_value"));
    PrintRatio("storage.set_vs_std_map", r.Paired("set"));
    PrintRatio("storage.get_vs_std_map", r.Paired("get"));
  });
}
