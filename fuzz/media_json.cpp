// Fuzz target of the media value types' JSON readers: the input is taken as one JSON text and
// read as an audio format (with its MPEG-1 record), as each MPEG-1 record, as a video format and
// as both positions. No reader may throw, and whatever was read must write a text that reads back to
// the same value and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "JsonRoundTrip.h"
#include "base/json/JsonValue.h"
#include "media/MediaPosition.h"
#include "media/video/VideoFormat.h"
#include "mediatypes/AudioFormat.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

using fuzz::CheckStable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;

  media::AudioFormat format;
  format.SetFromJson(value);
  (void)format.GetCodecDecriptionString();
  CheckStable(format, [](const media::AudioFormat& a, const media::AudioFormat& b) {
    return a == b && a.GetCodecDecriptionString() == b.GetCodecDecriptionString();
  });

  media::Mp3AudioCodecParameters mp3;
  mp3.SetFromJson(value);
  CheckStable(mp3, [](const auto& a, const auto& b) { return a.GetDecriptionString() == b.GetDecriptionString(); });
  media::Mp2AudioCodecParameters mp2;
  mp2.SetFromJson(value);
  CheckStable(mp2, [](const auto& a, const auto& b) { return a.GetDecriptionString() == b.GetDecriptionString(); });

  media::VideoFormat videoFormat;
  videoFormat.SetFromJson(value);
  (void)videoFormat.GetCodecDecriptionString();
  CheckStable(videoFormat, [](const media::VideoFormat& a, const media::VideoFormat& b) {
    return a == b && a.GetColorSpace() == b.GetColorSpace() && a.GetRequiredBufferSize() == b.GetRequiredBufferSize() &&
           a.GetCodecDecriptionString() == b.GetCodecDecriptionString();
  });

  media::AudioPosition audio;
  audio.SetFromJson(value);
  (void)audio.GetMillisecs();
  CheckStable(audio, [](const auto& a, const auto& b) {
    return a.GetPosition() == b.GetPosition() && a.GetSampleRate() == b.GetSampleRate();
  });
  media::VideoPosition video;
  video.SetFromJson(value);
  (void)video.GetMicrosecs();
  CheckStable(video, [](const auto& a, const auto& b) {
    return a.GetPosition() == b.GetPosition() && a.GetFramePeriod().numerator == b.GetFramePeriod().numerator &&
           a.GetFramePeriod().denominator == b.GetFramePeriod().denominator;
  });
  (void)(audio == video);
  (void)(audio < video);
  (void)(video + audio);
  (void)(audio - video);
  return 0;
}
