// Key storage: durable batches of 1,000 small values written by the filer (each value a file
// plus its copy, under the transaction marker, synced) beside SQLite in WAL mode storing the
// same key/type/JSON rows in one transaction with synchronous=FULL (durable at commit, as the
// filer is when WaitSync returns) and, for reference, NORMAL; then in-memory set and get of the
// key storage beside a std::map of the same shared values. Values per second.
#include "base/utfconv.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageFiler.h"
#include "storage/Value.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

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

std::vector<Storage::SetValuesArgItem> Batch(int round) {
  std::vector<Storage::SetValuesArgItem> items;
  items.reserve(kBatch);
  for (int i = 0; i < kBatch; ++i) {
    auto v = std::make_shared<BenchPoint>();
    v->x = round * kBatch + i;
    v->name = L"panel " + std::to_wstring(i);
    items.push_back({Key(i), std::move(v)});
  }
  return items;
}

// A fresh folder, removed at the end of the benchmark.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/ic_bench_XXXXXX";
    if (mkdtemp(templ.data()) != nullptr) path = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Steady state: every batch replaces the 1,000 values (files) of the batch before.
void FilerDurableBatch(benchmark::State& state) {
  TempFolder dir;
  const std::wstring folder = text::UTF8_UTF16(dir.path + "/storage");
  std::filesystem::create_directories(dir.path + "/storage");
  auto storage = Storage::CreateKeyStorage();
  auto filer = std::make_shared<Storage::KeyStorageFiler>(nullptr);
  const auto index = filer->AddKeyStorage(storage, folder.c_str(), L"backup", L"edit", storage);
  filer->ClearAndReadKeyStorage(index);
  storage->SetValues(Batch(0), nullptr);
  filer->WaitSync();

  int round = 1;
  for (auto _ : state) {
    storage->SetValues(Batch(round++), nullptr);
    if (!filer->WaitSync()) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  filer->RemoveKeyStorage(index);
}

void Check(int rc, sqlite3* db, benchmark::State& state) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

// The same rows: key, type id and the value's JSON envelope, serialised in the loop as the filer does.
void SqliteWalBatch(benchmark::State& state) {
  TempFolder dir;
  sqlite3* db = nullptr;
  Check(sqlite3_open((dir.path + "/storage.db").c_str(), &db), db, state);
  const std::string sync = state.range(0) != 0 ? "FULL" : "NORMAL";
  Check(sqlite3_exec(db,
                     ("PRAGMA journal_mode=WAL; PRAGMA synchronous=" + sync +
                      "; CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT, value TEXT);")
                         .c_str(),
                     nullptr, nullptr, nullptr),
        db, state);
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3)", -1, &insert, nullptr), db, state);

  const auto write = [&](int round) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& item : Batch(round)) {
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
  write(0);
  int round = 1;
  for (auto _ : state) write(round++);
  state.SetItemsProcessed(state.iterations() * kBatch);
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

BENCHMARK(FilerDurableBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(SqliteWalBatch)->ArgName("full")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(KeyStorageSet);
BENCHMARK(StdMapSet);
BENCHMARK(KeyStorageGet);
BENCHMARK(StdMapGet);

BENCHMARK_MAIN();
