// The JSON value's parser and writer against RapidJSON (DOM) and nlohmann::json on the same
// texts: a REST-like document of about 5 MB and a set of short messages of about 200 bytes.
// RapidJSON runs twice: as it comes, and validating UTF-8 with exact number rounding as ours
// does (the compared row). Short messages are parsed by RapidJSON as its documentation
// recommends for many small documents: into a memory pool on a stack buffer, the parse stack
// on one too, so that no message touches the heap. simdjson (a reused DOM parser, its own
// padded copies of the texts) is shown beside them as the speed of light: it validates UTF-8
// too, but builds a read-only tape rather than a value that can be changed. Writes compare UTF-8
// output with UTF-8 output. Every row is a comparison in paired rounds; the compared figures
// end the output as ratio lines.
#include "KeepingReporter.h"
#include "Simdjson.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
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
// Both tables have six entries and are indexed with id % 6, so a change of length needs a change
// of that modulo wherever it is used.
const char* const kTypes[] = {"KP416", "KP408", "DECT", "Virtual", "KP440T", "SipProxy"};

// Builds one object purely from its id, so every run parses the same bytes. Id 7 gives the name
// "Studio A 7", number 1007, gain 7 * 0.25 - 5 = -3.25, keys 0, 7, 7 and an out level of 0.875; it
// is not muted, as only multiples of 3 are.
std::string Abonent(unsigned id) {
  // snprintf cuts what does not fit without an error here, and the cut text would no longer be
  // valid JSON. A longer template needs a larger buffer.
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "{\"id\":%u,\"name\":\"%s %u\",\"number\":%u,\"muted\":%s,\"gain\":%.2f,\"keys\":[%u,%u,%u],"
                "\"group\":{\"id\":%u,\"name\":\"Группа %u\",\"visible\":true},\"partner\":null,"
                "\"levels\":{\"in\":-12.5,\"out\":%.3f}}",
                id, kNames[id % 6], id, 1000 + id, id % 3 ? "false" : "true", (id % 40) * 0.25 - 5.0, id % 7, id % 11,
                id % 13, id % 50, id % 50, 0.125 * (id % 17));
  return buf;
}

// Writes the head with the "abonents" array left open, appends the nested objects, then closes the
// array and the device. The product in the uuid wraps modulo 2^32, which is well defined for
// unsigned, and always fits the eight hex digits.
std::string Device(unsigned id) {
  char head[512];
  std::snprintf(head, sizeof head,
                "{\"id\":%u,\"uuid\":\"%08X-4A1B-11EE-9C2D-%012u\",\"name\":\"%s %u\",\"type\":\"%s\","
                "\"online\":%s,\"address\":\"10.0.%u.%u\",\"volume\":%.2f,\"tags\":[\"studio\",\"ряд %u\"],"
                "\"abonents\":[",
                id, id * 2654435761u, id, kNames[id % 6], id, kTypes[id % 6], id % 2 ? "true" : "false", id / 250,
                id % 250, 0.01 * (id % 100), id % 9);
  std::string s = head;
  // Between 2 and 7 nested objects: id 5 gives 7, id 6 gives 2. As k stays below 8, id * 8 + k
  // never repeats between devices; device 1 holds 8, 9 and 10.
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
    // The size is checked before a whole device is added, so the text ends a little above 5000000
    // bytes and is never cut inside an object.
    for (unsigned id = 0; s.size() < 5u * 1000 * 1000; ++id) {
      if (id != 0) s += ',';
      s += Device(id);
    }
    s += "],\"total\":1,\"complete\":true}";
    return s;
  }();
  return text;
}

// Made once and shared by the parse and write rows. Message 8 has msg_id 100008, abonent 1008,
// gain -6.5 + 0.5 * 8 = -2.5 and keys 3, 1, 8.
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

// The callers sum the sizes after their timed loops, so this walk over the list does not count.
size_t TotalSize(const std::vector<std::string>& v) {
  size_t n = 0;
  for (const std::string& s : v) n += s.size();
  return n;
}

// ---- parse ----------------------------------------------------------------------------------

template <class Parse>
void RunLarge(benchmark::State& state, Parse parse) {
  // Fetched ahead of the loop, so that building the text on first use stays out of the time.
  const std::string& text = LargeDocument();
  for (auto _ : state) parse(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// One iteration parses the whole list of 1000 messages, so a row's time is for the batch: 500 us
// means 0.5 us per message.
template <class Parse>
void RunMessages(benchmark::State& state, Parse parse) {
  const auto& messages = Messages();
  for (auto _ : state)
    for (const std::string& m : messages) parse(m);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(messages)));
}

// Stops the program on a failed parse, since giving up early would pass for speed. The value is
// local, so its destruction is timed too.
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

// The documented form for many small documents: value and parse stack in stack buffers.
void ParseRapidPool(const std::string& text) {
  char valueBuffer[16384];
  char parseBuffer[2048];
  // Each allocator works inside its array, and the document inside both allocators. Declared in
  // this order, the document is destroyed first, while its storage is still there. The pools are
  // new for every message, so nothing piles up from one to the next.
  rapidjson::MemoryPoolAllocator<> valueAllocator(valueBuffer, sizeof valueBuffer);
  rapidjson::MemoryPoolAllocator<> parseAllocator(parseBuffer, sizeof parseBuffer);
  rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::MemoryPoolAllocator<>> d(
      &valueAllocator, sizeof parseBuffer, &parseAllocator);
  d.Parse<kRapidStrict>(text.data(), text.size());
  if (d.HasParseError()) std::abort();
  benchmark::DoNotOptimize(d);
}

// Needs no check of its own: nlohmann's parse throws on bad text.
void ParseNlohmann(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  benchmark::DoNotOptimize(j);
}

// The same with the destruction of the parsed value left out of the time.
template <class Doc, class Load>
void RunLargeKept(benchmark::State& state, Load load) {
  const std::string& text = LargeDocument();
  for (auto _ : state) {
    // Held by pointer so that the destruction can be placed between PauseTiming and ResumeTiming.
    // Creating the empty document is still timed.
    auto doc = std::make_unique<Doc>();
    load(text, *doc);
    // Stopping and restarting the clock has a cost of its own, which is small beside a parse of 5
    // MB but would distort a row of 200-byte messages.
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
// The Load functions fill a document the caller owns and keeps, unlike the Parse functions above,
// which drop theirs. RunLargeKept times them; RunWrite uses them only to prepare its documents.
void LoadOurs(const std::string& text, JSON::Value& v) {
  if (!JSON::Value::Parse(text, v)) std::abort();
}
// This Parse copies strings into the document instead of pointing into the text, so the document
// does not depend on the text afterwards.
void LoadRapid(const std::string& text, rapidjson::Document& d) { d.Parse(text.data(), text.size()); }
void LoadRapidStrict(const std::string& text, rapidjson::Document& d) {
  d.Parse<kRapidStrict>(text.data(), text.size());
}
void LoadNlohmann(const std::string& text, nlohmann::json& j) { j = nlohmann::json::parse(text); }

void ParseKept_Large_Ours(benchmark::State& s) { RunLargeKept<JSON::Value>(s, LoadOurs); }
void ParseKept_Large_RapidJSONStrict(benchmark::State& s) { RunLargeKept<rapidjson::Document>(s, LoadRapidStrict); }
void Parse_Messages_Ours(benchmark::State& s) { RunMessages(s, ParseOurs); }
void Parse_Messages_RapidJSONStrict(benchmark::State& s) { RunMessages(s, ParseRapidStrict); }
void Parse_Messages_Nlohmann(benchmark::State& s) { RunMessages(s, ParseNlohmann); }
void Parse_Messages_RapidJSONPool(benchmark::State& s) { RunMessages(s, ParseRapidPool); }
// SimdjsonParse is given a list of texts, so the single document is wrapped in a list of one.
void Parse_Large_Simdjson(benchmark::State& s) { bench::SimdjsonParse(s, std::vector<std::string>{LargeDocument()}); }
void Parse_Messages_Simdjson(benchmark::State& s) { bench::SimdjsonParse(s, Messages()); }

// The messages as they arrive on the transport: zero-terminated, in one stream.
void Parse_Messages_OursStream(benchmark::State& state) {
  std::string stream;
  // The inner += yields the stream itself, to which the outer one adds the single zero byte that
  // closes each message.
  for (const std::string& m : Messages()) (stream += m) += '\0';
  // One parser serves all iterations, while ParseOurs starts from a new value for each message.
  std::unique_ptr<JSON::IStreamParser> parser(JSON::Factory::CreateStreamParser(nullptr));
  for (auto _ : state) {
    // Hands over the same bytes again in every iteration; the previous one has read them to the
    // end.
    parser->SetUtf8Stream(stream.data(), stream.size());
    // GetValue returns null both at the end of the stream and on an error, so only err, checked
    // after the loop, tells the two apart. The values it returns are not deleted here.
    ErrInfo err = ERR_INFO();
    while (const JSON::Value* v = parser->GetValue(err)) benchmark::DoNotOptimize(v);
    if (!err.IsOk()) std::abort();
  }
  // Counts the messages without their zero bytes, so that the rate compares directly with the
  // other message rows.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(Messages())));
}

// ---- write ----------------------------------------------------------------------------------

template <class Doc, class Load, class Write>
void RunWrite(benchmark::State& state, const std::vector<std::string>& texts, Load load, Write write) {
  // Documents are constructed in place and filled before the clock starts, so only writing is
  // timed. The vector is given its final size at once and never has to move them.
  std::vector<Doc> docs(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) load(texts[i], docs[i]);
  for (auto _ : state)
    for (const Doc& d : docs) write(d);
  // The rate is based on the size of the source text, not of the output. It is therefore the same
  // yardstick for every writer, including the wide one, whose output takes more bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize(texts)));
}

void WriteOurs(const JSON::Value& v) { benchmark::DoNotOptimize(v.GetString()); }
void WriteOursUtf8(const JSON::Value& v) { benchmark::DoNotOptimize(v.GetUtf8String()); }
// Buffer and writer are new for each document, so growing the buffer is part of the time, as
// building the returned string is for the other writers.
void WriteRapid(const rapidjson::Document& d) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  d.Accept(writer);
  benchmark::DoNotOptimize(buffer.GetString());
}
void WriteNlohmann(const nlohmann::json& j) { benchmark::DoNotOptimize(j.dump()); }

// RunWrite takes a list of texts; this one holds a copy of the large document, made once on first
// use.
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

// ---- comparisons ----------------------------------------------------------------------------

void Milli(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }
// The unit changes only how times are shown.
void Micro(benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMicrosecond); }

// Pairs each row of ours with one peer at a time, so the same function is registered under several
// names. The first argument is the key by which main looks up the paired result: renaming one here
// means renaming it there.
void Register() {
  using bench::Compare;
  Compare("parse_doc", Parse_Large_Ours, "rapidjson_strict", Parse_Large_RapidJSONStrict, Milli);
  Compare("parse_doc_as_it_comes", Parse_Large_Ours, "rapidjson", Parse_Large_RapidJSON, Milli);
  Compare("parse_doc_simdjson", Parse_Large_Ours, "simdjson", Parse_Large_Simdjson, Milli);
  Compare("parse_doc_nlohmann", Parse_Large_Ours, "nlohmann", Parse_Large_Nlohmann, Milli);
  Compare("parse_doc_kept", ParseKept_Large_Ours, "rapidjson_strict", ParseKept_Large_RapidJSONStrict, Milli);
  // The pooled form is the main peer for messages; the next row uses an ordinary new document for
  // each message instead.
  Compare("parse_msgs", Parse_Messages_Ours, "rapidjson_pool", Parse_Messages_RapidJSONPool, Micro);
  Compare("parse_msgs_new_document", Parse_Messages_Ours, "rapidjson_strict", Parse_Messages_RapidJSONStrict, Micro);
  Compare("parse_msgs_stream", Parse_Messages_OursStream, "rapidjson_pool", Parse_Messages_RapidJSONPool, Micro);
  Compare("parse_msgs_simdjson", Parse_Messages_Ours, "simdjson", Parse_Messages_Simdjson, Micro);
  Compare("parse_msgs_nlohmann", Parse_Messages_Ours, "nlohmann", Parse_Messages_Nlohmann, Micro);
  Compare("write_doc_utf8", Write_Large_OursUtf8, "rapidjson", Write_Large_RapidJSON, Milli);
  Compare("write_doc_utf8_nlohmann", Write_Large_OursUtf8, "nlohmann", Write_Large_Nlohmann, Milli);
  Compare("write_msgs_utf8", Write_Messages_OursUtf8, "rapidjson", Write_Messages_RapidJSON, Micro);
  Compare("write_msgs_utf8_nlohmann", Write_Messages_OursUtf8, "nlohmann", Write_Messages_Nlohmann, Micro);
  // Our wide-text writer on its own.
  benchmark::RegisterBenchmark("write_doc_wide/ours", Write_Large_Ours)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("write_msgs_wide/ours", Write_Messages_Ours)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Memory as a long-running process has it: malloc keeps freed blocks instead of mapping and
  // unmapping the large buffers of every round anew (the same for all libraries).
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  // Free memory at the top of the heap goes back to the system only above this limit. 512 << 20 is
  // 536870912, which still fits the int that mallopt takes; 2048 << 20 would not.
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
  // Registration has to come before RunKeeping, which runs what is registered and then calls the
  // lambda with the collected results.
  Register();
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    // Seven of the comparisons get a ratio line. Those against nlohmann, the stream, the kept
    // document and RapidJSON as it comes are registered but not looked up here.
    PrintRatio("json.parse_doc_vs_rapidjson", r.Paired("parse_doc"));
    PrintRatio("json.parse_msgs_vs_rapidjson", r.Paired("parse_msgs"));
    PrintRatio("json.parse_msgs_vs_rapidjson_new_document", r.Paired("parse_msgs_new_document"));
    PrintRatio("json.parse_doc_vs_simdjson", r.Paired("parse_doc_simdjson"));
    PrintRatio("json.parse_msgs_vs_simdjson", r.Paired("parse_msgs_simdjson"));
    PrintRatio("json.write_utf8_vs_rapidjson", r.Paired("write_doc_utf8"));
    PrintRatio("json.write_msgs_utf8_vs_rapidjson", r.Paired("write_msgs_utf8"));
  });
}
