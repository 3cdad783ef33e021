/*
 * Opens WAVE files and delivers their audio either as PCM blocks read straight from the data chunk
 * or as MPEG frames taken from a stream parser. The probe reads the header; the file object then
 * bounds the data size and picks one codec part, to which streaming start, reads, moves, end tests
 * and preroll are passed. The part registers the single audio stream and keeps the channel's
 * origin position in step with its own. The data size must be set before a part is built, because
 * the parts work from it, and the file must outlive its part, which holds a reference to it.
 */
#include "media/files/RiffWaveAudioFile.h"

#include <algorithm>

#include "base/fsapi.h"
#include "media/SingleStreamPositions.h"
#include "media/files/MediaFileChannels.h"
#include "media/files/MediaFileProbe.h"

namespace media {

namespace {

// Audio types of the header reader.
constexpr unsigned kAudioTypePcm = 1;
constexpr unsigned kAudioTypeMpegLayer12 = 2;
constexpr unsigned kAudioTypeMpegLayer3 = 3;

}  // namespace

// ---- PCM part --------------------------------------------------------------------------------

RiffWavePcmSpecificPart::RiffWavePcmSpecificPart(RiffWaveAudioFile& file) : m_file(file) {
  const RIFF::AudioFileInfo& info = file.GetHeader();
  m_sampleRate = info.GetSampleRate();
  m_channels = info.GetNumChannels();
  m_pcm.bitsPerSample = info.GetBitsPerSample();
  // Rounds up to whole bytes: 12 bits take 2 bytes, 24 bits take 3.
  m_pcm.bytesPerSample = (m_pcm.bitsPerSample + 7) / 8;
  m_pcm.isFloat = info.isFloatPcm();
  // The frame size is the header's own value, and all offsets and counts below are derived from
  // it; Setup refuses zero before dividing by it.
  m_frameBytes = info.GetSampleUnitAlignBytes();
}

bool RiffWavePcmSpecificPart::Setup() {
  m_readPosition = 0;
  m_truncated = false;
  if (m_sampleRate == 0 || m_channels == 0 || m_frameBytes == 0) return false;
  // Beyond the channel masks' reach no buffer of this library can hold the file.
  if (m_channels > RiffWaveAudioFile::kMaxChannels) return false;
  // The division drops an incomplete last frame: 1003 bytes of 4-byte frames give 250 frames, and
  // the last 3 bytes are not read.
  m_totalSamples = m_file.GetDataSize() / m_frameBytes;
  // Keeps the byte count of one read within 32 bits: with 4-byte frames the limit is 1073741823
  // frames, or 4294967292 bytes.
  m_maxReadFrames = std::max<std::uint64_t>(1, 0xFFFFFFFFull / m_frameBytes);
  const AudioCodecType type = GetPcmCodecType(m_pcm);
  if (!IsPcmAudioType(type)) return false;
  m_streamIndex = m_file._AddAudioStream(std::make_shared<AudioFormat>(type, m_sampleRate, m_channels));
  _MediaFile_AudioChannel_Impl* channel = m_file._AudioChannel(m_streamIndex);
  if (channel == nullptr) return false;
  channel->originPosition = AudioPosition(0, m_sampleRate);
  // GetFileOriginalBuffer takes the frames still to deliver from this duration minus the origin
  // position, so both must be in the file's own rate.
  channel->originDuration = AudioPosition(static_cast<std::int64_t>(m_totalSamples), m_sampleRate);
  return true;
}

bool RiffWavePcmSpecificPart::SetupStreaming() {
  m_truncated = false;
  return true;
}

SampleCounter RiffWavePcmSpecificPart::GetAudioPosition() const {
  return m_file.IsFileOpened() ? SampleCounter(static_cast<std::int64_t>(m_readPosition)) : SampleCounter(0);
}

bool RiffWavePcmSpecificPart::SetAudioPosition(SampleCounter samples) {
  if (!m_file.IsFileOpened() || samples.count < 0) return false;
  // A position at the end is refused as well as one beyond it.
  if (static_cast<std::uint64_t>(samples.count) >= m_totalSamples) return false;
  m_readPosition = static_cast<std::uint64_t>(samples.count);
  // A move back after a short read makes the stream readable again; otherwise IsEnded would stay
  // true.
  m_truncated = false;
  return true;
}

bool RiffWavePcmSpecificPart::IsEnded() const { return m_truncated || m_readPosition >= m_totalSamples; }

// Delivers the next block in three steps: choose a frame count, read that many frames at
// m_readPosition, then stamp the buffer and advance. A count of zero, from a closed file, a
// truncated stream or nothing remaining, leads to an empty handle.
AudioBufferPtr RiffWavePcmSpecificPart::GetFileOriginalBuffer() {
  _MediaFile_AudioChannel_Impl* channel = m_file._AudioChannel(m_streamIndex);
  std::uint64_t count = 0;
  if (m_file.IsFileOpened() && channel != nullptr && channel->sourceFormat && !m_truncated) {
    const std::int64_t remaining = channel->originDuration.GetPosition() - channel->originPosition.GetPosition();
    // The channel's suggestion wins over the default size, and a block of zero becomes 1. With a
    // block of 4096 and 1000 frames remaining, 1000 are read.
    const SampleCounter suggested = channel->GetSuggestedBufferSize();
    const std::uint64_t block =
        suggested.count > 0 ? static_cast<std::uint64_t>(suggested.count) : m_file._GetDefaultBufferSize();
    // Never more than the file holds, never more than one read can carry.
    if (remaining > 0)
      count = std::min({block == 0 ? 1 : block, static_cast<std::uint64_t>(remaining), m_maxReadFrames});
  }
  // Every path returns this one handle, so it is built in the caller's place (a handle holds the
  // media library: each one made costs).
  AudioBufferPtr buffer =
      count != 0 ? AudioBuffer::Allocate(channel->sourceFormat, SampleCounter(static_cast<std::int64_t>(count)))
                 : AudioBufferPtr();
  const std::uint64_t wanted = count * m_frameBytes;
  if (!buffer || buffer->GetMemoryPtr() == nullptr || buffer->GetDataSize() < wanted) {
    buffer.reset();
    return buffer;
  }

  // The seek and the read depend on the same file pointer, so both happen under one lock; another
  // seek in between would make the read fetch the wrong bytes.
  m_file.Lock();
  std::uint64_t at = 0;
  std::uint32_t got = 0;
  const bool ok = m_file.SetFilePointer(m_file.GetHeader().GetDataOffset() + m_readPosition * m_frameBytes,
                                        static_cast<int>(fs::SeekBegin), at) &&
                  m_file.ReadRawFileBytes(buffer->GetMemoryPtr(), static_cast<std::uint32_t>(wanted), got);
  m_file.Unlock();
  // A failed read moves no position and does not set m_truncated, so unlike a short read it does
  // not mark the stream as ended.
  if (!ok) {
    buffer.reset();
    return buffer;
  }
  std::uint64_t frames = count;
  if (got < wanted) {
    // The file ended inside its data chunk: the whole frames that came end the stream, and no
    // byte of the buffer that was not read goes out.
    frames = got / m_frameBytes;
    // For example, 1002 bytes received with 4-byte frames make 250 whole frames; the 2 spare bytes
    // are dropped, and later calls return empty until a move or a new streaming start clears the
    // flag.
    m_truncated = true;
    if (frames == 0) {
      buffer.reset();
      return buffer;
    }
    buffer->SetPcmSampleSize(SampleCounter(static_cast<std::int64_t>(frames)), true);
  }
  // The buffer gets the position of its first frame, so it is stamped before the advance. The
  // origin position and m_readPosition then grow by the same amount: one gives the remaining
  // count, the other the file offset, and they must not drift apart.
  buffer->SetAudioPosition(channel->originPosition);
  channel->originPosition = channel->originPosition + SampleCounter(static_cast<std::int64_t>(frames));
  m_readPosition += frames;
  return buffer;
}

// ---- MPEG part -------------------------------------------------------------------------------

RiffWaveMpeg1SpecificPart::RiffWaveMpeg1SpecificPart(RiffWaveAudioFile& file) : m_file(file) {
  const RIFF::AudioFileInfo& info = file.GetHeader();
  m_sampleRate = info.GetSampleRate();
  m_channels = info.GetNumChannels();
  const unsigned type = info.GetAudioType();
  // Any other type stays Undefined, which Setup refuses.
  m_codecType = type == kAudioTypeMpegLayer12  ? AudioCodecType::MP2
                : type == kAudioTypeMpegLayer3 ? AudioCodecType::MP3
                                               : AudioCodecType::Undefined;
  m_parser = CreateMpeg1AudioStreamParser(&file, info.GetDataOffset(), file.GetDataSize());
}

RiffWaveMpeg1SpecificPart::~RiffWaveMpeg1SpecificPart() {
  // The parser was given a pointer to the file, so it is cleaned up here, while the file still
  // exists.
  if (m_parser) m_parser->Cleanup();
}

bool RiffWaveMpeg1SpecificPart::Setup() {
  if (m_sampleRate == 0 || m_channels == 0 || !m_parser) return false;
  if (m_codecType != AudioCodecType::MP2 && m_codecType != AudioCodecType::MP3) return false;
  if (!m_parser->Setup(Mpeg1StreamIndexUsage::IndexWhenNeeded)) return false;
  // The header must agree with the frames themselves. The parser counts samples at its own rate
  // while positions and durations here use m_sampleRate, so a header saying 44100 over frames of
  // 48000 would give wrong times.
  if (m_parser->GetNumChannels() != m_channels || m_parser->GetSampleRate() != m_sampleRate) return false;
  m_streamIndex = m_file._AddAudioStream(
      std::make_shared<AudioFormat>(m_codecType, m_sampleRate, m_channels, m_parser->GetCodecParameters()));
  _MediaFile_AudioChannel_Impl* channel = m_file._AudioChannel(m_streamIndex);
  if (channel == nullptr) return false;
  channel->originPosition = AudioPosition(0, m_sampleRate);
  channel->originDuration = AudioPosition(static_cast<std::int64_t>(m_parser->GetNumSamples()), m_sampleRate);
  return true;
}

// Guards the methods that dereference the parser or the channel; GetFileOriginalBuffer relies on
// it when it writes to the channel without a further test.
bool RiffWaveMpeg1SpecificPart::_Usable() const {
  return m_file.IsFileOpened() && m_file._AudioChannel(m_streamIndex) != nullptr && m_parser;
}

bool RiffWaveMpeg1SpecificPart::SetupStreaming() {
  m_ended = false;
  return m_parser && m_parser->SetSamplePos(0);
}

bool RiffWaveMpeg1SpecificPart::SetAudioPosition(SampleCounter samples) {
  if (!_Usable() || samples.count < 0 || !m_parser->SetSamplePos(samples)) return false;
  // Cleared only after the parser accepted the move; a refused one leaves the ended state as it
  // was.
  m_ended = false;
  return true;
}

AudioBufferPtr RiffWaveMpeg1SpecificPart::GetFileOriginalBuffer() {
  if (!_Usable() || m_ended) return {};
  AudioBufferPtr frame = m_parser->GetMpegAudioFrame();
  if (!frame) {
    // Remembered so that later calls do not ask the parser again until a successful move or a new
    // streaming start.
    m_ended = true;
    return {};
  }
  // The position comes from the parser after it has handed out the frame, not from a count kept
  // here.
  m_file._AudioChannel(m_streamIndex)->originPosition = AudioPosition(m_parser->GetCurrentSamplePos(), m_sampleRate);
  return frame;
}

double RiffWaveMpeg1SpecificPart::GetPrerollValue() const {
  if (!m_parser || m_sampleRate == 0) return 0;
  // Samples to seconds: 1152 samples at 48000 give 0.024.
  return static_cast<double>(m_parser->GetPrerollSamples()) / m_sampleRate;
}

SampleCounter RiffWaveMpeg1SpecificPart::GetAudioPosition() const {
  return _Usable() ? m_parser->GetCurrentSamplePos() : SampleCounter(0);
}

unsigned RiffWaveMpeg1SpecificPart::GetAudioPositionQuant() const {
  return _Usable() ? m_parser->GetFrameSamples() : 1;
}

// ---- the file --------------------------------------------------------------------------------

std::shared_ptr<IMediaFile> RiffWaveAudioFile::CheckFileAndCreateFileObject(fs::IFile* file, const std::wstring& path,
                                                                            std::uint64_t size,
                                                                            const MediaFileReadCallback&) {
  // The extension is compared first, so a path with another one is turned down before the header
  // is read.
  if (!IsFileExtEqual(L"WAV", path)) return {};
  RIFF::AudioFileInfo info;
  if (!info.Setup(file)) return {};
  return TakeOpenedReader([&] { return std::make_unique<RiffWaveAudioFile>(file, path, size, info); },
                          [](RiffWaveAudioFile& reader) { reader._GiveBackFile(); });
}

RiffWaveAudioFile::RiffWaveAudioFile(fs::IFile* file, const std::wstring& path, std::uint64_t size,
                                     const RIFF::AudioFileInfo& info)
    : MediaFile(file, path, size), m_info(info) {
  // Called in this constructor's body, when m_info is already copied and virtual calls reach this
  // class's overrides; from the base constructor they would not.
  _OpenMediaFile();
}

// The part refers to this object, and the MPEG part still cleans up its parser, so it goes first,
// while the header and the base are intact.
RiffWaveAudioFile::~RiffWaveAudioFile() { m_part.reset(); }

bool RiffWaveAudioFile::_SetupStreams() {
  m_part.reset();
  // The chunk's own size counts only as far as the file reaches.
  const std::uint64_t offset = m_info.GetDataOffset();
  const std::uint64_t fileSize = GetFileByteSize();
  // With data at 44 in a file of 1000 bytes, a chunk claiming 5000 counts as 956. The comparison
  // also keeps the unsigned subtraction from wrapping when the offset lies at or beyond the end.
  m_dataSize = offset < fileSize ? std::min(m_info.GetDataSize(), fileSize - offset) : 0;
  std::shared_ptr<RiffWaveCodecSpecificPart> part;
  const unsigned type = m_info.GetAudioType();
  if (type == kAudioTypePcm) part = std::make_shared<RiffWavePcmSpecificPart>(*this);
  if (type == kAudioTypeMpegLayer12 || type == kAudioTypeMpegLayer3)
    part = std::make_shared<RiffWaveMpeg1SpecificPart>(*this);
  if (!part || !part->Setup()) return false;
  // Stored only after a successful Setup, so the other methods find either no part or a ready one.
  m_part = std::move(part);
  return true;
}

void RiffWaveAudioFile::_FinalSetupAtOpenFile() {
  std::uint64_t at = 0;
  // PCM reads do not depend on this position, since that part seeks before each block.
  SetFilePointer(m_info.GetDataOffset(), static_cast<int>(fs::SeekBegin), at);
}

bool RiffWaveAudioFile::_SetupAudioStreamingStart(std::uint64_t) { return m_part && m_part->SetupStreaming(); }

AudioBufferPtr RiffWaveAudioFile::_TryReadFileAudioData(std::uint64_t index) {
  // One stream is registered, so index 0 is the only one served, and nothing is read while the
  // media queue holds data.
  if (!_IsMediaQueueEmpty() || !m_part || index != 0 || index >= _NumAudioChannels()) return {};
  return m_part->GetFileOriginalBuffer();
}

bool RiffWaveAudioFile::_IsAudioDataEnded(std::uint64_t index) const {
  return m_part && index == 0 && m_part->IsEnded();
}

std::uint32_t RiffWaveAudioFile::_OriginRate() const {
  const _MediaFile_AudioChannel_Impl* channel = _AudioChannel(0);
  return channel && channel->originFormat ? channel->originFormat->GetSampleFrequency() : 0;
}

bool RiffWaveAudioFile::_SetMediaPosition(const AudioPosition& position) {
  if (!m_part) return false;
  // The part makes the actual move and may refuse it, as the PCM part does for a target at the
  // end.
  return MoveAudioChannel(_AudioChannel(0), position, _OriginRate(),
                          [this](SampleCounter target) { return m_part->SetAudioPosition(target); });
}

bool RiffWaveAudioFile::_SetMediaPositionInternal(double seconds) {
  if (!m_part) return false;
  return MoveAudioChannel(_AudioChannel(0), seconds, _OriginRate(),
                          [this](SampleCounter target) { return m_part->SetAudioPosition(target); });
}

double RiffWaveAudioFile::_GetPrerollValue(double) { return m_part ? m_part->GetPrerollValue() : 0; }

double RiffWaveAudioFile::_AlignMediaPosition(double seconds) {
  return m_part ? AlignSecondsToRate(seconds, _OriginRate()) : seconds;
}

AudioPosition RiffWaveAudioFile::_AlignMediaPosition(const AudioPosition& position) {
  return AlignAudioToRate(position, _OriginRate());
}

VideoPosition RiffWaveAudioFile::_AlignMediaPosition(const VideoPosition& position) {
  // The header's rate is the one the part registered the stream with.
  return m_part ? AlignVideoToRate(position, m_info.GetSampleRate()) : position;
}

}  // namespace media
