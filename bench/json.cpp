// The JSON value's parser and writer against RapidJSON (DOM) and nlohmann::json on the same
// texts: a REST-like document of about 5 MB and a set of short messages of about 200 bytes.
// RapidJSON runs twice: as it comes, and validating UTF-8 with exact number rounding as ours
// does (the compared row). Writes compare UTF-8 output with UTF-8 output. The summary after the
// run gives the time ratios and the compared figures as ratio lines.
#include "KeepingReporter.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/json/JsonStreamParser.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace {

// ---- inputs ---------------------------------------------------------------------------------

const char* const kNames[] = {"Пульт диспетчера", "Studio A", "Аппаратная 2", "Beltpack", "Режиссёр", "Camera 7"};
const char* const kTypes[] = {"KP416", "KP408", "DECT", "Virtual", "KP440T", "SipProxy"};

std::string Abonent(unsigned id) {
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"id\":%u,\"name\":\"%s %u\",\"number\":%u,\"muted\":%s,\"gain\":%.2f,\"keys\":[%u,%u,%u],"
                "\"group\":{\"id\":%u,\"name\":\"Группа %u\",\"visible\":true},\"partner\":null,"
                "\"levels\":{\"in\":-12.5,\"out\":%.3f}}",
                id, kNames[id % 6], id, 1000 + id, id % 3 ? "false" : "true", (id % 40) * 0.25 - 5.0, id % 7, id % 11,
                id % 13, id % 50, id % 50, 0.125 * (id % 17));
  return buf;
}

std::string Device(unsigned id) {
  char head[512];
  std::snprintf(head, sizeof head,
                "{\"id\":%u,\"uuid\":\"%08X-4A1B-11EE-9C2D-%012u\",\"name\":\"%s %u\",\"type\":\"%s\","
                "\"online\":%s,\"address\":\"10.0.%u.%u\",\"volume\":%.2f,\"tags\":[\"studio\",\"ряд %u\"],"
                "\"abonents\":[",
                id, id * 2654435761u, id, kNames[id % 6], id, kTypes[id % 6], id % 2 ? "true" : "false", id / 250,
                id % 250, 0.01 * (id % 100), id % 9);
  std::string s = head;
  const unsigned count = 2 + id % 6;
  for (unsigned k = 0; k < count; ++k) {
    if (k != 0) s += ',';
    s += Abonent(id * 8 + k);
  }
  s += "],\"state\":{\"connected\":true,\"since\":1718000000123,\"errors\":[]}}";
  return s;
}

const std::string& LargeDocument() {
  static const std::string text = [] {
    std::string s = "{\"devices\":[";
    for (unsigned id = 0; s.size() < 5u * 1000 * 1000; ++id) {
      if (id != 0) s += ',';
      s += Device(id);
    }
    s += "],\"total\":1,\"complete\":true}";
    return s;
  }();
  return text;
}

const std::vector<std::string>& Messages() {
  static const std::vector<std::string> messages = [] {
    std::vector<std::string> v;
    for (unsigned i = 0; i < 1000; ++i) {
      char buf[400];
      std::snprintf(buf, sizeof buf,
                    "{\"msg\":\"abonent_state\",\"msg_id\":%u,\"req\":true,\"data\":{\"abonent\":%u,"
                    "\"name\":\"%s %u\",\"state\":\"NetConnected\",\"gain\":%.1f,\"keys\":[%u,%u,%u],"
                    "\"talk\":false}}",
                    100000 + i, 1000 + i, kNames[i % 6], i, -6.5 + 0.5 * (i % 20), i % 5, i % 7, i % 9);
      v.push_back(buf);
    }
    return v;
  }();
  return messages;
}

size_t TotalSize(const std::vector<std::string>& v) {
  size_t n = 0;
  for (const std::string& s : v) n += s.size();
  return n;
}

// ---- parse ----------------------------------------------------------------------------------

template <class Parse>
void RunLarge(benchmark::State& state, Parse parse) {
  const std::string& text = LargeDocument();
  for (auto _ : state) parse(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

template <class Parse>
void RunMessages(benchmark::State& state, Parse parse) {
  const auto& messages = Messages();
  for (auto _ : state)
    for (const std::string& m : messages) parse(m);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(messages)));
}

void ParseOurs(const std::string& text) {
  JSON::Value v;
  if (!JSON::Value::Parse(text, v)) std::abort();
  benchmark::DoNotOptimize(v);
}

void ParseRapid(const std::string& text) {
  rapidjson::Document d;
  d.Parse(text.data(), text.size());
  if (d.HasParseError()) std::abort();
  benchmark::DoNotOptimize(d);
}

// RapidJSON as strict as our parser: every string checked as UTF-8, numbers rounded exactly.
constexpr unsigned kRapidStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;

void ParseRapidStrict(const std::string& text) {
  rapidjson::Document d;
  d.Parse<kRapidStrict>(text.data(), text.size());
  if (d.HasParseError()) std::abort();
  benchmark::DoNotOptimize(d);
}

void ParseNlohmann(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  benchmark::DoNotOptimize(j);
}

// The same with the destruction of the parsed value left out of the time.
template <class Doc, class Load>
void RunLargeKept(benchmark::State& state, Load load) {
  const std::string& text = LargeDocument();
  for (auto _ : state) {
    auto doc = std::make_unique<Doc>();
    load(text, *doc);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Parse_Large_Ours(benchmark::State& s) { RunLarge(s, ParseOurs); }
void Parse_Large_RapidJSON(benchmark::State& s) { RunLarge(s, ParseRapid); }
void Parse_Large_RapidJSONStrict(benchmark::State& s) { RunLarge(s, ParseRapidStrict); }
void Parse_Large_Nlohmann(benchmark::State& s) { RunLarge(s, ParseNlohmann); }
void LoadOurs(const std::string& text, JSON::Value& v) {
  if (!JSON::Value::Parse(text, v)) std::abort();
}
void LoadRapid(const std::string& text, rapidjson::Document& d) { d.Parse(text.data(), text.size()); }
void LoadRapidStrict(const std::string& text, rapidjson::Document& d) {
  d.Parse<kRapidStrict>(text.data(), text.size());
}
void LoadNlohmann(const std::string& text, nlohmann::json& j) { j = nlohmann::json::parse(text); }

void ParseKept_Large_Ours(benchmark::State& s) { RunLargeKept<JSON::Value>(s, LoadOurs); }
void ParseKept_Large_RapidJSON(benchmark::State& s) { RunLargeKept<rapidjson::Document>(s, LoadRapid); }
void ParseKept_Large_RapidJSONStrict(benchmark::State& s) { RunLargeKept<rapidjson::Document>(s, LoadRapidStrict); }
void ParseKept_Large_Nlohmann(benchmark::State& s) { RunLargeKept<nlohmann::json>(s, LoadNlohmann); }
void Parse_Messages_Ours(benchmark::State& s) { RunMessages(s, ParseOurs); }
void Parse_Messages_RapidJSON(benchmark::State& s) { RunMessages(s, ParseRapid); }
void Parse_Messages_RapidJSONStrict(benchmark::State& s) { RunMessages(s, ParseRapidStrict); }
void Parse_Messages_Nlohmann(benchmark::State& s) { RunMessages(s, ParseNlohmann); }

// The messages as they arrive on the transport: zero-terminated, in one stream.
void Parse_Messages_OursStream(benchmark::State& state) {
  std::string stream;
  for (const std::string& m : Messages()) (stream += m) += '\0';
  std::unique_ptr<JSON::IStreamParser> parser(JSON::Factory::CreateStreamParser(nullptr));
  for (auto _ : state) {
    parser->SetUtf8Stream(stream.data(), stream.size());
    ErrInfo err = ERR_INFO();
    while (const JSON::Value* v = parser->GetValue(err)) benchmark::DoNotOptimize(v);
    if (!err.IsOk()) std::abort();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(Messages())));
}

// ---- write ----------------------------------------------------------------------------------

template <class Doc, class Load, class Write>
void RunWrite(benchmark::State& state, const std::vector<std::string>& texts, Load load, Write write) {
  std::vector<Doc> docs(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) load(texts[i], docs[i]);
  for (auto _ : state)
    for (const Doc& d : docs) write(d);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(texts)));
}

void WriteOurs(const JSON::Value& v) { benchmark::DoNotOptimize(v.GetString()); }
void WriteOursUtf8(const JSON::Value& v) { benchmark::DoNotOptimize(v.GetUtf8String()); }
void WriteRapid(const rapidjson::Document& d) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  d.Accept(writer);
  benchmark::DoNotOptimize(buffer.GetString());
}
void WriteNlohmann(const nlohmann::json& j) { benchmark::DoNotOptimize(j.dump()); }

const std::vector<std::string>& LargeAsList() {
  static const std::vector<std::string> list{LargeDocument()};
  return list;
}

void Write_Large_Ours(benchmark::State& s) { RunWrite<JSON::Value>(s, LargeAsList(), LoadOurs, WriteOurs); }
void Write_Large_OursUtf8(benchmark::State& s) { RunWrite<JSON::Value>(s, LargeAsList(), LoadOurs, WriteOursUtf8); }
void Write_Large_RapidJSON(benchmark::State& s) {
  RunWrite<rapidjson::Document>(s, LargeAsList(), LoadRapid, WriteRapid);
}
void Write_Large_Nlohmann(benchmark::State& s) {
  RunWrite<nlohmann::json>(s, LargeAsList(), LoadNlohmann, WriteNlohmann);
}
void Write_Messages_Ours(benchmark::State& s) { RunWrite<JSON::Value>(s, Messages(), LoadOurs, WriteOurs); }
void Write_Messages_OursUtf8(benchmark::State& s) { RunWrite<JSON::Value>(s, Messages(), LoadOurs, WriteOursUtf8); }
void Write_Messages_RapidJSON(benchmark::State& s) {
  RunWrite<rapidjson::Document>(s, Messages(), LoadRapid, WriteRapid);
}
void Write_Messages_Nlohmann(benchmark::State& s) {
  RunWrite<nlohmann::json>(s, Messages(), LoadNlohmann, WriteNlohmann);
}

// ---- summary --------------------------------------------------------------------------------

// Five rounds each; the machine may be shared, so the least disturbed round counts.
void Repeated(benchmark::internal::Benchmark* b) { KeepMinimum(b, 5); }

// Parse rows against RapidJSON in both modes; write rows UTF-8 output against UTF-8 output (our
// wide-text writer is printed as ours only). Then the compared figures as ratio lines.
void PrintRatios(const std::map<std::string, double>& t) {
  auto value = [&t](const std::string& ours, const std::string& other) {
    const auto a = t.find(ours);
    const auto b = t.find(other);
    return a == t.end() || b == t.end() ? 0.0 : a->second / b->second;
  };
  auto ratio = [&](const std::string& ours, const std::string& other) {
    if (const double r = value(ours, other); r > 0)
      std::printf("  %-30s / %-32s = %5.2f\n", ours.c_str(), other.c_str(), r);
  };
  std::printf("\nTime ratios (below 1: ours is faster)\n");
  for (const char* group : {"Parse_Large", "ParseKept_Large", "Parse_Messages"}) {
    const std::string g = group;
    ratio(g + "_Ours", g + "_RapidJSONStrict");
    ratio(g + "_Ours", g + "_RapidJSON");
    ratio(g + "_Ours", g + "_Nlohmann");
  }
  ratio("Parse_Messages_OursStream", "Parse_Messages_RapidJSONStrict");
  for (const char* group : {"Write_Large", "Write_Messages"}) {
    const std::string g = group;
    ratio(g + "_OursUtf8", g + "_RapidJSON");
    ratio(g + "_OursUtf8", g + "_Nlohmann");
  }
  std::printf("ratio json.parse_doc_vs_rapidjson %.3f\n", value("Parse_Large_Ours", "Parse_Large_RapidJSONStrict"));
  std::printf("ratio json.parse_msgs_vs_rapidjson %.3f\n",
              value("Parse_Messages_Ours", "Parse_Messages_RapidJSONStrict"));
  std::printf("ratio json.write_utf8_vs_rapidjson %.3f\n", value("Write_Large_OursUtf8", "Write_Large_RapidJSON"));
}

}  // namespace

BENCHMARK(Parse_Large_Ours)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Large_RapidJSON)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Large_RapidJSONStrict)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Large_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseKept_Large_Ours)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseKept_Large_RapidJSON)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseKept_Large_RapidJSONStrict)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseKept_Large_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Parse_Messages_Ours)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Parse_Messages_OursStream)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Parse_Messages_RapidJSON)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Parse_Messages_RapidJSONStrict)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Parse_Messages_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Large_Ours)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Large_OursUtf8)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Large_RapidJSON)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Large_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(Write_Messages_Ours)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Messages_OursUtf8)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Messages_RapidJSON)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(Write_Messages_Nlohmann)->Apply(Repeated)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  // Memory as a long-running process has it: malloc keeps freed blocks instead of mapping and
  // unmapping the large buffers of every round anew (the same for all three libraries).
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter.seconds);
  benchmark::Shutdown();
  return 0;
}
