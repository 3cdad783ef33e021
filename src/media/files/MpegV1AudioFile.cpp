/*
 * Presents an MP3 or MP2 file as a media file with one audio stream. Setup finds the audio range
 * between the tags, lets a parser analyse it and publishes the parser and stream index only once
 * everything has succeeded. Reads and seeks then go through that parser, while an end flag, set by
 * an empty read and cleared by a successful seek, tells when the data has run out.
 */
#include "media/files/MpegV1AudioFile.h"

#include <algorithm>

#include "media/SingleStreamPositions.h"
#include "media/files/MediaFileChannels.h"
#include "media/files/MediaFileProbe.h"

namespace media {

std::shared_ptr<IMediaFile> MpegV1AudioFile::CheckFileAndCreateFileObject(fs::IFile* file, const std::wstring& path,
                                                                          std::uint64_t size,
                                                                          const MediaFileReadCallback&) {
  // The extension only decides whether to try; the contents are judged when the streams are set
  // up.
  if (!IsFileExtEqual(L"MP3", path) && !IsFileExtEqual(L"MP2", path)) return {};
  return TakeOpenedReader([&] { return std::make_unique<MpegV1AudioFile>(file, path, size); },
                          [](MpegV1AudioFile& reader) { reader._GiveBackFile(); });
}

MpegV1AudioFile::MpegV1AudioFile(fs::IFile* file, const std::wstring& path, std::uint64_t size)
    : MediaFile(file, path, size) {
  // Called from this constructor's body, where virtual calls already reach this class's overrides;
  // in the base constructor they would not.
  _OpenMediaFile();
}

// The parser holds a plain pointer to this object as its reader, so it goes before the base class
// is torn down.
MpegV1AudioFile::~MpegV1AudioFile() { m_parser.reset(); }

bool MpegV1AudioFile::_LocateMpegStreamData() {
  return LocateMpegStreamData(*this, GetFileByteSize(), m_streamStart, m_streamSize, m_tags);
}

bool MpegV1AudioFile::_SetupStreams() {
  // Old state is dropped first, so a failed setup leaves no parser and the read and seek methods
  // refuse.
  m_parser.reset();
  m_audioStream = kNoStream;
  m_ended = false;
  if (!_LocateMpegStreamData()) return false;
  auto parser = CreateMpeg1AudioStreamParser(this, m_streamStart, m_streamSize);
  if (!parser || !parser->Setup(Mpeg1StreamIndexUsage::IndexWhenNeeded)) return false;
  const AudioCodecType type = parser->GetCodecType();
  if (parser->GetNumChannels() == 0 || parser->GetSampleRate() == 0 ||
      (type != AudioCodecType::MP2 && type != AudioCodecType::MP3))
    return false;
  const std::uint32_t rate = parser->GetSampleRate();
  const std::uint64_t index = _AddAudioStream(
      std::make_shared<AudioFormat>(type, rate, parser->GetNumChannels(), parser->GetCodecParameters()));
  _MediaFile_AudioChannel_Impl* channel = _AudioChannel(index);
  if (channel == nullptr) return false;
  channel->originPosition = AudioPosition(0, rate);
  // Duration is a sample count over the rate: 441000 samples at 44100 Hz are 10 seconds.
  channel->originDuration = AudioPosition(static_cast<std::int64_t>(parser->GetNumSamples()), rate);
  m_parser = std::move(parser);
  m_audioStream = index;
  return true;
}

void MpegV1AudioFile::_FinalSetupAtOpenFile() {
  // The analysis reads through the same parser, so it is placed at the first sample before
  // playback.
  if (m_parser) m_parser->SetSamplePos(SampleCounter(0));
}

bool MpegV1AudioFile::_SetupAudioStreamingStart(std::uint64_t index) {
  if (index != m_audioStream || !m_parser) return false;
  m_ended = false;
  return m_parser->SetSamplePos(SampleCounter(0));
}

AudioBufferPtr MpegV1AudioFile::_TryReadFileAudioData(std::uint64_t index) {
  if (!_IsMediaQueueEmpty() || !IsFileOpened() || index != m_audioStream || !m_parser) return {};
  AudioBufferPtr frame = m_parser->GetMpegAudioFrame();
  _MediaFile_AudioChannel_Impl* channel = _AudioChannel(index);
  // The parser also returns nothing after a broken frame, so that ends the stream too, until a
  // seek or restart clears the flag.
  if (!frame) {
    m_ended = true;
    return {};
  }
  // Taken after the read, so the channel shows the parser's position past this frame, not the
  // frame's own start.
  if (channel != nullptr) channel->originPosition = AudioPosition(m_parser->GetCurrentSamplePos().count, _Rate());
  return frame;
}

bool MpegV1AudioFile::_IsAudioDataEnded(std::uint64_t index) const { return index == m_audioStream && m_ended; }

bool MpegV1AudioFile::_SetMediaPosition(const AudioPosition& position) {
  if (!IsFileOpened() || !m_parser) return false;
  return MoveAudioChannel(_AudioChannel(m_audioStream), position, _Rate(), [this](SampleCounter target) {
    if (!m_parser->SetSamplePos(target)) return false;
    // Cleared only once the parser has moved; a failed seek leaves an ended stream ended.
    m_ended = false;
    return true;
  });
}

bool MpegV1AudioFile::_SetMediaPositionInternal(double seconds) {
  const std::uint32_t rate = _Rate();
  AudioPosition requested(0, rate);
  // The rate is tested first, so a zero rate fails before the seconds are converted.
  return rate != 0 && requested.SetSeconds(seconds) && _SetMediaPosition(requested);
}

double MpegV1AudioFile::_GetPrerollValue(double) {
  const std::uint32_t rate = _Rate();
  // Samples become seconds here: 4410 at 44100 Hz give 0.1. The zero test avoids dividing by zero.
  return rate == 0 ? 0 : static_cast<double>(m_parser->GetPrerollSamples()) / rate;
}

double MpegV1AudioFile::_AlignMediaPosition(double seconds) { return AlignSecondsToRate(seconds, _Rate()); }

AudioPosition MpegV1AudioFile::_AlignMediaPosition(const AudioPosition& position) {
  return AlignAudioToRate(position, _Rate());
}

// Video positions too are aligned by the audio sample rate, as audio is the one stream set up
// here.
VideoPosition MpegV1AudioFile::_AlignMediaPosition(const VideoPosition& position) {
  return AlignVideoToRate(position, _Rate());
}

}  // namespace media
