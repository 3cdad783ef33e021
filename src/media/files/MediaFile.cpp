/*
 * Runs a media file from open to end of stream for the readers derived from it. _OpenMediaFile
 * lets the reader register its streams, _SetupStreaming gives a chosen stream a processing chain
 * in the user's format, and GetMediaData then pulls the chains' output through a queue keyed by
 * start time. A position change moves the reader first, then drops the queue, resets the chains
 * and starts their preroll. Raw reads share the same file and keep their own record of the
 * position, which can run ahead of the file's own pointer.
 */
#include "media/files/MediaFile.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <tuple>
#include <type_traits>

#include "base/fsapi.h"
#include "base/hrt.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "media/files/MediaFileChannels.h"

namespace media {

namespace {

// Written to the log in place of the seconds when the requested position is invalid.
constexpr double kInvalidLoggedPosition = -99999.0;
// The largest size that still fits the signed counter; a bigger one would turn negative in the
// cast in SuggestAudioBufferSampleSize.
constexpr std::uint64_t kMaxBlock = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

std::wstring Seconds(double seconds) {
  wchar_t text[64];
  std::swprintf(text, sizeof text / sizeof text[0], L"%f", seconds);
  return text;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

template <class FormatPtr>
std::wstring Describe(const FormatPtr& format) {
  return format ? format->GetCodecDecriptionString() : std::wstring();
}

template <class Channels>
auto* ChannelAt(const Channels& channels, unsigned long index) {
  return index < channels.size() ? channels[index].get() : nullptr;
}

// A field of channel `index`; the field's empty value when there is no such channel.
template <class Channels, class Field>
auto FieldAt(const Channels& channels, unsigned long index, Field field) {
  using Value = std::remove_cvref_t<decltype(channels[0].get()->*field)>;
  // Value() makes both branches one type, so the caller receives a copy and never a reference into
  // the channel. The channels[0] in the decltype is not evaluated, so an empty list does no harm.
  return index < channels.size() ? Value(channels[index].get()->*field) : Value();
}

}  // namespace

// The log is initialised first because both enabled flags are read from it. The file is not
// touched here: virtual calls made in this constructor would not reach the reader's hooks, so the
// open is a separate step, _OpenMediaFile.
MediaFile::MediaFile(fs::IFile* file, const std::wstring& name, std::uint64_t size)
    : m_log(Environment()->DebugLog()),
      m_logEnabled(m_log && m_log->IsLogEnabled(L"MediaFile")),
      m_statEnabled(m_log && m_log->IsLogEnabled(L"MediaFile-Stat")),
      m_readStat(L"Statistic (microsec) MediaFile::GetMediaData(): " + name),
      m_file(file),
      m_path(name),
      m_byteSize(size),
      m_ptsChecker(std::wstring(L"MediaFile"), name) {
  // The factor turns clock ticks into microseconds: at 10,000,000 ticks a second it is 0.1, so 250
  // ticks are logged as 25.
  if (m_statEnabled) m_readStat.Init(1, 1000000.0 / static_cast<double>(hrt::GetClockFreq()));
  if (m_logEnabled) _Log(L"MediaFile: constructed: " + Quoted(name), 1);
}

// The file goes before the channels, and m_file is null by the time they are cleared, so nothing
// run by ClearAll can count on reading from it.
MediaFile::~MediaFile() {
  if (m_ownsFile) fs::Destroy(m_file);
  m_file = nullptr;
  m_byteSize = 0;
  m_lastWrite = 0;
  _ClearAudioChannels();
  _ClearVideoChannels();
  m_queue.clear();
  m_metadata.reset();
  if (m_statEnabled) m_readStat.Log();
  if (m_logEnabled) _Log(L"MediaFile: destructed: " + Quoted(m_path), 1);
}

// Tests only that there is a log. Callers test m_logEnabled themselves before they build the text,
// which spares the string work when logging is off. That flag is read once in the constructor, so
// a later change of the log's settings does not reach this object.
void MediaFile::_Log(std::wstring text, int level) {
  if (m_log) m_log->LogRecord(std::move(text), level);
}

fs::IFile* MediaFile::_GiveBackFile() {
  // The probe gets the file with its pointer where this object's reads left it.
  if (m_file != nullptr) _SyncFilePointer();
  // Dropping the pointer and the ownership together keeps the destructor from deleting a file that
  // now belongs to the caller. Afterwards IsFileOpened is false and seeks fail.
  fs::IFile* file = m_file;
  m_file = nullptr;
  m_filePosition = kUnknownFilePosition;
  m_filePointerBehind = false;
  m_ownsFile = false;
  return file;
}

// ---- open ------------------------------------------------------------------------------------

void MediaFile::_OpenMediaFile() {
  // m_opened stays false until the last step, so a return or an exception on the way leaves
  // IsOpened false.
  m_opened = false;
  m_byteSize = 0;
  m_lastWrite = 0;
  _ClearAudioChannels();
  _ClearVideoChannels();
  m_queue.clear();
  m_endMarkGiven = false;
  m_metadata = CreateMediaMetadataObject();
  m_filePosition = kUnknownFilePosition;
  m_filePointerBehind = false;
  // The file may arrive with its pointer anywhere. Rewinding it makes position 0 a known fact, so
  // the first raw read need not ask the file where it stands.
  if (m_file == nullptr || !m_file->SetPointer(0, fs::SeekBegin)) return;
  m_filePosition = 0;
  m_lastWrite = m_file->GetLastWriteTime64().value;
  std::uint64_t size = 0;
  // A file of zero bytes counts as a failed open, before the reader's hooks are called.
  if (!m_file->GetSize(size) || size == 0) return;
  m_byteSize = size;
  // The reader may have registered some streams before it failed, so these are dropped along with
  // the size, time and metadata.
  if (!_SetupStreams()) {
    _ClearChannelsQueueMeta();
    return;
  }
  _SetupMetadata();
  _FinalSetupAtOpenFile();
  if (m_logEnabled) {
    for (std::uint64_t i = 0; i < m_video.size(); ++i)
      _LogFormat(false, i, L"origin", Describe(m_video[i]->originFormat));
    for (std::uint64_t i = 0; i < m_audio.size(); ++i)
      _LogFormat(true, i, L"origin", Describe(m_audio[i]->originFormat));
    _Log(L"MediaFile: Opened OK", 1);
  }
  m_opened = true;
  m_ownsFile = true;
}

void MediaFile::_ClearChannelsQueueMeta() {
  m_byteSize = 0;
  m_lastWrite = 0;
  _ClearAudioChannels();
  _ClearVideoChannels();
  m_queue.clear();
  m_metadata.reset();
}

void MediaFile::_ClearAudioChannels() {
  // The chains hold their channel: clearing breaks the cycle before the reference goes.
  for (auto& channel : m_audio) channel->ClearAll();
  m_audio.clear();
}

void MediaFile::_ClearVideoChannels() {
  for (auto& channel : m_video) channel->ClearAll();
  m_video.clear();
}

std::shared_ptr<_MediaFile_AudioChannel_Impl> MediaFile::_CreateAudioChannelInfo(std::uint64_t index) {
  return std::make_shared<_MediaFile_AudioChannel_Impl>(this, index);
}

std::shared_ptr<_MediaFile_VideoChannel_Impl> MediaFile::_CreateVideoChannelInfo(std::uint64_t index) {
  return std::make_shared<_MediaFile_VideoChannel_Impl>(this, index);
}

// Registers the channel and returns its slot. The format must not be null, as it is dereferenced
// here; the two callers check that. The source format starts out equal to the origin format, and
// the duration starts at the start position until something sets a real one.
template <class Channel, class FormatPtr>
std::uint64_t MediaFile::_AddStream(std::vector<std::shared_ptr<Channel>>& channels, std::shared_ptr<Channel> channel,
                                    const FormatPtr& format) {
  // The create hooks are virtual and may return null; then nothing is registered.
  if (!channel) return kNoStream;
  channels.push_back(channel);
  channel->ClearOrigin();
  channel->ClearStreaming();
  channel->originFormat = format;
  channel->sourceFormat = format;
  channel->originPosition = Channel::StartOf(*format);
  channel->originDuration = channel->originPosition;
  return channels.size() - 1;
}

// The current size is passed as the index because it is the slot the new channel is about to take.
std::uint64_t MediaFile::_AddAudioStream(std::shared_ptr<const AudioFormat> format) {
  return format ? _AddStream(m_audio, _CreateAudioChannelInfo(m_audio.size()), format) : kNoStream;
}

std::uint64_t MediaFile::_AddVideoStream(std::shared_ptr<const VideoFormat> format) {
  return format ? _AddStream(m_video, _CreateVideoChannelInfo(m_video.size()), format) : kNoStream;
}

// The pointer does not own the channel and must not be kept past a call that clears the channels.
// An index out of range gives null.
_MediaFile_AudioChannel_Impl* MediaFile::_AudioChannel(std::uint64_t index) const {
  return index < m_audio.size() ? m_audio[index].get() : nullptr;
}

_MediaFile_VideoChannel_Impl* MediaFile::_VideoChannel(std::uint64_t index) const {
  return index < m_video.size() ? m_video[index].get() : nullptr;
}

// For "clip.wav" and "WAV" the extension starts at 5 and the full stop is looked for at 4. The
// size test guarantees at least one character before the extension, so start - 1 cannot wrap. Only
// the path is raised to upper case, so an ext with small letters a to z never matches.
bool MediaFile::IsFileExtEqual(const wchar_t* ext, const std::wstring& path) {
  if (ext == nullptr) return false;
  const std::wstring_view wanted(ext);
  if (wanted.empty() || wanted.size() >= path.size()) return false;
  const std::size_t start = path.size() - wanted.size();
  if (path[start - 1] != L'.') return false;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    wchar_t c = path[start + i];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (c != wanted[i]) return false;
  }
  return true;
}

// ---- streams ---------------------------------------------------------------------------------

std::uint64_t MediaFile::GetNumberOfStreams(MediaType type) const {
  if (type == MediaType::Audio) return m_audio.size();
  if (type == MediaType::Video) return m_video.size();
  return 0;
}

std::shared_ptr<const AudioFormat> MediaFile::GetOriginAudioFormat(unsigned long index) const {
  return FieldAt(m_audio, index, &_MediaFile_AudioChannel_Impl::originFormat);
}

std::shared_ptr<const VideoFormat> MediaFile::GetOriginVideoFormat(unsigned long index) const {
  return FieldAt(m_video, index, &_MediaFile_VideoChannel_Impl::originFormat);
}

std::shared_ptr<const AudioFormat> MediaFile::GetStreamAudioFormat(unsigned long index) const {
  return FieldAt(m_audio, index, &_MediaFile_AudioChannel_Impl::streamFormat);
}

std::shared_ptr<const VideoFormat> MediaFile::GetStreamVideoFormat(unsigned long index) const {
  return FieldAt(m_video, index, &_MediaFile_VideoChannel_Impl::streamFormat);
}

AudioPosition MediaFile::GetOriginAudioDuration(unsigned long index) const {
  return FieldAt(m_audio, index, &_MediaFile_AudioChannel_Impl::originDuration);
}

VideoPosition MediaFile::GetOriginVideoDuration(unsigned long index) const {
  return FieldAt(m_video, index, &_MediaFile_VideoChannel_Impl::originDuration);
}

AudioPosition MediaFile::GetStreamAudioDuration(unsigned long index) const {
  return FieldAt(m_audio, index, &_MediaFile_AudioChannel_Impl::streamDuration);
}

VideoPosition MediaFile::GetStreamVideoDuration(unsigned long index) const {
  return FieldAt(m_video, index, &_MediaFile_VideoChannel_Impl::streamDuration);
}

AudioPosition MediaFile::GetStreamAudioPosition(unsigned long index) const {
  return FieldAt(m_audio, index, &_MediaFile_AudioChannel_Impl::streamPosition);
}

VideoPosition MediaFile::GetStreamVideoPosition(unsigned long index) const {
  return FieldAt(m_video, index, &_MediaFile_VideoChannel_Impl::streamPosition);
}

// The longest valid origin duration over all streams: audio of 10.0 s and video of 10.4 s give
// 10.4. The found flag lets the first valid value replace the negative placeholder whatever its
// size; with no valid duration the placeholder is returned.
double MediaFile::GetMediaDuration() const {
  double duration = kUnknownDuration;
  bool found = false;
  for (const auto& channel : m_audio) {
    if (!channel->originDuration.IsValid()) continue;
    const double seconds = channel->originDuration.GetSeconds();
    if (!found || seconds > duration) duration = seconds;
    found = true;
  }
  for (const auto& channel : m_video) {
    if (!channel->originDuration.IsValid()) continue;
    const double seconds = channel->originDuration.GetSeconds();
    if (!found || seconds > duration) duration = seconds;
    found = true;
  }
  return duration;
}

// The type asked for is ignored: the answer is the codec of the stream format already set up under
// this id, or Undefined when there is none.
AudioCodecType MediaFile::SuggestAudioFormat(AudioCodecType, MediaStreamID id) {
  if (id.IsCleared()) return AudioCodecType::Undefined;
  for (const auto& channel : m_audio) {
    if (channel->streamFormat && channel->GetStreamId().GetStreamId() == id.GetStreamId())
      return channel->streamFormat->GetCodecType();
  }
  return AudioCodecType::Undefined;
}

VideoCodecType MediaFile::SuggestVideoFormat(VideoCodecType, MediaStreamID id) {
  if (id.IsCleared()) return VideoCodecType::Undefined;
  for (const auto& channel : m_video) {
    if (channel->streamFormat && channel->GetStreamId().GetStreamId() == id.GetStreamId())
      return channel->streamFormat->GetCodecType();
  }
  return VideoCodecType::Undefined;
}

// Asks the stream's chain, or the channel itself while there is no chain. An answer of 0 or less
// is replaced by the default size, and a default of 0 by 4096. The result is also stored in the
// channel; an unknown id gives 0 and stores nothing.
SampleCounter MediaFile::SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) {
  if (id.IsCleared()) return 0;
  for (const auto& channel : m_audio) {
    if (channel->GetStreamId().IsCleared() || channel->GetStreamId().GetStreamId() != id.GetStreamId()) continue;
    SampleCounter size = channel->GetProcChain() ? channel->GetProcChain()->SuggestAudioBufferSampleSize(count, id)
                                                 : channel->SuggestAudioBufferSampleSize(count, id);
    if (size.count <= 0)
      size = static_cast<std::int64_t>(
          std::min<std::uint64_t>(m_defaultBufferSize != 0 ? m_defaultBufferSize : kDefaultBufferSize, kMaxBlock));
    channel->SetSuggestedBufferSize(size);
    return size;
  }
  return 0;
}

// The order matters: the reader's hook runs first because the chain is built from the source
// format it leaves behind, and the start hook runs last, when the chain and the positions are in
// place.
template <bool kAudio, class Channels, class FormatPtr>
bool MediaFile::_SetupStreaming(Channels& channels, unsigned long index, const FormatPtr& format,
                                const std::wstring& streamId) {
  const wchar_t* kind = kAudio ? L"audio" : L"video";
  auto* channel = ChannelAt(channels, index);
  bool usable = false;
  if constexpr (kAudio) usable = format && format->IsPcmAudioFormat();
  else usable = format && format->IsRasterVideoFormat();
  // A refusal here changes nothing, so an earlier setup of the same stream stays in force. A
  // failure further down clears the stream's setup instead.
  if (channel == nullptr || !usable || !channel->originFormat) {
    if (m_logEnabled) _LogSetup(kind, index, false, streamId);
    return false;
  }
  using Channel = std::remove_pointer_t<decltype(channel)>;
  channel->SetStreamId(streamId);
  channel->streamFormat = format->Clone();
  if (m_logEnabled) _LogFormat(kAudio, index, L"streaming", channel->streamFormat->GetCodecDecriptionString());
  bool ok = (kAudio ? _SetupAudioStreamingReader(index) : _SetupVideoStreamingReader(index)) && channel->sourceFormat;
  if (ok) {
    if (m_logEnabled) _LogFormat(kAudio, index, L"source", channel->sourceFormat->GetCodecDecriptionString());
    ok = channel->SetupProcChain(channels[index]);
  }
  if (ok) {
    channel->streamPosition = Channel::StartOf(*channel->streamFormat);
    channel->streamDuration = channel->streamPosition;
    channel->streamDuration.Set(channel->originDuration);
    channel->originPosition = Channel::StartOf(*channel->originFormat);
    // An invalid end tells _CheckMediaQueuePosition that this stream has delivered nothing yet, so
    // the queue waits for it.
    channel->decodedEnd.SetInvalid();
    ok = kAudio ? _SetupAudioStreamingStart(index) : _SetupVideoStreamingStart(index);
  }
  if (!ok) channel->ClearStreaming();
  // A new chain may deliver data after the end was already announced, so the mark must be able to
  // go out again.
  m_endMarkGiven = false;
  if (m_logEnabled) _LogSetup(kind, index, ok, streamId);
  return ok;
}

bool MediaFile::SetupAudioStreaming(unsigned long index, std::shared_ptr<AudioFormat const> format,
                                    const std::wstring& streamId) {
  return _SetupStreaming<true>(m_audio, index, format, streamId);
}

bool MediaFile::SetupVideoStreaming(unsigned long index, std::shared_ptr<VideoFormat const> format,
                                    const std::wstring& streamId) {
  return _SetupStreaming<false>(m_video, index, format, streamId);
}

// ---- handing out data ------------------------------------------------------------------------

MediaBuffer MediaFile::GetMediaData() {
  // One call hands out at most one buffer: the queue is filled as far as needed, then its earliest
  // entry is taken. An empty result without the end mark means that no chain had output this time,
  // not that the file is over.
  if (m_statEnabled) m_readStat.Begin(static_cast<long>(hrt::GetClock()));
  _GetMediaData();
  MediaBuffer result;
  if (!m_queue.empty()) {
    auto first = m_queue.begin();
    // The index and the buffer are taken out before the erase, which destroys the element that
    // holds them.
    const std::uint64_t index = first->second.channel;
    result = std::move(first->second.buffer);
    m_queue.erase(first);
    if (result.audio && index < m_audio.size()) {
      // The position reported is the end of the buffer handed out, not its start. Entries are
      // ordered by start, so it can step back between streams: video from 0 to 0.04 s followed by
      // audio from 0.02 to 0.03 s moves it from 0.04 to 0.03.
      m_audio[index]->streamPosition = result.audio->GetEndingAudioPosition();
      m_streamingPosition = m_audio[index]->streamPosition.GetSeconds();
    } else if (result.video && index < m_video.size()) {
      m_video[index]->streamPosition = result.video->GetEndingVideoPosition();
      m_streamingPosition = m_video[index]->streamPosition.GetSeconds();
    }
  } else if (!m_endMarkGiven && _AllChainsEnded()) {
    // Every chain has handed out its tail: the consumer learns that the file has ended.
    m_endMarkGiven = true;
    MediaStreamID stream;
    // Only with a single stream does the mark carry a stream id; with several it stands for the
    // file as a whole.
    if (m_audio.size() + m_video.size() == 1)
      stream = m_audio.empty() ? m_video.front()->GetStreamId() : m_audio.front()->GetStreamId();
    result = MediaBuffer::EndOfStream(stream);
  }
  // The check only logs; its result does not hold the buffer back. An empty result is remembered
  // too, so the buffer after it is not compared with anything.
  if (!m_lastBuffer.IsEmpty() && !result.IsEmpty()) m_ptsChecker.CheckThatPts1LessThanPts2(m_lastBuffer, result);
  m_lastBuffer = result;
  if (m_logEnabled) {
    const wchar_t* kind = result.video && !result.IsEmpty()   ? L"video"
                          : result.audio && !result.IsEmpty() ? L"audio"
                                                              : L"empty";
    _Log(std::wstring(L"MediaFile: GetMediaData returns ") + kind + L" pos = " + Seconds(m_streamingPosition) + L" : " +
             Quoted(m_path),
         4);
  }
  if (m_statEnabled) m_readStat.End(static_cast<long>(hrt::GetClock()));
  return result;
}

// At least one chain must exist, so a file with no stream set up never reports its end.
bool MediaFile::_AllChainsEnded() const {
  bool any = false;
  for (const auto& channel : m_audio) {
    if (!channel->GetProcChain()) continue;
    if (!channel->IsChainEnded()) return false;
    any = true;
  }
  for (const auto& channel : m_video) {
    if (!channel->GetProcChain()) continue;
    if (!channel->IsChainEnded()) return false;
    any = true;
  }
  return any;
}

void MediaFile::_GetMediaData() {
  // The limit of 10 cycles keeps a call from spinning when chains take input without giving
  // output. When it is reached, the front of the queue goes out even if another stream is still
  // behind.
  for (int cycle = 0; cycle < kMaxFillCycles && _CheckMediaQueuePosition(); ++cycle) _TryFillMediaQueue();
}

// True means that more data is needed. The front entry may leave once every running chain has
// decoded at least up to its start. With video at 40000 microseconds in front and audio decoded to
// 21333, audio could still yield an earlier block, so the answer is true; at 42666 it is false.
bool MediaFile::_CheckMediaQueuePosition() const {
  if (m_queue.empty()) return true;
  const std::int64_t firstKey = m_queue.begin()->first;
  // A chain that has ended gives nothing more, so it is not waited for.
  for (const auto& channel : m_audio) {
    if (!channel->GetProcChain() || channel->IsChainEnded()) continue;
    if (!channel->decodedEnd.IsValid() || channel->decodedEnd.GetMicrosecs() < firstKey) return true;
  }
  for (const auto& channel : m_video) {
    if (!channel->GetProcChain() || channel->IsChainEnded()) continue;
    if (!channel->decodedEnd.IsValid() || channel->decodedEnd.GetMicrosecs() < firstKey) return true;
  }
  return false;
}

void MediaFile::_TryFillMediaQueue() {
  // The first pass asks each video chain for one buffer, the second empties all chains. By the
  // contract of the read hooks, a reader gives no new block while the queue holds anything, so the
  // second pass mainly collects what the chains still have.
  m_firstPass = true;
  _TryGetVideoChannels(false);
  // The flag is read again after the video pass: if it was cleared meanwhile, the audio chains are
  // emptied here instead of asked once.
  _TryGetAudioChannels(!m_firstPass);
  m_firstPass = false;
  _TryGetVideoChannels(true);
  _TryGetAudioChannels(true);
  m_firstPass = false;
}

void MediaFile::_Enqueue(std::uint64_t channel, MediaBuffer&& buffer) {
  // The key must be read before the buffer is moved into the queue below. It is the start time, so
  // 0.5 s becomes 500000.
  const std::int64_t key = buffer.GetPosMicroseconds();
  // A multimap inserts equal keys after the ones it holds, so they keep their order. The element
  // is made in its node: no counted temporary.
  const auto at = m_queue.emplace(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
  at->second.channel = channel;
  at->second.buffer = std::move(buffer);
}

template <class Channels>
void MediaFile::_TryGetChannels(Channels& channels, bool drain) {
  for (std::uint64_t i = 0; i < channels.size(); ++i) {
    // Without drain the loop body runs once per channel. With drain it repeats until the chain
    // returns an empty buffer, so a chain must do that at some point.
    do {
      MediaBuffer buffer = channels[i]->ExecDecodingProc();
      if (buffer.IsEmpty()) break;
      _Enqueue(i, std::move(buffer));
    } while (drain);
  }
}

// Most files have no video: the calls stay in line for them.
void MediaFile::_TryGetVideoChannels(bool drain) {
  if (!m_video.empty()) _TryGetChannels(m_video, drain);
}

void MediaFile::_TryGetAudioChannels(bool drain) {
  if (!m_audio.empty()) _TryGetChannels(m_audio, drain);
}

// ---- positioning -----------------------------------------------------------------------------

void MediaFile::_ResetCodecsAllChannels() {
  for (auto& channel : m_video) channel->ResetProcChain();
  for (auto& channel : m_audio) channel->ResetProcChain();
}

void MediaFile::_AfterPositioning() {
  // Queued buffers and the chains' contents belong to the old place. This runs only after the
  // reader has moved, so a failed positioning leaves delivery as it was.
  m_queue.clear();
  m_endMarkGiven = false;
  _ResetCodecsAllChannels();
}

// The overloads hand on the position in the type the caller used, which avoids a detour through
// seconds for exact counters.
void MediaFile::_ResetPrerollAllChannels(double seconds) {
  for (auto& channel : m_video) channel->StartPreroll(seconds);
  for (auto& channel : m_audio) channel->StartPreroll(seconds);
}

void MediaFile::_ResetPrerollAllChannels(const AudioPosition& position) {
  for (auto& channel : m_video) channel->StartPreroll(position);
  for (auto& channel : m_audio) channel->StartPreroll(position);
}

void MediaFile::_ResetPrerollAllChannels(const VideoPosition& position) {
  for (auto& channel : m_video) channel->StartPreroll(position);
  for (auto& channel : m_audio) channel->StartPreroll(position);
}

bool MediaFile::SetMediaPosition(double seconds) {
  // The reader goes to an earlier point than the one asked for, while the chains are told the
  // aligned one. With an aligned position of 10.0 and a preroll of 0.5, reading starts at 9.5 and
  // StartPreroll gets 10.0. At 0.3 the target is held at 0 instead of going negative.
  const double aligned = _AlignMediaPosition(seconds);
  const double preroll = _GetPrerollValue(aligned);
  const double target = aligned > preroll ? aligned - preroll : 0.0;
  const bool ok = _SetMediaPosition(target);
  if (ok) {
    _AfterPositioning();
    _ResetPrerollAllChannels(aligned);
  }
  if (m_logEnabled) _LogSetPosition(L"time", seconds, ok);
  return ok;
}

template <class Position>
bool MediaFile::_SetPosition(const Position& position, const wchar_t* kind) {
  bool ok = false;
  // An invalid position is refused before any hook is called, and only the log sees it.
  if (position.IsValid()) {
    const Position aligned = _AlignMediaPosition(position);
    const double s = aligned.GetSeconds();
    const double preroll = _GetPrerollValue(s);
    // Copying the aligned position and changing only its place keeps the target in the caller's
    // own kind of position. The counter stays 0 when the preroll reaches back past the start, as
    // with 2.0 s and a preroll of 2.5 s.
    Position target = aligned;
    target.SetCounter(0);
    if (s > preroll) target.SetSeconds(s - preroll);
    ok = _SetMediaPosition(target);
    if (ok) {
      _AfterPositioning();
      _ResetPrerollAllChannels(aligned);
    }
  }
  if (m_logEnabled) _LogSetPosition(kind, position.IsValid() ? position.GetSeconds() : kInvalidLoggedPosition, ok);
  return ok;
}

bool MediaFile::SetMediaPosition(const AudioPosition& position) { return _SetPosition(position, L"audiopos"); }

bool MediaFile::SetMediaPosition(const VideoPosition& position) { return _SetPosition(position, L"videopos"); }

// ---- raw access ------------------------------------------------------------------------------

bool MediaFile::_SyncFilePointer() {
  // Two raw reads of 100 bytes from 0 leave m_filePosition at 200 and the file's own pointer at 0.
  // Without this step a move by 8 from the current position would land on 8 instead of 208. If the
  // move fails, the flag stays set and a later call tries again.
  if (!m_filePointerBehind) return true;
  if (!m_file->SetPointer(static_cast<std::int64_t>(m_filePosition), fs::SeekBegin)) return false;
  m_filePointerBehind = false;
  return true;
}

bool MediaFile::SetFilePointer(std::uint64_t position, int origin, std::uint64_t& newPosition) {
  if (m_file == nullptr || origin < 0) return false;
  // A parser that seeks to where its last read ended needs no call to the file. The file's own
  // pointer may stay behind, and the flag keeps saying so.
  if (origin == static_cast<int>(fs::SeekBegin) && position == m_filePosition) {
    newPosition = position;
    return true;
  }
  // Moves relative to the current position start from the one this object knows.
  if (origin != static_cast<int>(fs::SeekBegin) && !_SyncFilePointer()) return false;
  // The cast lets an unsigned argument carry a backward move: 2^64 - 4 becomes -4.
  const bool ok =
      m_file->SetPointer(static_cast<std::int64_t>(position), static_cast<std::uint32_t>(origin), newPosition);
  // After a failed move the place is no longer taken as known, so the next read asks the file for
  // it.
  m_filePosition = ok ? newPosition : kUnknownFilePosition;
  m_filePointerBehind = false;
  return ok;
}

std::uint64_t MediaFile::GetFilePointer() const {
  if (m_file == nullptr) return kUnknownFilePosition;
  // The known position comes first because the file's own pointer may be behind it. A position
  // asked from the file is not stored, as this method is const.
  if (m_filePosition != kUnknownFilePosition) return m_filePosition;
  std::uint64_t position = 0;
  if (!m_file->GetPointer(position)) return kUnknownFilePosition;
  return position;
}

bool MediaFile::ReadRawFileBytes(void* buffer, std::uint32_t count, std::uint32_t& read) {
  read = 0;
  // Tested before the file and the buffer, so an empty read succeeds even with no file open.
  if (count == 0) return true;
  if (m_file == nullptr || buffer == nullptr) return false;
  std::uint64_t position = m_filePosition;
  if (position == kUnknownFilePosition) {
    if (!m_file->GetPointer(position)) return false;
    m_filePosition = position;
    m_filePointerBehind = false;
  }
  // A positional read: the file's own pointer stays behind (it is moved only when a seek
  // relative to it comes, or the file goes back to its probe), and a failed read moves nothing.
  std::uint32_t got = 0;
  if (!m_file->ReadAt(position, buffer, count, got, true)) return false;
  read = got;
  // The position advances by what was read, not by what was asked: 4096 bytes requested at 1000
  // with 24 left give 24 and a position of 1024.
  m_filePosition = position + got;
  // Once behind, the pointer stays behind until a seek or a sync, so a later read of 0 bytes must
  // not clear the flag.
  m_filePointerBehind = m_filePointerBehind || got != 0;
  return true;
}

// ---- log records -----------------------------------------------------------------------------

void MediaFile::_LogFormat(bool audio, std::uint64_t index, const wchar_t* role, const std::wstring& description) {
  // Gives, for example, "MediaFile: Audio[0]: source format: " followed by the codec's
  // description.
  _Log(std::wstring(audio ? L"MediaFile: Audio[" : L"MediaFile: Video[") + std::to_wstring(index) + L"]: " + role +
           L" format: " + (description.empty() ? std::wstring(L"<null>") : description),
       2);
}

void MediaFile::_LogSetup(const wchar_t* kind, std::uint64_t index, bool ok, const std::wstring& id) {
  _Log(std::wstring(L"MediaFile: setup ") + kind + L"#" + std::to_wstring(index) + L" streaming " +
           (ok ? L"OK" : L"Failure") + L"; id=" + Quoted(id) + L": " + Quoted(m_path),
       2);
}

void MediaFile::_LogSetPosition(const wchar_t* kind, double seconds, bool ok) {
  // Callers pass the position as requested, before alignment and preroll, so the number can differ
  // from where reading resumes.
  _Log(std::wstring(L"MediaFile: Set position by ") + kind + L" to " + Seconds(seconds) + L" seconds " +
           (ok ? L"OK" : L"Failed") + L" : " + Quoted(m_path),
       2);
}

}  // namespace media
