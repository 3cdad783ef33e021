// The graph side of every decoder and encoder; the codecs only fill in the hooks.
#include "media/codecs/AudioStreamCodecs.h"

namespace media {

namespace {

// Empty decoder calls in a row that end the drain after a stream's end mark.
constexpr unsigned kDrainCalls = 8;

// Precision that counts when choosing an encoder input type: a float's mantissa is 8 bits short.
std::int64_t EffectiveBits(AudioCodecType type) {
  const PcmFormatInfo& pcm = GetPcmFormatInfo(type);
  // A 32-bit float counts as 24 bits, so it ties with a 24-bit integer, beats a 16-bit one and
  // loses to a 32-bit one.
  return static_cast<std::int64_t>(pcm.bitsPerSample) - (pcm.isFloat ? 8 : 0);
}

bool IsEndOf(const MediaBuffer& buffer, const MediaStreamID& stream) {
  // A mark whose own stream id is cleared ends nothing here; while no stream is chosen yet, a mark
  // naming any stream counts.
  return buffer.IsEndOfStream() && !buffer.stream.IsCleared() && (stream.IsCleared() || stream == buffer.stream);
}

// A cleared stream adopts the first id it is shown; a cleared id is nobody's.
bool AdoptOrMatch(MediaStreamID& mine, const MediaStreamID& id) {
  if (id.IsCleared()) return false;
  if (mine.IsCleared()) {
    mine = id.Clone();
    return true;
  }
  return mine == id;
}

}  // namespace

// ---- decoder -------------------------------------------------------------------------------

AudioCodecType AudioDecoderBase::SuggestAudioFormat(AudioCodecType type, MediaStreamID id) {
  // Undefined is a pure query: it compares ids without adopting one, so asking does not bind the
  // decoder to a stream.
  if (type == AudioCodecType::Undefined)
    return !m_stream.IsCleared() && m_stream == id ? m_outputType : AudioCodecType::Undefined;
  // Once the first buffer has fixed the decode format the type can no longer change until
  // ClearProcessingState or Reset. _IsMyStream stands last because it may adopt the id, which a
  // non-PCM type must not cause.
  if (!IsPcmAudioType(type) || m_decodeFormat || !_IsMyStream(id)) return AudioCodecType::Undefined;
  const PcmFormatInfo& wanted = GetPcmFormatInfo(type);
  // Most-significant-byte-first samples cannot be converted into; refused rather than left unwritten.
  if (wanted.isMsbFirst) return AudioCodecType::Undefined;
  AudioCodecType candidate = AudioCodecType::Undefined;
  for (const AudioCodecType* p = _GetSupportedSampleFormatList(); *p != AudioCodecType::Undefined; ++p) {
    if (*p == type) {
      candidate = type;
      break;
    }
    // The first entry is the fallback even if it fits badly; a later one replaces it only when it
    // has the same layout and is wide enough. For a wanted 24-bit integer and the list 32-bit
    // float, 16-bit integer, the float stays and _Deliver converts.
    if (candidate == AudioCodecType::Undefined) {
      candidate = *p;
      continue;
    }
    const PcmFormatInfo& entry = GetPcmFormatInfo(*p);
    if (entry.isPlanar != wanted.isPlanar || entry.isMsbFirst != wanted.isMsbFirst) continue;
    // A float entry must be 8 bits wider than the wanted type: 24 + 8 <= 32 passes, a 32-bit
    // integer needs 40 and fails. An integer entry never stands in for a wanted float.
    const bool wideEnough = entry.isFloat ? wanted.bitsPerSample + 8 <= entry.bitsPerSample
                                          : !wanted.isFloat && wanted.bitsPerSample <= entry.bitsPerSample;
    if (wideEnough) candidate = *p;
  }
  if (candidate == AudioCodecType::Undefined) return AudioCodecType::Undefined;
  // The codec writes m_decodeType and the graph receives m_outputType; they change together, and a
  // refusal above leaves the earlier pair in force.
  m_decodeType = candidate;
  m_outputType = type;
  return type;
}

SampleCounter AudioDecoderBase::SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) {
  if (id.IsCleared()) return m_bufferSamples;
  if (_IsMyStream(id) && count.count > 0) m_bufferSamples = count;
  return m_bufferSamples;
}

void AudioDecoderBase::ConnectMediaSource(std::shared_ptr<IMediaSource> source) {
  // Reconnecting the same source keeps the partly filled buffer and the codec state; only a
  // different source discards them.
  if (source == m_source) return;
  m_source = std::move(source);
  ClearProcessingState();
}

void AudioDecoderBase::SelectStreamToProcess(MediaStreamID id, MediaType type) {
  // A cleared id undoes the choice, and the next audio stream shown is adopted.
  if (type == MediaType::Audio) m_stream = id.Clone();
}

void AudioDecoderBase::Reset() {
  m_source.reset();
  m_decodeType = m_outputType = AudioCodecType::PCM32Float;
  m_decodeFormat.reset();
  m_outputFormat.reset();
  m_pending.reset();
  m_filled = m_position = SampleCounter(0);
  m_stream.ClearStreamId();
  m_bufferSamples = SampleCounter(4608);
  m_mark = MediaBuffer();
  m_ending = MediaBuffer();
}

// Source, stream choice, negotiated types and buffer size survive. With m_decodeFormat gone, the
// next GetMediaData takes rate, channels and position from the first buffer it pulls.
void AudioDecoderBase::ClearProcessingState() {
  m_decodeFormat.reset();
  m_outputFormat.reset();
  m_pending.reset();
  m_filled = m_position = SampleCounter(0);
  m_mark = MediaBuffer();
  m_ending = MediaBuffer();
  _ResetDecoder();
}

bool AudioDecoderBase::_IsMyStream(const MediaStreamID& id) { return AdoptOrMatch(m_stream, id); }

bool AudioDecoderBase::_IsMyBuffer(const MediaBuffer& buffer) { return buffer.audio && _IsMyStream(buffer.stream); }

MediaBuffer AudioDecoderBase::_GetSourceMediaData() { return m_source ? m_source->GetMediaData() : MediaBuffer(); }

void AudioDecoderBase::_SetupOutputFormat(std::uint32_t rate, std::uint32_t channels) {
  m_decodeFormat = std::make_shared<AudioFormat>(m_decodeType, rate, channels);
  m_outputFormat.reset();
  // A null m_outputFormat tells _Deliver that no conversion is needed.
  if (m_outputType != m_decodeType) m_outputFormat = std::make_shared<AudioFormat>(m_outputType, rate, channels);
}

MediaBuffer AudioDecoderBase::GetMediaData() {
  if (m_mark.IsEndOfStream()) {
    MediaBuffer mark = std::move(m_mark);
    m_mark = MediaBuffer();
    return mark;
  }
  if (!m_source) return {};
  if (!m_decodeFormat) {
    MediaBuffer in = m_source->GetMediaData();
    // What is not this decoder's audio goes to the caller untouched, so other streams pass through
    // the processor.
    if (!in.audio || !_IsMyStream(in.stream)) return in;
    const AudioFormat* format = in.audio->GetAudioFormat();
    if (format == nullptr || format->GetNumberOfChannels() == 0 || format->GetSampleFrequency() == 0) return in;
    _SetupOutputFormat(format->GetSampleFrequency(), format->GetNumberOfChannels());
    // Only this first buffer's position is read; afterwards _Deliver counts on by the frames it
    // hands out. Its bytes go to the codec here because the loop below pulls new input.
    m_position = in.audio->GetAudioPositionCounter();
    _AddBytesToDecoder(*in.audio);
  }
  // The pending buffer and m_filled outlive a pull, so a return for a foreign buffer loses no
  // decoded frames and the next pull fills on from there.
  if (!m_pending) {
    m_pending = AudioBuffer::Allocate(m_decodeFormat, m_bufferSamples);
    if (!m_pending) return {};
    m_filled = SampleCounter(0);
    m_pending->SetAudioPositionCounter(m_position);
  }
  unsigned idle = 0;
  for (;;) {
    // The codec is asked before the source, so input is pulled only when what is queued cannot
    // fill the remaining room.
    const SampleCounter added = _AddSamplesToBuffer(*m_pending, m_filled, m_bufferSamples - m_filled, m_decodeType);
    m_filled += added;
    if (m_filled >= m_bufferSamples) return _Deliver();
    MediaBuffer in;
    if (m_ending.IsEndOfStream()) {
      // Draining before the end: a broken frame yields nothing once while good frames behind it
      // are still queued in the codec, so only a run of empty calls ends the stream.
      idle = added.count > 0 ? 0 : idle + 1;
      // Seven empty calls in a row go round again and the eighth ends the drain; any frames in
      // between restart the count.
      if (idle < kDrainCalls) continue;
      in = std::move(m_ending);
      m_ending = MediaBuffer();
    } else {
      in = m_source->GetMediaData();
      if (IsEndOf(in, m_stream)) {
        // The mark is parked in a member because a buffer may fill up during the drain; the next
        // pull then resumes draining instead of reading the source.
        m_ending = std::move(in);
        continue;
      }
    }
    if (IsEndOf(in, m_stream)) {
      // The stream's tail goes out shortened now and the mark at the next pull; whatever follows
      // starts as a new stream.
      MediaBuffer tail = m_filled.count > 0 ? _Deliver() : MediaBuffer();
      // The tail has to be taken before this call, which drops the pending buffer and the output
      // format, and m_mark set after it, since it clears that too.
      ClearProcessingState();
      if (!tail.audio) return in;
      m_mark = std::move(in);
      return tail;
    }
    if (!in.audio || in.stream.IsCleared() || !_IsMyStream(in.stream)) return in;
    _AddBytesToDecoder(*in.audio);
  }
}

MediaBuffer AudioDecoderBase::_Deliver() {
  AudioBufferPtr pending = std::move(m_pending);
  m_pending.reset();
  const SampleCounter frames = m_filled;
  m_filled = SampleCounter(0);
  // Cuts the buffer to the frames really filled: 1000 of 4608 at a stream's end go out as 1000.
  pending->SetPcmSampleSize(frames, false);
  // The next buffer starts where this one ends: position 4608 with 4608 frames gives 9216.
  m_position = pending->GetAudioPositionCounter() + frames;
  MediaBuffer result;
  result.stream = m_stream;
  if (!m_outputFormat) {
    result.audio = std::move(pending);
    return result;
  }
  AudioBufferPtr out = AudioBuffer::Allocate(m_outputFormat, frames);
  if (!out || out->CopyAudio(*pending, SampleCounter(0), SampleCounter(0), frames) != frames) return {};
  out->SetAudioPositionCounter(pending->GetAudioPositionCounter());
  result.audio = std::move(out);
  return result;
}

// ---- encoder -------------------------------------------------------------------------------

AudioCodecType AudioEncoderBase::SuggestAudioFormat(AudioCodecType type, MediaStreamID id) {
  // Unlike the decoder, this does not adopt the id; while no stream is chosen, a suggestion for
  // any id is accepted.
  if (!m_stream.IsCleared() && m_stream != id) return AudioCodecType::Undefined;
  if (type == AudioCodecType::Undefined) return m_suggestedType;
  if (!IsPcmAudioType(type) || GetPcmFormatInfo(type).isMsbFirst) return AudioCodecType::Undefined;
  // Read only by SetupAudioEncoder, so a suggestion made after the set-up has no effect until the
  // next one.
  m_suggestedType = type;
  return type;
}

bool AudioEncoderBase::SetupAudioEncoder(std::shared_ptr<AudioFormat const> format) {
  // Cleared first, so after a failed set-up GetMediaData returns empty buffers instead of using
  // the former format.
  m_encoderFormat.reset();
  m_inputType = AudioCodecType::Undefined;
  if (!format || !_SetupEncoder(*format)) return false;
  const bool any = m_suggestedType == AudioCodecType::Undefined;
  const std::int64_t s = any ? 0 : EffectiveBits(m_suggestedType);
  AudioCodecType choice = AudioCodecType::Undefined;
  for (const AudioCodecType* p = _GetSupportedSampleFormatList(); *p != AudioCodecType::Undefined; ++p) {
    if (!any && *p == m_suggestedType) {
      choice = *p;
      break;
    }
    if (choice == AudioCodecType::Undefined) {
      choice = *p;
      continue;
    }
    const std::int64_t have = EffectiveBits(choice), bits = EffectiveBits(*p);
    // Without a suggestion the most precise entry wins, the earlier one on a tie. With one, it is
    // the smallest that still reaches s, or else the largest: for s = 24 and entries of 16, 32 and
    // 24 bits the choice goes 16, 32, 24.
    if (any ? bits > have : (have >= s ? bits < have && bits >= s : bits > have)) choice = *p;
  }
  if (choice == AudioCodecType::Undefined) return false;
  m_encoderFormat = std::move(format);
  m_inputType = choice;
  return true;
}

void AudioEncoderBase::ConnectMediaSource(std::shared_ptr<IMediaSource> source) {
  if (source == m_source) return;
  m_source = std::move(source);
  ClearProcessingState();
}

void AudioEncoderBase::SelectStreamToProcess(MediaStreamID id, MediaType type) {
  if (type == MediaType::Audio) m_stream = id.Clone();
}

void AudioEncoderBase::Reset() {
  _CleanupEncoder();
  m_source.reset();
  m_suggestedType = m_inputType = AudioCodecType::Undefined;
  m_encoderFormat.reset();
  m_position = SampleCounter(0);
  m_stream.ClearStreamId();
  m_interim.reset();
  m_queue.clear();
  m_mark = MediaBuffer();
}

void AudioEncoderBase::ClearProcessingState() {
  // The set-up format and input type stay, so encoding can go on without another
  // SetupAudioEncoder, which Reset does require.
  _ResetEncoderState();
  m_position = SampleCounter(0);
  m_queue.clear();
  m_interim.reset();
  m_mark = MediaBuffer();
}

bool AudioEncoderBase::_IsMyStream(const MediaStreamID& id) { return AdoptOrMatch(m_stream, id); }

bool AudioEncoderBase::_IsMyBuffer(const MediaBuffer& buffer) {
  return buffer.audio && buffer.audio->IsPcmAudioBuffer() && _IsMyStream(buffer.stream);
}

MediaBuffer AudioEncoderBase::_GetSourceMediaData() { return m_source ? m_source->GetMediaData() : MediaBuffer(); }

AudioBufferPtr AudioEncoderBase::_CreateOutputAudioBuffer(std::size_t bytes) {
  if (!m_encoderFormat) return {};
  AudioBufferPtr out = AudioBuffer::Allocate(m_encoderFormat, bytes);
  // The base only ever sets m_position to zero; a codec advances it through _Position().
  if (out) out->SetAudioPositionCounter(m_position);
  return out;
}

void AudioEncoderBase::_CreateInterimBuffer(std::uint32_t rate, std::uint32_t channels, SampleCounter frames) {
  m_interim = AudioBuffer::Allocate(std::make_shared<AudioFormat>(m_inputType, rate, channels), frames);
}

MediaBuffer AudioEncoderBase::GetMediaData() {
  if (!m_source || !m_encoderFormat) return {};
  while (m_queue.empty()) {
    // Checked only with the queue empty, so the mark cannot overtake packets still waiting.
    if (m_mark.IsEndOfStream()) {
      MediaBuffer mark = std::move(m_mark);
      m_mark = MediaBuffer();
      return mark;
    }
    MediaBuffer in = m_source->GetMediaData();
    if (IsEndOf(in, m_stream)) {
      // The codec's held samples go out before the mark; a following stream starts afresh.
      AudioBufferPtr last = _FlushEncoder();
      // Runs after the flush, because it resets the codec, and before the two lines below, because
      // it empties the queue and m_mark.
      ClearProcessingState();
      if (last && last->GetDataSize() != 0) m_queue.push_back(std::move(last));
      m_mark = std::move(in);
      continue;
    }
    // Compressed audio and other streams' buffers are handed on unchanged.
    if (!in.audio || !in.audio->IsPcmAudioBuffer() || in.stream.IsCleared() || !_IsMyStream(in.stream)) return in;
    const AudioBuffer* buffer = in.audio.get();
    const std::uint32_t rate = buffer->GetSampleFrequency(), channels = buffer->GetNumChannels();
    if (!m_interim || m_interim->GetSampleFrequency() != rate || m_interim->GetNumChannels() != channels)
      _CreateInterimBuffer(rate, channels, SampleCounter(0));
    // Input already in the codec's type is encoded in place, without a copy.
    if (buffer->GetAudioCodecType() != m_inputType) {
      const SampleCounter frames = buffer->GetNumPcmSamples();
      // CopyAudio converts between layouts too; the interim buffer is reused at the new length.
      if (!m_interim || !m_interim->SetPcmSampleSize(SampleCounter(0), false) ||
          m_interim->CopyAudio(*buffer, SampleCounter(0), SampleCounter(0), frames) != frames)
        return {};
      buffer = m_interim.get();
    }
    const SampleCounter frames = buffer->GetNumPcmSamples();
    SampleCounter done(0);
    while (done < frames) {
      // The codec may take fewer frames than offered, so the offset moves by what it used: 4608
      // frames at 1152 a call take four rounds, with finished packets collected after each.
      const SampleCounter used = _AddSamplesToEncoder(*buffer, done);
      if (used.count <= 0) break;  // a codec that takes nothing must not hang the pull
      done += used;
      while (AudioBufferPtr out = _GetDataFromEncoder()) m_queue.push_back(std::move(out));
    }
  }
  // The loop ends only with a packet queued, which _Front relies on.
  return _Front();
}

MediaBuffer AudioEncoderBase::_Front() {
  MediaBuffer result;
  result.audio = std::move(m_queue.front());
  m_queue.pop_front();
  result.stream = m_stream;
  return result;
}

}  // namespace media
