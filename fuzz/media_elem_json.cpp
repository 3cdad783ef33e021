// Fuzz target of the media element records' JSON readers: the input is taken as one JSON text
// and read as each record: block, element, marking, gain list, metadata, rotation rules, zones,
// remote lists, user attributes and block commands. No reader may throw,
// and whatever was read must write a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "media/elements/MediaElem.h"
#include "media/elements/MediaElemJson.h"
#include "media/elements/MediaElemMarking.h"
#include "media/elements/MediaElemsBlock.h"
#include "media/elements/MediaMetadata.h"
#include "media/elements/PhonoRotatorInfo.h"
#include "media/elements/RmtElem.h"
#include "media/elements/RubberGainList.h"
#include "media/elements/UserAttribute.h"

using fuzz::CheckStable;

namespace {

// Metadata lives inside an element's root: written into a root with empty "FONO_INFO" and
// "ValStorage" objects.
std::wstring WrittenRoot(const media::MediaMetadata& metadata) {
  JSON::Value root;
  root[L"FONO_INFO"].SetTypeObject();
  root[L"ValStorage"].SetTypeObject();
  metadata.GetToJson(root);
  return root.GetString();
}

void CheckMetadata(const JSON::Value& value) {
  media::MediaMetadata first;
  if (!first.SetFromJson(value)) return;
  const std::wstring text = WrittenRoot(first);
  JSON::Value parsed;
  FUZZ_CHECK(JSON::Value::Parse(text, parsed));
  media::MediaMetadata second;
  FUZZ_CHECK(second.SetFromJson(parsed));
  FUZZ_CHECK(WrittenRoot(second) == text);
}

// A gain list (read in either form) writes a compact text that reads back to the same text.
void CheckGainList(const media::RubberGainList& first, std::uint32_t rate) {
  JSON::Value written;
  first.GetToJson(written, rate);
  const std::wstring text = written.GetString();
  JSON::Value parsed;
  FUZZ_CHECK(JSON::Value::Parse(text, parsed));
  media::RubberGainList second;
  FUZZ_CHECK(second.SetFromJson(parsed, rate));
  JSON::Value again;
  second.GetToJson(again, rate);
  FUZZ_CHECK(again.GetString() == text);
}

// A remote list read from "RMT" writes a text that reads back to the same text.
void CheckRmtList(const JSON::Value& value) {
  media::RmtElemList first;
  if (!media::RmtListFromJson(value, first) || first.empty()) return;
  JSON::Value owner;
  media::RmtListToJson(owner, first);
  const std::wstring text = owner.GetString();
  JSON::Value parsed;
  FUZZ_CHECK(JSON::Value::Parse(text, parsed));
  media::RmtElemList second;
  FUZZ_CHECK(media::RmtListFromJson(parsed, second));
  JSON::Value again;
  media::RmtListToJson(again, second);
  FUZZ_CHECK(again.GetString() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  media::ComplexJsonEnumerator(value, [](const JSON::Value& entry) {
    media::UserAttribute attribute;
    if (attribute.SetFromJson(entry))
      CheckStable(
          attribute, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  });
  CheckMetadata(value);
  // A block reads back its own text whatever its result (false only says that it is incomplete).
  media::MediaElemsBlock block;
  block.SetFromJson(value);
  CheckStable(block);
  media::BlockCmd command;
  command.SetFromJson(value);
  CheckStable(
      command, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  media::MediaElem element;
  if (element.SetFromJson(value))
    CheckStable(
        element, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  media::MediaElem contained;
  if (contained.SetFromJson(value, 1) && contained.GetElemType() != media::MediaElemType::Invalid) {
    CheckStable(
        contained, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  }
  CheckRmtList(value);
  for (std::uint32_t rate : {44100u, 48000u}) {
    media::RubberGainList compact;
    if (compact.SetFromJson(value, rate)) CheckGainList(compact, rate);
  }
  media::MediaElemMarking marking;
  // A reset marking (read from an object without "FONO_INFO") writes rate 0, which reads false.
  if (marking.SetFromJson(value)) CheckStable(marking);
  media::PhonoRotatorInfo rotation;
  rotation.SetFromJson(value);
  CheckStable(
      rotation, [](const auto& a, const auto& b) { return a.dayRestrictions == b.dayRestrictions; },
      fuzz::Reread::Accepted);
  media::MediaZoneInfo zones;
  if (zones.SetFromJson(value))
    CheckStable(
        zones, [](const auto&, const auto&) { return true; }, fuzz::Reread::Accepted);
  media::RubberGainList verbose;
  if (verbose.SetFromJson(value)) CheckGainList(verbose, 48000);
  return 0;
}
