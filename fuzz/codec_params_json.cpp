// Fuzz target of the codec parameter readers: the input is one JSON text, read as Opus, G.726
// and compressed-PCM parameters and as an audio format of each of those codec types with the
// text as its "CodecPars". No reader may throw; whatever was read must write a text that reads
// back to an equal record; and the codecs' set-ups must take or refuse the result without harm.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "media/codecs/AudioCodecSync.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;

// Read, write, read: the second record is accepted, equals the first and writes the same text.
template <class Record>
void CheckParameters(const Record& first) {
  (void)first.GetCodecParamsDecriptionString();
  fuzz::CheckStable(
      first, [](const Record& a, const Record& b) { return b.IsEqualTo(a); }, fuzz::Reread::Accepted);
}

// A float the JSON text can carry exactly; the noise gate's fields may be anything else.
bool Representable(float x) { return std::isfinite(x); }

void SetUpCodecs(const AudioFormat& format) {
  const auto encoder = media::CreateAudioStreamEncoderSync(format.GetCodecType());
  const auto decoder = media::CreateAudioStreamDecoderSync(format.GetCodecType());
  if (encoder && encoder->Setup(format)) {
    (void)encoder->GetFrameSize();
    (void)encoder->EstimateEncodedLength();
  }
  if (decoder && decoder->Setup(format)) (void)decoder->GetNumSamplesPerFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  media::OpusAudioCodecParameters opusRecord;
  const bool opusRead = opusRecord.SetFromJson(value);
  if (opusRead) CheckParameters(opusRecord);
  for (unsigned channels : {1u, 2u, 6u, 254u, 255u}) (void)opusRecord.Validate(channels);
  (void)opusRecord.GetFrameDurationMks();

  media::G726AudioCodecParameters g726Record;
  if (g726Record.SetFromJson(value)) CheckParameters(g726Record);
  (void)g726Record.IsValidFrameSize(g726Record.GetFrameSizeSamples());

  media::CompressedPcmAudioCodecParameters cpcmRecord;
  if (cpcmRecord.SetFromJson(value) && Representable(cpcmRecord.noiseGate.thresholdDb) &&
      Representable(cpcmRecord.noiseGate.delayMs))
    CheckParameters(cpcmRecord);

  // As the parameters of a format, at rates and channel counts the codecs take and refuse.
  for (const AudioCodecType type : {AudioCodecType::OPUS, AudioCodecType::CompressedPCM, AudioCodecType::G726}) {
    for (const auto& [rate, channels] : {std::pair{48000u, 2u}, {8000u, 1u}, {16000u, 7u}}) {
      JSON::Value text;
      text[L"CodecType"] = media::AudioCodecTypeToName(type);
      text[L"SampleFreq"] = rate;
      text[L"NumChans"] = channels;
      text[L"CodecPars"] = value;
      AudioFormat format;
      (void)format.SetFromJson(text);
      (void)format.GetCodecDecriptionString();
      if (const auto record = format.GetCodecSpecificParameters()) {
        (void)record->IsValid(format);
        (void)record->GetMaxEncodedLength();
      }
      SetUpCodecs(format);
    }
  }
  return 0;
}
