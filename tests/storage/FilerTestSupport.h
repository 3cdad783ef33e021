// Helpers for the file persistence tests: a debug log and an error target that keep what they
// receive, a storage that other threads may share under a lock, more value types, and readers
// for the files of a storage folder.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestValues.h"
#include "base/ErrLogTarget.h"
#include "base/TempDir.h"
#include "base/utfconv.h"
#include "core/IDebugLog.h"
#include "core/MemoryDebugLog.h"
#include "storage/KeyStorage.h"

namespace test {

// Keeps every record up to its level; lines of a multi-line record are joined by "\n".
class RecordingDebugLog : public MemoryDebugLog {
 public:
  RecordingDebugLog() : MemoryDebugLog(true, L"\n") {}
};

// Unhandled error infos of the test, installed for the lifetime of the object.
class ErrorRecords : public cmn::IErrLogTarget {
 public:
  static std::shared_ptr<ErrorRecords> Install() {
    auto target = std::make_shared<ErrorRecords>();
    cmn::SetErrLogTarget(target);
    return target;
  }
  ~ErrorRecords() override = default;

  void LogRecord(const std::wstring& text) override {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(text);
  }
  std::wstring LineEnd() const override { return L"\n"; }
  bool Contains(const std::wstring& part) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_texts.begin(), m_texts.end(),
                       [&](const std::wstring& t) { return t.find(part) != std::wstring::npos; });
  }
  std::size_t Count(const std::wstring& part) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(
        m_texts.begin(), m_texts.end(), [&](const std::wstring& t) { return t.find(part) != std::wstring::npos; }));
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::wstring> m_texts;
};

// A storage that the test thread and the filer's writer thread share: every call under one lock.
class LockedStorage : public Storage::IKeyStorage {
 public:
  explicit LockedStorage(std::shared_ptr<Storage::IKeyStorage> inner) : m_inner(std::move(inner)) {}

 private:
  template <class F>
  auto Do(F f) const {
    std::lock_guard lock(m_mutex);
    return f();
  }

 public:
  Storage::ContextAutoRemover SetScopedContext(std::shared_ptr<Storage::OperationInfo> c) override {
    std::lock_guard lock(m_mutex);
    return m_inner->SetScopedContext(std::move(c));
  }
  std::shared_ptr<Storage::OperationInfo> GetContext() const override {
    return Do([&] { return m_inner->GetContext(); });
  }
  bool SetContext(std::shared_ptr<Storage::OperationInfo> c) override {
    return Do([&] { return m_inner->SetContext(c); });
  }
  void RemoveContext() override {
    Do([&] { m_inner->RemoveContext(); });
  }
  std::shared_ptr<const Storage::ValueBase> GetAnyTypeValue(const std::wstring& key) const override {
    return Do([&] { return m_inner->GetAnyTypeValue(key); });
  }
  bool GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const Storage::ValueBase>>& out,
                                const std::wstring& typeId) const override {
    return Do([&] { return m_inner->GetAnyTypeValuesByTypeId(out, typeId); });
  }
  void SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value,
                       std::shared_ptr<Storage::OperationInfo> context) override {
    Do([&] { m_inner->SetAnyTypeValue(key, value, context); });
  }
  void SetValues(std::vector<Storage::SetValuesArgItem> items, std::shared_ptr<Storage::OperationInfo> c) override {
    Do([&] { m_inner->SetValues(items, c); });
  }
  void SetAnyTypeValueWithoutNotification(const std::wstring& key,
                                          std::shared_ptr<const Storage::ValueBase> value) override {
    Do([&] { m_inner->SetAnyTypeValueWithoutNotification(key, value); });
  }
  Storage::SubscriptionId SubscribeValueChangedByKey(const std::wstring& key,
                                                     Storage::ValueChangedCallback cb) override {
    return Do([&] { return m_inner->SubscribeValueChangedByKey(key, cb); });
  }
  Storage::SubscriptionId SubscribeValueChangedByType(const std::wstring& type,
                                                      Storage::ValueChangedCallback cb) override {
    return Do([&] { return m_inner->SubscribeValueChangedByType(type, cb); });
  }
  Storage::SubscriptionId SubscribeAnyValueChanged(Storage::ValueChangedCallback cb) override {
    return Do([&] { return m_inner->SubscribeAnyValueChanged(cb); });
  }
  bool UnsubscribeValueChanged(Storage::SubscriptionId id) override {
    return Do([&] { return m_inner->UnsubscribeValueChanged(id); });
  }
  std::uint64_t GetSize() const override {
    return Do([&] { return m_inner->GetSize(); });
  }
  bool IsEmpty() const override {
    return Do([&] { return m_inner->IsEmpty(); });
  }
  void DeleteEverything() override {
    Do([&] { m_inner->DeleteEverything(); });
  }
  void DeleteAllValues() override {
    Do([&] { m_inner->DeleteAllValues(); });
  }
  void ForEach(const Storage::ValueVisitor& visitor) const override {
    Do([&] { m_inner->ForEach(visitor); });
  }
  void ForEachWithType(const std::wstring& typeId, const Storage::ValueVisitor& visitor) const override {
    Do([&] { m_inner->ForEachWithType(typeId, visitor); });
  }

 private:
  std::shared_ptr<Storage::IKeyStorage> m_inner;
  mutable std::mutex m_mutex;
};

// A permanent text value, and a permanent value whose JSON can be made to fail.
struct LabelRecord {
  std::wstring text;
  void GetToJson(JSON::Value& out) const { out = text; }
  bool SetFromJson(const JSON::Value& in) {
    if (in.Type() != JSON::Type_String) return false;
    text = static_cast<const std::wstring&>(in);
    return true;
  }
};
struct FragileRecord {
  int n = 0;
  bool failWrite = false;
  void GetToJson(JSON::Value& out) const {
    if (failWrite) throw std::runtime_error("fragile value cannot be written");
    out = n;
  }
  bool SetFromJson(const JSON::Value& in) {
    if (in.Type() != JSON::Type_Int) return false;
    n = in;
    return true;
  }
};
inline constexpr wchar_t LabelTypeId[] = L"Label";
inline constexpr wchar_t FragileTypeId[] = L"Fragile";
using LabelValue = Storage::Value<LabelRecord, &LabelTypeId, true>;
using FragileValue = Storage::Value<FragileRecord, &FragileTypeId, true>;

inline std::shared_ptr<const Storage::ValueBase> MakeLabel(const std::wstring& text) {
  auto v = std::make_shared<LabelValue>();
  v->text = text;
  return v;
}

inline std::shared_ptr<const Storage::ValueBase> MakeFragile(int n, bool failWrite) {
  auto v = std::make_shared<FragileValue>();
  v->n = n;
  v->failWrite = failWrite;
  return v;
}

// Names of the plain files of a folder, sorted.
inline std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Polls until `done` holds; false after `limit`. For work of a thread that runs at its own pace.
inline bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The text of a value's envelope, as its file holds it.
inline std::string Envelope(const Storage::ValueBase& value, const std::wstring& key) { return value.Serialize(&key); }

}  // namespace test
