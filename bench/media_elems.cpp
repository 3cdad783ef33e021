// Media element records beside plain ways of doing the same work: a block of 10,000 elements read
// from its JSON text and written back, beside RapidJSON parsing the same text into plain structs
// of the same members and writing them; and a marking's gains (common gain, both fades, 16 gain
// points) on 480-frame stereo float blocks beside a block-wise ramp (the peer: the block cut where
// a slope changes, each factor stepped per frame) and beside a per-sample loop that evaluates the
// gain from scratch. Ends with one ratio line per comparison, the median of paired rounds (ours
// over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "KeepingReporter.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "media/AudioBuffer.h"
#include "media/elements/MediaElemsBlock.h"

namespace {

// Used only to build the text; both readers take the number of elements from the text itself.
constexpr int kElements = 10000;

// The block's text as the records write it: elements with their metadata.
const std::string& BlockText() {
  // The lambda runs on the first call only, and later calls return the same string. The benchmarks
  // ask for it before their timed loops, so building the block is not measured, and both sides
  // read identical bytes.
  static const std::string text = [] {
    media::MediaElemsBlock block;
    block.SetBlockType(media::MediaElemBlockType::Music);
    block.SetName(L"Morning");
    for (int i = 0; i < kElements; ++i) {
      auto element = media::CreateMediaElemObject();
      element->SetElemType(media::MediaElemType::Phono);
      element->SetPhonoType(media::PhonoElemType::Music);
      element->SetSize(static_cast<std::uint32_t>(180000 + i));
      element->SetFilePath(L"/media/music/track" + std::to_wstring(i) + L".mp3");
      // Ids start at 1, so no element carries 0, which is also the value a plain struct keeps when
      // the key is missing.
      element->SetDbId(static_cast<std::uint32_t>(i + 1));
      auto metadata = media::CreateMediaMetadataObject();
      metadata->SetName(L"Track " + std::to_wstring(i));
      // Album names repeat every 100 elements, while track names and titles are all different.
      metadata->SetAlbum(L"Album " + std::to_wstring(i % 100));
      metadata->SetTitle(L"Title " + std::to_wstring(i));
      element->SetMetadata(metadata);
      block.AddMediaElem(element);
    }
    JSON::Value value;
    block.GetToJson(value);
    // The value gives wide text; it is converted once here because both parsers are fed UTF-8
    // bytes.
    return text::UTF16_UTF8(value.GetString());
  }();
  return text;
}

void BlockReadOurs(benchmark::State& state) {
  const std::string& text = BlockText();
  for (auto _ : state) {
    // Value and block are new in every pass, so the time includes building both from empty and
    // destroying them.
    JSON::Value value;
    JSON::Value::Parse(text, value);
    media::MediaElemsBlock block;
    block.SetFromJson(value);
    benchmark::DoNotOptimize(block.GetMediaElemsSize());
  }
}

void BlockWriteOurs(benchmark::State& state) {
  JSON::Value parsed;
  JSON::Value::Parse(BlockText(), parsed);
  media::MediaElemsBlock block;
  // Parsing and filling happen once, ahead of the loop, so only the way from records to text is
  // timed.
  block.SetFromJson(parsed);
  for (auto _ : state) {
    JSON::Value value;
    block.GetToJson(value);
    // The text is left wide here, while the peer ends with a UTF-8 string.
    std::wstring text = value.GetString();
    benchmark::DoNotOptimize(text.data());
  }
}

// ---- the peer: the same members in plain structs --------------------------------------------

struct PlainStrings {
  std::string album, albumArtist, comment, dbName, endCode, firstReportLine, genre, lastReportLine, name, title;
  std::uint64_t createDt = 0, modifyDt = 0, nextPlayTime = 0;
  std::uint32_t year = 0, archive = 0;
};

struct PlainElem {
  std::uint32_t phonoType = 0, cmd = 0, cmd2 = 0, size = 0, id = 0;
  std::int32_t runtime = 0, planStartTime = 0, startTime = 0, stopTime = 0, state = 0;
  std::uint64_t lastAirStartTime = 0, maxTmStamp = 0;
  std::string sourceFile, sourceComp, beatPerMinute, availableMeasure;
  std::uint32_t type = 0, dbId = 0;
  std::int32_t runtimePriority = 0;
  std::string fileName;
  PlainStrings strings;
};

struct PlainBlock {
  // curId and pListType start at 1 and the others at 0; a key missing from the text leaves these
  // values in place.
  std::uint32_t blockId = 0, type = 0, flags = 0, retrChanNum = 0, retrFlags = 0, scheduleId = 0, blockVersion = 0,
                curId = 1, pListType = 1, behaviour = 0;
  std::int64_t time = 0, size = 0, realBlockSize = 0, deltaTimeMin = 0, deltaTimeMax = 0;
  std::uint64_t dateTime = 0, blockTimestamp = 0;
  std::string name, fileName, lastOperId;
  std::vector<PlainElem> elements;
};

using RValue = rapidjson::Value;

// Copies one member if it is present and of the fitting kind, and otherwise leaves the field at
// its default, so a missing key is no error. FindMember walks the members one by one and requires
// that the value is an object.
template <class T>
void Get(const RValue& object, const char* key, T& out) {
  const auto found = object.FindMember(key);
  if (found == object.MemberEnd()) return;
  const RValue& v = found->value;
  if constexpr (std::is_same_v<T, std::string>) {
    // The length is passed along, so a string with an embedded zero character is copied whole.
    if (v.IsString()) out.assign(v.GetString(), v.GetStringLength());
  } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
    if (v.IsInt64()) out = static_cast<T>(v.GetInt64());
  } else {
    if (v.IsInt64()) out = static_cast<T>(v.GetInt64());
  }
}

// Parses the whole text into a document tree, then copies the members into structs that own their
// strings, so the result does not depend on the document, which dies on return. The text must hold
// a JSON object at the top, because the lookups require one.
PlainBlock ReadPlain(const std::string& text) {
  rapidjson::Document d;
  // As strict as our parser: UTF-8 checked, numbers rounded exactly.
  d.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
  PlainBlock b;
  Get(d, "BlockID", b.blockId), Get(d, "Type", b.type), Get(d, "Flags", b.flags), Get(d, "RetrChanNum", b.retrChanNum);
  Get(d, "RetrFlags", b.retrFlags), Get(d, "ScheduleID", b.scheduleId), Get(d, "BlockVersion", b.blockVersion);
  Get(d, "CurId", b.curId), Get(d, "PListType", b.pListType), Get(d, "Behaviour", b.behaviour);
  Get(d, "Time", b.time), Get(d, "Size", b.size), Get(d, "RealBlockSize", b.realBlockSize);
  Get(d, "DeltaTimeMin", b.deltaTimeMin), Get(d, "DeltaTimeMax", b.deltaTimeMax), Get(d, "DateTime", b.dateTime);
  Get(d, "BlockTimestamp", b.blockTimestamp), Get(d, "Name", b.name), Get(d, "FileName", b.fileName);
  Get(d, "LastOperId", b.lastOperId);
  const auto elem = d.FindMember("ELEM");
  // Without an element array the block is returned with its header fields alone.
  if (elem == d.MemberEnd() || !elem->value.IsArray()) return b;
  // The array knows its length, so the vector is allocated once and no element is moved by later
  // growth.
  b.elements.reserve(elem->value.Size());
  for (const RValue& o : elem->value.GetArray()) {
    // A fresh element each time, so that a key missing here cannot keep the value of the element
    // before.
    PlainElem e;
    Get(o, "PhonoType", e.phonoType), Get(o, "Cmd", e.cmd), Get(o, "Cmd2", e.cmd2), Get(o, "Size", e.size);
    Get(o, "ID", e.id), Get(o, "Runtime", e.runtime), Get(o, "PlanStartTime", e.planStartTime);
    Get(o, "StartTime", e.startTime), Get(o, "StopTime", e.stopTime), Get(o, "State", e.state);
    Get(o, "LastAirStartTime", e.lastAirStartTime), Get(o, "MaxTmStamp", e.maxTmStamp);
    Get(o, "SourceFile", e.sourceFile), Get(o, "SourceComp", e.sourceComp), Get(o, "BeatPerMinute", e.beatPerMinute);
    Get(o, "AvailableMeasure", e.availableMeasure);
    const auto info = o.FindMember("FONO_INFO");
    // The nested objects are optional. An element without them is still added, with its type, ids
    // and strings at their defaults.
    if (info != o.MemberEnd() && info->value.IsObject()) {
      const RValue& i = info->value;
      Get(i, "Type", e.type), Get(i, "dbID", e.dbId), Get(i, "RuntimePriority", e.runtimePriority);
      Get(i, "FileName", e.fileName);
      const auto strings = i.FindMember("FONO_STRING_INFO");
      if (strings != i.MemberEnd() && strings->value.IsObject()) {
        const RValue& s = strings->value;
        PlainStrings& p = e.strings;
        Get(s, "Album", p.album), Get(s, "AlbumArtist", p.albumArtist), Get(s, "Comment", p.comment);
        Get(s, "DbName", p.dbName), Get(s, "EndCode", p.endCode), Get(s, "FirstReportLine", p.firstReportLine);
        Get(s, "Genre", p.genre), Get(s, "LastReportLine", p.lastReportLine), Get(s, "Name", p.name);
        Get(s, "Title", p.title), Get(s, "CreateDT", p.createDt), Get(s, "ModifyDT", p.modifyDt);
        Get(s, "NextPlayTime", p.nextPlayTime), Get(s, "Year", p.year), Get(s, "Archive", p.archive);
      }
    }
    // Moving hands over the string storage instead of copying it; the element is not used again.
    b.elements.push_back(std::move(e));
  }
  return b;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Put(Writer& w, const char* key, const std::string& v) {
  w.Key(key);
  w.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
}
// The integer overloads take 64 bits only. A 32-bit argument would convert equally well to either
// and be ambiguous, so callers name the type in braces, which also makes the compiler refuse a
// conversion that could lose the value.
void Put(Writer& w, const char* key, std::uint64_t v) {
  w.Key(key);
  w.Uint64(v);
}
void Put(Writer& w, const char* key, std::int64_t v) {
  w.Key(key);
  w.Int64(v);
}

// The writer emits keys in the order of the calls and does not sort them. The calls follow byte
// order, capitals before small letters, which is why dbID comes after Type. A new member has to be
// added here, in its place, and in ReadPlain as well.
std::string WritePlain(const PlainBlock& b) {
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.StartObject();
  Put(w, "Behaviour", std::uint64_t{b.behaviour}), Put(w, "BlockID", std::uint64_t{b.blockId});
  Put(w, "BlockTimestamp", b.blockTimestamp), Put(w, "BlockVersion", std::uint64_t{b.blockVersion});
  Put(w, "CurId", std::uint64_t{b.curId}), Put(w, "DateTime", b.dateTime);
  Put(w, "DeltaTimeMax", b.deltaTimeMax), Put(w, "DeltaTimeMin", b.deltaTimeMin);
  w.Key("ELEM");
  w.StartArray();
  for (const PlainElem& e : b.elements) {
    w.StartObject();
    Put(w, "AvailableMeasure", e.availableMeasure), Put(w, "BeatPerMinute", e.beatPerMinute);
    Put(w, "Cmd", std::uint64_t{e.cmd}), Put(w, "Cmd2", std::uint64_t{e.cmd2});
    w.Key("FONO_INFO");
    w.StartObject();
    // Objects nest three deep from here, element, info and strings, and each needs its own
    // EndObject in reverse order, or the text is not valid JSON.
    w.Key("FONO_STRING_INFO");
    w.StartObject();
    const PlainStrings& p = e.strings;
    Put(w, "Album", p.album), Put(w, "AlbumArtist", p.albumArtist), Put(w, "Archive", std::uint64_t{p.archive});
    Put(w, "Comment", p.comment), Put(w, "CreateDT", p.createDt), Put(w, "DbName", p.dbName);
    Put(w, "EndCode", p.endCode), Put(w, "FirstReportLine", p.firstReportLine), Put(w, "Genre", p.genre);
    Put(w, "LastReportLine", p.lastReportLine), Put(w, "ModifyDT", p.modifyDt), Put(w, "Name", p.name);
    Put(w, "NextPlayTime", p.nextPlayTime), Put(w, "Title", p.title), Put(w, "Year", std::uint64_t{p.year});
    w.EndObject();
    Put(w, "FileName", e.fileName), Put(w, "RuntimePriority", std::int64_t{e.runtimePriority});
    Put(w, "Type", std::uint64_t{e.type}), Put(w, "dbID", std::uint64_t{e.dbId});
    w.EndObject();
    Put(w, "ID", std::uint64_t{e.id}), Put(w, "LastAirStartTime", e.lastAirStartTime);
    Put(w, "MaxTmStamp", e.maxTmStamp), Put(w, "PhonoType", std::uint64_t{e.phonoType});
    Put(w, "PlanStartTime", std::int64_t{e.planStartTime}), Put(w, "Runtime", std::int64_t{e.runtime});
    Put(w, "Size", std::uint64_t{e.size}), Put(w, "SourceComp", e.sourceComp), Put(w, "SourceFile", e.sourceFile);
    Put(w, "StartTime", std::int64_t{e.startTime}), Put(w, "State", std::int64_t{e.state});
    Put(w, "StopTime", std::int64_t{e.stopTime});
    w.EndObject();
  }
  w.EndArray();
  Put(w, "FileName", b.fileName), Put(w, "Flags", std::uint64_t{b.flags}), Put(w, "LastOperId", b.lastOperId);
  Put(w, "Name", b.name), Put(w, "PListType", std::uint64_t{b.pListType}), Put(w, "RealBlockSize", b.realBlockSize);
  Put(w, "RetrChanNum", std::uint64_t{b.retrChanNum}), Put(w, "RetrFlags", std::uint64_t{b.retrFlags});
  Put(w, "ScheduleID", std::uint64_t{b.scheduleId}), Put(w, "Size", b.size), Put(w, "Time", b.time);
  Put(w, "Type", std::uint64_t{b.type});
  w.EndObject();
  // Copied out by length, since the buffer is local and its memory goes with it.
  return std::string(buffer.GetString(), buffer.GetSize());
}

void BlockReadRapid(benchmark::State& state) {
  const std::string& text = BlockText();
  for (auto _ : state) {
    // The time covers the parse, the copy into structs and the freeing of both the document and
    // the block.
    PlainBlock block = ReadPlain(text);
    benchmark::DoNotOptimize(block.elements.data());
  }
}

void BlockWriteRapid(benchmark::State& state) {
  // Filled from the same text as our block, so both writers start from the same content.
  const PlainBlock block = ReadPlain(BlockText());
  for (auto _ : state) {
    std::string text = WritePlain(block);
    benchmark::DoNotOptimize(text.data());
  }
}

// ---- gains ----------------------------------------------------------------------------------

constexpr std::uint32_t kRate = 48000;
// A block is 10 ms at 48,000 frames a second, and the 10-second source is exactly 1,000 of them,
// so positions wrap on a block boundary.
constexpr std::int64_t kFrames = 480;

// In frames, the fade in runs from 24,000 to 120,000 and the fade out from 360,000 to 456,000. The
// three gain benchmarks all take their marking from here, so a change reaches each side alike.
std::shared_ptr<media::MediaElemMarking> GainMarking() {
  auto m = std::make_shared<media::MediaElemMarking>();
  m->SetFreq(kRate);
  m->SetSourceDuration(10.0);
  m->SetCommonGain(0.8);
  m->SetFadesLeastGain(0.1);
  m->SetRollIn(0.5);
  m->SetFadeIn(2.0);
  m->SetRollOut(0.5);
  m->SetFadeOut(2.0);
  auto list = std::make_shared<media::RubberGainList>();
  // Points lie 0.6 s apart from 0 to 9 s, with gains rising from 0.5 to 0.95; the last second of
  // the source lies beyond the last point.
  for (int i = 0; i < 16; ++i) list->AddPoint(0.6 * i, 0.5 + 0.03 * i, media::FadeType::Linear);
  m->SetRubberGainList(list);
  return m;
}

// The per-sample gain the marking gives, written out by hand.
double LoopGain(const media::MediaElemMarking& m, const std::vector<std::int64_t>& points,
                const std::vector<double>& gains, std::int64_t n) {
  // Seconds become frames by truncation. The ramp peer converts in the same way, so the edges of
  // both fall on the same frames.
  const auto s = [](double seconds) { return static_cast<std::int64_t>(kRate * seconds); };
  double g = m.GetCommonGain();
  const std::int64_t b = s(m.GetRollIn()), a = s(m.GetRollIn() + m.GetFadeIn());
  // The range is half open, so the frame at the end of the fade already has factor 1, as do frames
  // before its start. At frame 72,000, halfway, the factor is 0.1 + 48,000 * 0.9 / 96,000 = 0.55.
  // An empty fade never passes the test, so the division by zero is not reached.
  if (n >= b && n < a) g *= m.GetFadesLeastGain() + double(n - b) * (1.0 - m.GetFadesLeastGain()) / double(a - b);
  const double end = m.GetSourceDuration() - m.GetRollOut();
  const std::int64_t c = s(end - m.GetFadeOut()), e = s(end);
  // The same line falling from 1 to the least gain. After its end the factor returns to 1.
  if (n >= c && n < e) g *= 1.0 + double(n - c) * (m.GetFadesLeastGain() - 1.0) / double(e - c);
  // Needs at least one point. Ahead of the first one its gain is held.
  if (n < points.front()) return g * gains.front();
  // Searches from the start for every frame, so later positions cost more; the ramp peer does this
  // once per piece.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (n >= points[i] && n < points[i + 1]) {
      return g * (gains[i] + double(n - points[i]) * (gains[i + 1] - gains[i]) / double(points[i + 1] - points[i]));
    }
  }
  // From the last point on, its gain is held. At frame 440,000 the fade out gives 1 - 80,000 * 0.9
  // / 96,000 = 0.25, so the result is 0.8 * 0.25 * 0.95 = 0.19.
  return g * gains.back();
}

media::AudioBufferPtr StereoBlock() {
  auto buffer = media::AudioBuffer::Allocate(media::AudioFormat(media::AudioCodecType::PCM32Float, kRate, 2),
                                             media::SampleCounter(kFrames));
  buffer->SetPcmSampleSize(media::SampleCounter(kFrames), false);
  return buffer;
}

void GainsOurs(benchmark::State& state) {
  const auto marking = GainMarking();
  auto buffer = StereoBlock();
  std::int64_t position = 0;
  for (auto _ : state) {
    // The gain call takes no position of its own, so the place in the source has to be set on the
    // buffer before it.
    buffer->SetAudioPositionCounter(position);
    marking->ApplyFadesRubberGain(*buffer);
    benchmark::DoNotOptimize(buffer->GetMemoryPtr());
    // Walks the whole source, so the average covers the fades, the flat stretches and the gain
    // points alike.
    position = (position + kFrames) % (10 * kRate);
  }
}

void GainsLoop(benchmark::State& state) {
  const auto marking = GainMarking();
  std::vector<std::int64_t> points;
  std::vector<double> gains;
  // Points are converted to frames and split into two arrays before timing starts, so the loop
  // pays only for evaluating the gain.
  for (const media::GainPoint& p : marking->GetRubberGainList()->GetPoints()) {
    points.push_back(static_cast<std::int64_t>(kRate * p.position));
    gains.push_back(p.gain);
  }
  std::vector<float> samples(2 * kFrames, 0.5f);
  std::int64_t position = 0;
  for (auto _ : state) {
    for (std::int64_t k = 0; k < kFrames; ++k) {
      // Evaluated once per frame in double, then narrowed and applied to both channels, which sit
      // side by side at 2k and 2k + 1.
      const auto g = static_cast<float>(LoopGain(*marking, points, gains, position + k));
      samples[2 * k] *= g;
      samples[2 * k + 1] *= g;
    }
    benchmark::DoNotOptimize(samples.data());
    position = (position + kFrames) % (10 * kRate);
  }
}

// The gain a DSP programmer writes for the same marking: the block is cut where any of the
// fades or gain points changes slope, and inside each piece every factor is a ramp stepped by its
// slope per frame (no search, no division per frame).
struct RampPeer {
  // Copies everything it needs, so the marking is not touched afterwards. The gain list must exist
  // and hold at least one point, as Rubber reads its first and last.
  explicit RampPeer(const media::MediaElemMarking& m) : common(m.GetCommonGain()), least(m.GetFadesLeastGain()) {
    const auto s = [](double seconds) { return static_cast<std::int64_t>(kRate * seconds); };
    b = s(m.GetRollIn());
    a = s(m.GetRollIn() + m.GetFadeIn());
    const double end = m.GetSourceDuration() - m.GetRollOut();
    c = s(end - m.GetFadeOut());
    e = s(end);
    for (const media::GainPoint& p : m.GetRubberGainList()->GetPoints()) {
      points.push_back(static_cast<std::int64_t>(kRate * p.position));
      gains.push_back(p.gain);
    }
  }
  // A factor's value at one frame and its change per frame. It holds only as far as the next edge,
  // which is why Apply cuts the block at edges.
  struct Ramp {
    double at, step;
  };
  Ramp FadeIn(std::int64_t n) const {
    // With an empty fade this divides by zero, but in floating point that does not trap, and the
    // range test below then picks the constant 1. For this marking the slope is 0.9 / 96,000 per
    // frame.
    const double slope = (1.0 - least) / double(a - b);
    return n >= b && n < a ? Ramp{least + double(n - b) * slope, slope} : Ramp{1.0, 0.0};
  }
  Ramp FadeOut(std::int64_t n) const {
    const double slope = (least - 1.0) / double(e - c);
    return n >= c && n < e ? Ramp{1.0 + double(n - c) * slope, slope} : Ramp{1.0, 0.0};
  }
  // Outside the points the gain is constant, so the step is 0. Inside, the segment found is never
  // empty, because it contains n, and the division is sound.
  Ramp Rubber(std::int64_t n) const {
    if (n < points.front()) return {gains.front(), 0.0};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      if (n >= points[i] && n < points[i + 1]) {
        const double slope = (gains[i + 1] - gains[i]) / double(points[i + 1] - points[i]);
        return {gains[i] + double(n - points[i]) * slope, slope};
      }
    return {gains.back(), 0.0};
  }
  void Apply(float* samples, std::int64_t start, std::int64_t frames) const {
    // Holds up to 31 inner edges and the block's end. Four fade edges and 16 gain points make at
    // most 20, so all of them fit; a marking with many more points would need a larger array.
    std::int64_t cuts[32];
    std::size_t count = 0;
    const std::int64_t end = start + frames;
    auto cut = [&](std::int64_t n) {
      // Edges on the block's first frame need no cut, since the ramps are evaluated there anyway.
      // The fade in starts at 24,000, the first frame of a block. In a block starting at 23,760
      // the same edge would split it into two pieces of 240 frames.
      if (n > start && n < end && count < 31) cuts[count++] = n;
    };
    for (const std::int64_t n : {b, a, c, e}) cut(n);
    for (const std::int64_t n : points) cut(n);
    // Fade edges and gain points are gathered separately and may interleave, while the loop below
    // needs them ascending. Two equal edges only make a piece of no frames.
    std::sort(cuts, cuts + count);
    // Added after sorting, as it lies beyond every inner cut, and it closes the last piece.
    cuts[count++] = end;
    std::int64_t from = start;
    for (std::size_t i = 0; i < count; ++i) {
      // Each factor is evaluated afresh at the start of a piece, so rounding from the repeated
      // additions cannot build up beyond one piece.
      Ramp in = FadeIn(from), out = FadeOut(from), rubber = Rubber(from);
      for (std::int64_t n = from; n < cuts[i]; ++n) {
        const auto g = static_cast<float>(common * in.at * out.at * rubber.at);
        samples[2 * (n - start)] *= g;
        samples[2 * (n - start) + 1] *= g;
        // Stepped after use, so the first frame of the piece gets the exact starting value.
        in.at += in.step;
        out.at += out.step;
        rubber.at += rubber.step;
      }
      from = cuts[i];
    }
  }

  double common, least;
  std::int64_t b = 0, a = 0, c = 0, e = 0;
  std::vector<std::int64_t> points;
  std::vector<double> gains;
};

void GainsRamp(benchmark::State& state) {
  const auto marking = GainMarking();
  // Built before the loop, so finding the edges in frames is not timed, while cutting the block
  // is.
  const RampPeer peer(*marking);
  std::vector<float> samples(2 * kFrames, 0.5f);
  std::int64_t position = 0;
  for (auto _ : state) {
    peer.Apply(samples.data(), position, kFrames);
    benchmark::DoNotOptimize(samples.data());
    position = (position + kFrames) % (10 * kRate);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  const auto milli = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); };
  Compare("block_read", BlockReadOurs, "rapidjson", BlockReadRapid, milli);
  Compare("block_write", BlockWriteOurs, "rapidjson", BlockWriteRapid, milli);
  // Our side is registered twice, because a ratio is formed from rounds paired with one particular
  // peer.
  Compare("gain_apply", GainsOurs, "block_ramp", GainsRamp);
  Compare("gain_apply_per_sample", GainsOurs, "per_sample_loop", GainsLoop);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    // The keys must match the first names given to Compare above, while the printed names are
    // separate labels.
    PrintRatio("media.block_read_vs_rapidjson", r.Paired("block_read"));
    PrintRatio("media.block_write_vs_rapidjson", r.Paired("block_write"));
    PrintRatio("media.gain_apply_vs_ramp", r.Paired("gain_apply"));
    PrintRatio("media.gain_apply_vs_loop", r.Paired("gain_apply_per_sample"));
  });
}
