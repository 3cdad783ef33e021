// The notification poll answer: a batch of 10,000 notifications of every type of the catalogue,
// decoded from its UTF-8 text into typed notification objects (parse, then the factory), beside
// RapidJSON (validating UTF-8, exact numbers, its pool allocator) parsing the same text and
// converting every member of every element into plain structs. The peer's conversion is one
// generic walk rather than 54 hand-written readers: each member's name is looked up in a table
// (as a hand-written reader compares it with the names it knows), each text is copied, each
// number and flag kept and each object or list becomes a vector of its members, so the peer pays
// for every member once, as our readers do. simdjson's parse alone is shown as the speed of
// light. The decoded batch is then dispatched to a handler per handled type, through the
// console's router beside a linear scan of a name table. Every figure is the median of paired
// rounds.
// Then floods: five identical answers of 3,000 device changes, each decoded on a thread of its
// own that stays (as the HTTP library's pool threads do), its text and tree freed there and the
// heap released as the REST client does, the list freed on the main thread, as the GUI thread
// frees a dispatched batch; the resident memory after the last flood against after the first,
// which must stay within 5 % (`ratio notifications.flood_rss_growth_vs_5pct`).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "BenchMain.h"
#include "Simdjson.h"
#include "base/HeapRelease.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/DeviceNotifications.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/Notify.h"
#include "rest/RecordNotifications.h"
#include "rest/RestHelper.h"
#include "rest/SettingsNotifications.h"
#include "rest/SinusDetectorRecords.h"
#include "ui/data/NotificationRouter.h"

namespace {

constexpr std::size_t kBatch = 10000;
constexpr unsigned kStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;

// `count` elements of the catalogue taken in turn (only those of type `only`, when given).
std::string Answer(std::size_t count, const char* only = nullptr) {
  std::ifstream in(std::string(IC_REST_FIXTURES) + "/notifications.json", std::ios::binary);
  const std::string catalogue{std::istreambuf_iterator<char>(in), {}};
  rapidjson::Document elements;
  elements.Parse(catalogue.data(), catalogue.size());
  if (elements.HasParseError() || !elements.IsArray() || elements.Empty()) return std::string();
  std::vector<const rapidjson::Value*> taken;
  for (const auto& e : elements.GetArray()) {
    const auto type = e.IsObject() ? e.FindMember("Type") : e.MemberEnd();
    if (only == nullptr ||
        (type != e.MemberEnd() && type->value.IsString() && std::string_view(type->value.GetString()) == only))
      taken.push_back(&e);
  }
  if (taken.empty()) return std::string();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (std::size_t i = 0; i < count; ++i) taken[i % taken.size()]->Accept(writer);
  writer.EndArray();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The catalogue's elements repeated in turn until the batch is full.
const std::string& Batch() {
  static const std::string text = Answer(kBatch);
  return text;
}

void Decode_Ours(benchmark::State& state) {
  const std::string& text = Batch();
  std::size_t made = 0;
  for (auto _ : state) {
    JSON::Value answer;
    JSON::Value::Parse(text, answer);
    const auto list = RestApi::Notify::GetArrayFromJson(answer);
    made = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  if (made != kBatch) state.SkipWithError("notifications lost");
  state.counters["notifications_per_s"] =
      benchmark::Counter(static_cast<double>(kBatch * state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

// ---- the peer's plain structs ----

struct Plain;
using Members = std::vector<std::pair<std::uint32_t, Plain>>;  // member name's number, value
using Items = std::vector<Plain>;
struct Plain {
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Members, Items> value;
};

// The names a reader knows, by number: filled as names first appear, kept across rounds as a
// hand-written reader's names are.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>>& Names() {
  static std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> names;
  return names;
}
std::uint32_t NameNumber(std::string_view name) {
  auto& names = Names();
  const auto it = names.find(name);
  if (it != names.end()) return it->second;
  const auto number = static_cast<std::uint32_t>(names.size());
  names.emplace(std::string(name), number);
  return number;
}

void Convert(const rapidjson::Value& v, Plain& out) {
  switch (v.GetType()) {
    case rapidjson::kNullType: out.value = std::monostate{}; break;
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: out.value = v.GetBool(); break;
    case rapidjson::kNumberType:
      if (v.IsInt64()) out.value = v.GetInt64();
      else out.value = v.GetDouble();
      break;
    case rapidjson::kStringType: out.value = std::string(v.GetString(), v.GetStringLength()); break;
    case rapidjson::kObjectType: {
      Members& members = out.value.emplace<Members>();
      members.reserve(v.MemberCount());
      for (const auto& m : v.GetObject()) {
        auto& [name, value] = members.emplace_back();
        name = NameNumber(std::string_view(m.name.GetString(), m.name.GetStringLength()));
        Convert(m.value, value);
      }
      break;
    }
    case rapidjson::kArrayType: {
      Items& items = out.value.emplace<Items>();
      items.resize(v.Size());
      for (rapidjson::SizeType i = 0; i < v.Size(); ++i) Convert(v[i], items[i]);
      break;
    }
  }
}

// A notification as the peer keeps it: its type and its converted members.
struct PlainNotification {
  std::string type;
  Plain info;
};

void Decode_RapidJSON(benchmark::State& state) {
  const std::string& text = Batch();
  std::size_t typed = 0;
  for (auto _ : state) {
    rapidjson::Document answer;
    answer.Parse<kStrict>(text.data(), text.size());
    if (answer.HasParseError() || !answer.IsArray()) {
      state.SkipWithError("parse failed");
      return;
    }
    std::vector<PlainNotification> list;
    list.reserve(answer.Size());
    for (const auto& element : answer.GetArray()) {
      if (!element.IsObject()) continue;
      const auto type = element.FindMember("Type");
      if (type == element.MemberEnd() || !type->value.IsString()) continue;
      PlainNotification& n = list.emplace_back();
      n.type.assign(type->value.GetString(), type->value.GetStringLength());
      Convert(element, n.info);
    }
    typed = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  if (typed != kBatch) state.SkipWithError("elements lost");
  state.counters["notifications_per_s"] =
      benchmark::Counter(static_cast<double>(kBatch * state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}

void Parse_Simdjson(benchmark::State& state) { bench::SimdjsonParse(state, std::vector<std::string>{Batch()}); }

// ---- dispatch: the decoded batch handed to one handler per handled type, through the router
// (a look-up of the type name) beside the table the console scanned before (the type name
// compared with each entry's in turn, then the cast). Both handlers read their typed object.

template <class... T>
struct Types {};
using Handled =
    Types<RestApi::DeviceCreateNotify, RestApi::DeviceChangeNotify, RestApi::DeviceStateNotify,
          RestApi::DeviceDeletedNotify, RestApi::AbonentNotify, RestApi::SinusDetectorAbonentStateCreateNotify,
          RestApi::SinusDetectorAbonentStateChangeNotify, RestApi::SinusDetectorAbonentStateDeletedNotify,
          RestApi::GPICreateNotify, RestApi::GPIChangeNotify, RestApi::GPIDeleteNotify, RestApi::GPOCreateNotify,
          RestApi::GPOChangeNotify, RestApi::GPODeleteNotify, RestApi::SessionDataNotify,
          RestApi::ServerIntercomConfigChangeNotify, RestApi::MixerConfigChangeNotify, RestApi::DectConfigChangeNotify,
          RestApi::ShowModalWindowNotify, RestApi::CustomAttributesConfigChangeNotify,
          RestApi::InterchannelEchoCancellerConfigChangeNotify, RestApi::MailConfigChangeNotify,
          RestApi::MailServerCreateNotify, RestApi::MailServerChangeNotify, RestApi::MailServerDeleteNotify,
          RestApi::UserCreateNotify, RestApi::UserChangeNotify, RestApi::UserDeleteNotify,
          RestApi::AutomationStateMachineCreateNotify, RestApi::AutomationStateMachineChangeNotify,
          RestApi::AutomationStateMachineDeleteNotify, RestApi::UserFiltersChangeNotify, RestApi::TrunkCreateNotify,
          RestApi::TrunkChangeNotify, RestApi::TrunkDeleteNotify, RestApi::TolIntercomConnectionCreateNotify,
          RestApi::TolIntercomConnectionChangeNotify, RestApi::TolIntercomConnectionDeleteNotify,
          RestApi::GroupCreateNotify, RestApi::GroupChangeNotify, RestApi::GroupDeleteNotify,
          RestApi::LayoutCreateNotify, RestApi::LayoutChangeNotify, RestApi::LayoutDeleteNotify,
          RestApi::EventLogQueryServicesChangeNotify, RestApi::DeviceDiagnosticTestsStateChangeNotify,
          RestApi::MediaServicesChangeNotify, RestApi::ErrorNotify>;

const std::vector<std::unique_ptr<RestApi::Notify>>& Decoded() {
  static const std::vector<std::unique_ptr<RestApi::Notify>> list = [] {
    JSON::Value answer;
    JSON::Value::Parse(Batch(), answer);
    return RestApi::Notify::GetArrayFromJson(answer);
  }();
  return list;
}

std::size_t g_handled = 0;

template <class T>
void Handle(const T& notify) {
  g_handled += notify.TypeName().size();
}

template <class... T>
void RegisterAll(TolVoder::Ui::NotificationRouter& router, Types<T...>) {
  (router.On<T>([](const T& notify) { Handle(notify); }), ...);
}

using ScanHandler = void (*)(const RestApi::Notify&);
template <class... T>
std::vector<std::pair<const wchar_t*, ScanHandler>> ScanTable(Types<T...>) {
  return {{T::Name, +[](const RestApi::Notify& notify) { Handle(dynamic_cast<const T&>(notify)); }}...};
}

void Dispatch_Router(benchmark::State& state) {
  TolVoder::Ui::NotificationRouter router;
  RegisterAll(router, Handled{});
  const auto& list = Decoded();
  g_handled = 0;
  for (auto _ : state)
    for (const auto& notify : list)
      if (notify) router.Dispatch(*notify);
  benchmark::DoNotOptimize(g_handled);
  if (list.size() != kBatch || g_handled == 0) state.SkipWithError("notifications lost");
}

void Dispatch_Scan(benchmark::State& state) {
  const auto table = ScanTable(Handled{});
  const auto& list = Decoded();
  g_handled = 0;
  for (auto _ : state)
    for (const auto& notify : list) {
      if (!notify) continue;
      for (const auto& [name, handler] : table) {
        if (notify->TypeName() != name) continue;
        handler(*notify);
        break;
      }
    }
  benchmark::DoNotOptimize(g_handled);
  if (list.size() != kBatch || g_handled == 0) state.SkipWithError("notifications lost");
}

// ---- floods ----

constexpr int kFloods = 5;
constexpr std::size_t kFloodSize = 3000;

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct FloodFigures {
  double before = 0;
  std::vector<double> after;  // after each flood
  bool complete = false;
};

FloodFigures Floods() {
  FloodFigures figures;
  const std::string text = Answer(kFloodSize, "DeviceChangeNotify");
  if (text.empty()) return figures;
  using List = std::vector<std::unique_ptr<RestApi::Notify>>;
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  std::vector<std::thread> threads;
  figures.before = ResidentMiB();
  figures.complete = true;
  for (int flood = 0; flood < kFloods; ++flood) {
    std::promise<List> decoded;
    std::future<List> list = decoded.get_future();
    threads.emplace_back([&text, &decoded, released] {
      List made;
      {
        JSON::Value answer;
        JSON::Value::Parse(text, answer);
        made = RestApi::Notify::GetArrayFromJson(answer);
      }
      if (text.size() >= os::kReleaseAfterBytes) os::ReleaseFreedHeap();  // as the REST client does
      decoded.set_value(std::move(made));
      released.wait();  // the thread stays, as a pool's does
    });
    if (list.get().size() != kFloodSize) figures.complete = false;  // freed here, as the GUI thread does
    figures.after.push_back(ResidentMiB());
  }
  release.set_value();
  for (std::thread& t : threads) t.join();
  return figures;
}

}  // namespace

// The debug log goes to a folder of its own, removed at the end.
int main(int argc, char** argv) {
  if (Batch().empty()) {
    bench::Fail("no notification catalogue in " IC_REST_FIXTURES);
    return bench::ExitCode();
  }
  const auto milli = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
  bench::Compare("decode", Decode_Ours, "rapidjson", Decode_RapidJSON, milli);
  bench::Compare("decode_simdjson_parse_only", Decode_Ours, "simdjson", Parse_Simdjson, milli);
  bench::Compare("dispatch", Dispatch_Router, "linear_scan", Dispatch_Scan,
                 [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); });
  return bench::RunInScratchFolder(argc, argv, "notifications", {}, [](const KeepingReporter& r) {
    PrintRatio("notifications.decode_vs_rapidjson", r.Paired("decode"));
    PrintRatio("notifications.decode_vs_simdjson_parse", r.Paired("decode_simdjson_parse_only"));
    PrintRatio("notifications.dispatch_vs_linear_scan", r.Paired("dispatch"));
    const FloodFigures floods = Floods();
    if (!floods.complete || floods.after.empty()) {
      bench::Fail("a flood did not decode every notification");
      return;
    }
    std::printf("floods of %zu device changes: resident %.1f MiB before, after each:", kFloodSize, floods.before);
    for (double mib : floods.after) std::printf(" %.1f", mib);
    std::printf(" MiB\n");
    // Memory given back counts as no growth.
    PrintRatio("notifications.flood_rss_growth_vs_5pct",
               std::max(0.0, floods.after.back() / floods.after.front() - 1.0) / 0.05);
  });
}
