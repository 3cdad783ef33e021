/*
 * Finds the MPEG audio frames in a byte range of a file, works out format, length and a way to
 * position, and then delivers one frame per buffer. Setup comes first: its analysis settles the
 * first frame's offset, the frame count and the positioning mode, and reading and seeking refuse
 * while these are unset. Analysis, scanning and seeking share one decoder, which serves to find
 * frames here, so it is reset when the work passes from one to another. Streaming offsets count
 * from the first frame, not from the start of the file or stream. A seek only places the read
 * state; the next read continues from there.
 */
#include "media/files/Mpeg1AudioStreamParser.h"

#include <algorithm>
#include <cstring>

#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace media {

namespace {

[[maybe_unused]] MPEG::_MPEG_DECODER_LIBRARY_InitTerm_ _Mpeg_Decoder_Library_InitTerm_;

constexpr std::uint64_t kBlockBytes = 16384;
constexpr std::uint64_t kAnalysisFrames = 100;
// Blocks in a row that may bring nothing but requests for more input; at 16384 bytes each that is
// at most 819200 bytes before the analysis gives up.
constexpr unsigned kBlocksWithoutFrame = 50;

// Bytes from an absolute file position to the next block boundary, at most `left`.
std::uint64_t BlockLength(std::uint64_t absolute, std::uint64_t left) {
  // The first read is cut short so that later ones start on a boundary: from position 20000 it
  // takes 12768 bytes and the next starts at 32768. The result is 0 only when nothing is left.
  return std::min(kBlockBytes - absolute % kBlockBytes, left);
}

// The decoder reports the first frame after a reset with its own code; it is a frame all the same.
bool IsParsedFrame(unsigned r) { return r == MPEG::kDone || r == MPEG::kFirstHeader; }

}  // namespace

std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IAbstractFileReader* reader, std::uint64_t start,
                                                                      std::uint64_t size) {
  return std::make_shared<Mpeg1AudioStreamParser>(reader, start, size);
}

Mpeg1AudioStreamParser::Mpeg1AudioStreamParser(IAbstractFileReader* reader, std::uint64_t start, std::uint64_t size)
    : m_reader(reader), m_streamStart(start), m_streamSize(size), m_decoder(MPEG::Decoder::Create(nullptr)) {}

Mpeg1AudioStreamParser::~Mpeg1AudioStreamParser() = default;

bool Mpeg1AudioStreamParser::Setup(Mpeg1StreamIndexUsage usage) {
  auto positionReader = [this] {
    FileReaderLock lock(*m_reader);
    return SeekFromStart(*m_reader, m_streamStart + m_firstFrameOffset);
  };
  // The lambda uses the reader unchecked, so it has to stay last, behind the null test.
  if (m_reader == nullptr || !m_reader->IsFileOpened() || m_firstFrameOffset > m_streamSize || m_streamSize == 0 ||
      !m_decoder || !positionReader()) {
    Cleanup();
    return false;
  }
  m_indexUsage = usage;
  // A repeated Setup starts from nothing: the first-frame offset returns to 0, because the first
  // pass counts from the start of the stream.
  if (m_sampleRate != 0) Cleanup();
  m_decoder->ResetDecoder(false);
  if (!_AnalyzeMpegStream() || !positionReader()) {
    Cleanup();
    return false;
  }
  // The analysis leaves the decoder somewhere inside the stream; reading has to begin again at the
  // first frame.
  _ResetStreaming();
  m_format = std::make_shared<AudioFormat>(m_codecType, m_sampleRate, m_numChannels, m_codecParameters);
  return true;
}

void Mpeg1AudioStreamParser::Cleanup() {
  // Zeroes what _StreamParametersValid tests, so reading and seeking refuse until a Setup
  // succeeds.
  m_version = m_layer = 0;
  m_sampleRate = m_frameSamples = m_numChannels = 0;
  m_positioningMode = kNoPositioning;
  m_bitRate = m_frameSize = 0;
  m_firstFrameOffset = 0;
  m_codecParameters.reset();
  m_codecType = AudioCodecType::Undefined;
  m_format.reset();
  m_frameCount = m_numSamples = 0;
  _PlaceStreaming(0, 0);
}

void Mpeg1AudioStreamParser::_PlaceStreaming(std::uint64_t frame, std::uint64_t offset) {
  m_currentFrame = frame;
  // Equal block starts and an empty buffer make the next _RefuelBuffer read at this offset. The
  // decoder counts frame offsets from its last reset, so m_decoderBase holds only if the decoder
  // is reset along with this call before scanning.
  m_decoderBase = m_blockStart = m_nextBlockStart = offset;
  m_readBuffer.SetDataSize(0);
  m_consumed = 0;
  m_pendingInput = nullptr;
  m_pendingLength = 0;
  m_error = false;
}

void Mpeg1AudioStreamParser::_ResetStreaming() {
  _PlaceStreaming(0, 0);
  m_decoder->ResetDecoder(false);
}

// ---- analysis -------------------------------------------------------------------------------

bool Mpeg1AudioStreamParser::_ParseMpegStream(const MpegStreamParseRequest& request, MpegStreamParseResult& result) {
  // Walks the requested bytes block by block and has _HandleParsedFrameResult judge the frames: 0
  // goes on, 1 starts a new attempt past a false start, 2 ends the pass at once as a success.
  // skippedBytes grows from attempt to attempt while the other counts start anew.
  if (!m_decoder) return false;
  if (request.buildIndex && (request.offset != 0 || request.length != m_streamSize)) return false;
  result.skippedBytes = 0;
  unsigned char block[kBlockBytes];
  for (;;) {  // one attempt; a frame rule may ask for another one further on
    m_decoder->ResetDecoder(false);
    if (request.buildIndex) m_frameIndex.clear();
    result.frameCount = 0;
    result.firstFrameOffset = 0;
    result.firstFrameSize = 0;
    result.lastFrameStart = result.lastFrameEnd = result.lastFrameEndInStream = 0;
    // Only a first pass clears these. Later passes keep them, so the tail is compared with what
    // the head showed.
    if (request.firstPass) {
      result.smallestFrame = result.largestFrame = 0;
      result.lastFramePadding = 0;
      result.firstBitRate = 0;
      result.bitRateChanged = false;
    }
    if (request.length == 0) return false;

    std::uint64_t consumed = 0;
    unsigned blocksWithoutFrame = 0;
    bool restart = false, done = false;
    while (!restart && !done) {
      // Includes the bytes skipped by earlier attempts: offset 0, 11 skipped and 16384 consumed
      // continue at 16395.
      const std::uint64_t p = request.offset + result.skippedBytes + consumed;
      const std::uint64_t absolute = m_streamStart + m_firstFrameOffset + p;
      const std::uint64_t n =
          p < request.offset + request.length ? BlockLength(absolute, request.offset + request.length - p) : 0;
      std::uint32_t got = 0;
      {
        FileReaderLock lock(*m_reader);
        if (m_firstFrameOffset + p > m_streamSize || !m_reader->IsFileOpened() || !SeekFromStart(*m_reader, absolute) ||
            !m_reader->ReadRawFileBytes(block, static_cast<std::uint32_t>(n), got))
          break;
      }
      // Nothing read is the end of the data; whether the pass succeeded then depends on the frames
      // counted so far.
      if (got == 0) break;
      consumed += got;

      const unsigned char* input = block;
      std::uint32_t inputLength = got;
      for (;;) {
        // Stays in place when SkipFrame throws, so a damaged frame is passed over and the loop
        // asks for the next one.
        unsigned r = MPEG::kBroken;
        try {
          r = m_decoder->SkipFrame(input, inputLength);
        } catch (...) {
          blocksWithoutFrame = 0;
        }
        // The block is handed over once; the calls after that let the decoder go on with what it
        // already holds.
        input = nullptr;
        inputLength = 0;
        if (r == MPEG::kFailure) {
          if (request.buildIndex) m_frameIndex.clear();
          return false;
        }
        if (r == MPEG::kNeedMore) break;
        blocksWithoutFrame = 0;
        if (!IsParsedFrame(r)) continue;
        const MPEG::StreamInfo& info = *m_decoder->GetInfo();
        // Leaving these frames out also keeps zeros away from the later divisions by sample rate,
        // bit rate and frame size.
        if (info.sampleRate == 0 || info.bitrate == 0 || info.frameBytes == 0) continue;  // free format
        const int rule = _HandleParsedFrameResult(info, request, result);
        if (rule == 1) {
          restart = true;
          break;
        }
        if (rule == 2) return true;
      }
      if (restart) break;
      if (++blocksWithoutFrame >= kBlocksWithoutFrame) {
        if (request.buildIndex) m_frameIndex.clear();
        return false;
      }
      // Tested once per block, so the count can run past the limit: a block holds about 39 frames
      // of 417 bytes, and a limit of 100 is noticed after the third, at about 117.
      if (!request.buildIndex && result.frameCount >= request.maxFrames) return true;
      if (consumed >= request.length) done = true;
    }
    if (restart) continue;
    break;
  }
  if (result.frameCount == 0) return false;
  if (request.buildIndex) {
    const std::uint64_t origin = request.firstPass ? result.skippedBytes + result.firstFrameOffset : 0;
    // A closing entry marks the end of the last frame, so frame k spans entries k to k + 1. Three
    // frames of 417 bytes give 0, 417, 834 and 1251: the frame count is the size less one.
    m_frameIndex.push_back(result.lastFrameEnd - origin);
  }
  return true;
}

int Mpeg1AudioStreamParser::_HandleParsedFrameResult(const MPEG::StreamInfo& info,
                                                     const MpegStreamParseRequest& request,
                                                     MpegStreamParseResult& result) {
  const std::uint32_t size = info.frameBytes;
  const std::uint64_t offset = static_cast<std::uint64_t>(std::max<std::int64_t>(info.frameOffset, 0));
  if (result.frameCount == 0) {
    // The stream's parameters come from the first frame found. If the next frame exposes it as a
    // false sync, the new attempt writes them again.
    if (request.firstPass) {
      m_version = info.version;
      m_layer = info.layer;
      m_sampleRate = info.sampleRate;
      m_frameSamples = info.samplesPerFrame;
      m_bitRate = info.bitrate;
      m_numChannels = info.numChannels;
      result.firstBitRate = info.bitrate;
      _SetupCodecParameters(info);
    } else if (!request.buildIndex &&
               (info.layer != m_layer || info.sampleRate != m_sampleRate || info.numChannels != m_numChannels)) {
      // Not a frame of this stream: the next attempt starts past it.
      result.skippedBytes += offset + 1;
      return 1;
    }
    result.firstFrameOffset = offset;
    result.firstFrameSize = size;
  } else {
    if (result.frameCount == 1) {
      // The second frame must begin exactly where the first ends. A first frame at 10 with 400
      // bytes calls for one at 410; if the next is found at 300, 11 bytes are skipped and the
      // search starts over.
      if (request.offset == 0 && !request.buildIndex && result.firstFrameOffset + result.firstFrameSize != offset) {
        // The first frame was a false sync: resynchronise one byte after its start.
        result.skippedBytes += result.firstFrameOffset + 1;
        return 1;
      }
      // The sizes start with the second frame, leaving out the first. A stream of one frame
      // therefore ends the pass with both at 0, which _AnalyzeMpegStream fills in.
      if (request.firstPass) {
        result.smallestFrame = result.largestFrame = size;
      } else {
        result.smallestFrame = std::min(result.smallestFrame, size);
        result.largestFrame = std::max(result.largestFrame, size);
      }
    } else {
      result.smallestFrame = std::min(result.smallestFrame, size);
      result.largestFrame = std::max(result.largestFrame, size);
    }
    // Without an index the first change settles the question and the pass stops, this frame
    // uncounted. An index pass needs the remaining frames and goes on.
    if (info.bitrate != result.firstBitRate) {
      result.bitRateChanged = true;
      if (!request.buildIndex) return 2;
    }
  }
  ++result.frameCount;
  result.lastFramePadding = info.paddingBytes;
  // Counted from the pass's origin, the bytes skipped by earlier attempts included.
  result.lastFrameStart = request.offset + result.skippedBytes + offset;
  result.lastFrameEnd = result.lastFrameStart + size;
  // Counts from the start of the stream, as m_streamSize does, so the two can be compared when the
  // end is trimmed.
  result.lastFrameEndInStream = m_firstFrameOffset + result.lastFrameEnd;
  if (request.buildIndex) {
    // Entries count from the first frame: on the first pass that is the first frame found.
    const std::uint64_t origin = request.firstPass ? result.skippedBytes + result.firstFrameOffset : 0;
    m_frameIndex.push_back(result.lastFrameStart - origin);
  }
  return 0;
}

bool Mpeg1AudioStreamParser::_AnalyzeMpegStream() {
  // The head is parsed first, and if its bit rate holds, the tail is checked as well. With
  // AlwaysIndex the first pass covers the whole stream and builds the index on the way, so no tail
  // check follows.
  const bool always = m_indexUsage == Mpeg1StreamIndexUsage::AlwaysIndex;
  MpegStreamParseResult result;
  MpegStreamParseRequest request;
  request.offset = 0;
  request.length = m_streamSize;
  request.maxFrames = always ? UINT64_MAX : kAnalysisFrames;
  request.buildIndex = always;
  request.firstPass = true;
  if (!_ParseMpegStream(request, result)) return false;
  // Fewer frames than the limit means the pass ran out of stream, so its count is the total.
  result.sawWholeStream = result.frameCount < request.maxFrames && !result.bitRateChanged;
  // From here on parse offsets count from the first frame, which is why later passes begin at 0
  // and index entries need no further origin.
  m_firstFrameOffset = result.skippedBytes + result.firstFrameOffset;
  if (m_firstFrameOffset >= m_streamSize) return false;
  if (result.smallestFrame == 0) {  // a single frame
    result.smallestFrame = result.largestFrame = result.firstFrameSize;
  }
  bool indexBuilt = always;
  auto buildIndex = [&] {
    MpegStreamParseRequest full;
    full.offset = 0;
    full.length = m_streamSize;
    full.buildIndex = true;
    return _ParseMpegStream(full, result);
  };

  if (!always && !result.bitRateChanged) {
    const std::uint64_t end = _StreamEnd();
    // Stream size divided by the mean of the smallest and largest frame, as an estimate of the
    // frame count.
    std::uint64_t n = 2 * m_streamSize / (std::uint64_t{result.smallestFrame} + result.largestFrame);
    if (n > kAnalysisFrames) {
      // Check the tail: about the last hundred frames must parse as well.
      n = std::max(n - kAnalysisFrames, kAnalysisFrames);
      // Sizes that differ call for the nominal bit rate, equal ones for a plain product. With 1000
      // frames of 417 bytes from offset 0, n drops to 900, tail is 375300, and the last 41700
      // bytes are checked.
      std::uint64_t tail = result.smallestFrame < result.largestFrame
                               ? n * m_bitRate * 1000 * m_frameSamples / m_sampleRate / 8
                               : n * result.smallestFrame;
      const std::uint64_t span = kAnalysisFrames * result.smallestFrame;
      // A start further than span from the end could use up the frame limit before reaching it,
      // and one at or past the end would leave nothing to parse. Both fall back to span bytes
      // before the end.
      if (tail + span < end || tail >= end) tail = end > span ? end - span : 0;
      MpegStreamParseRequest check;
      check.offset = tail;
      check.length = end - tail;
      check.maxFrames = kAnalysisFrames;
      // The check overwrites frameCount with the tail's own count, which must not be taken for the
      // whole stream's.
      result.sawWholeStream = false;
      if (!_ParseMpegStream(check, result)) {
        // Only a tail without a single frame gets a second chance through an index of the whole
        // stream; one that broke off after some frames fails the analysis.
        if (result.frameCount != 0 || m_indexUsage == Mpeg1StreamIndexUsage::NoIndex || !buildIndex()) return false;
        indexBuilt = true;
      }
    }
  }
  // Asked only now because the tail check or the index pass may also have met a change.
  if (!result.bitRateChanged) return _SetConstantBitRate(result, indexBuilt);

  // Changing bit rate: only an index can position.
  if (m_indexUsage == Mpeg1StreamIndexUsage::NoIndex) return false;
  m_positioningMode = kByFrameIndex;
  // No single rate or size fits such a stream; 1 merely satisfies the non-zero tests in
  // _StreamParametersValid, and positions come from the index.
  m_bitRate = 1;
  m_frameSize = 1;
  if (!indexBuilt && !buildIndex()) return false;
  if (m_frameIndex.empty()) return false;
  m_frameCount = m_frameIndex.size() - 1;
  m_numSamples = m_frameCount * m_frameSamples;
  m_streamSize = std::min(m_streamSize, m_firstFrameOffset + m_frameIndex.back());
  return true;
}

bool Mpeg1AudioStreamParser::_SetConstantBitRate(const MpegStreamParseResult& last, bool indexBuilt) {
  // Bytes behind the last frame are cut off, so they do not add to the frame count.
  if (last.lastFrameEndInStream != 0 && last.lastFrameEndInStream < m_streamSize)
    m_streamSize = last.lastFrameEndInStream;
  if (last.smallestFrame < last.largestFrame) {
    m_positioningMode = kByNominalBitRate;
    m_frameSize = last.smallestFrame;
    // This is the frame size in bytes multiplied by the sample rate, which avoids a fraction. At
    // 128 kbit/s and 1152 samples it is 18432000, or 417.96 bytes at 44100 Hz; 41795 bytes then
    // come to 99.998 frames and round to 100.
    const std::uint64_t nominal = std::uint64_t{m_bitRate} * m_frameSamples / 8 * 1000;
    // Rounded to the nearest frame: the encoder's padding keeps the size within a byte of the
    // nominal one, so truncating could count one frame short of what the stream delivers.
    m_frameCount = ((m_streamSize - m_firstFrameOffset) * m_sampleRate + nominal / 2) / nominal;
  } else {
    m_positioningMode = last.lastFramePadding != 0 ? kFixedSizePadded : kFixedSize;
    m_frameSize = last.smallestFrame;
    // The division drops an incomplete frame at the end.
    m_frameCount = (m_streamSize - m_firstFrameOffset) / m_frameSize;
  }
  // A first pass that ran to the end of the stream counted every frame.
  if (last.sawWholeStream) m_frameCount = last.frameCount;
  // An index overrides the estimates above, since it holds the position of each frame counted.
  if (indexBuilt) {
    if (m_frameIndex.empty()) return false;
    m_frameCount = m_frameIndex.size() - 1;
    m_streamSize = std::min(m_streamSize, m_firstFrameOffset + m_frameIndex.back());
  }
  m_numSamples = m_frameCount * m_frameSamples;
  return true;
}

void Mpeg1AudioStreamParser::_SetupCodecParameters(const MPEG::StreamInfo& info) {
  // held keeps the layer's own object alive while fields points to the part both kinds share, so
  // one set of assignments below serves either.
  std::shared_ptr<CodecParameters> held;
  Mpeg1AudioCodecParameters* fields = nullptr;
  if (info.layer == 2) {
    auto p = std::make_shared<Mp2AudioCodecParameters>();
    fields = p.get();
    held = p;
    m_codecType = AudioCodecType::MP2;
  } else if (info.layer == 3) {
    auto p = std::make_shared<Mp3AudioCodecParameters>();
    fields = p.get();
    held = p;
    m_codecType = AudioCodecType::MP3;
  } else {
    return;
  }
  fields->bitRate = info.bitrate;
  fields->paddingBytes = info.paddingBytes;
  fields->formatFlags = static_cast<std::uint16_t>(info.flags & 0xFFFF);
  // A number outside the tested range is not cast; the field keeps its value from construction.
  if (info.version >= 1 && info.version <= 3) fields->version = static_cast<Mpeg1AudioVersion>(info.version);
  if (info.mode <= 3) fields->mode = static_cast<Mpeg1AudioMode>(info.mode);
  if (info.emphasis <= 3) fields->emphasis = static_cast<Mpeg1AudioEmphasis>(info.emphasis);
  m_codecParameters = held;
}

// ---- streaming ------------------------------------------------------------------------------

bool Mpeg1AudioStreamParser::_StreamParametersValid() const {
  return m_reader != nullptr && m_reader->IsFileOpened() && m_streamSize != 0 && m_frameSamples != 0 &&
         m_frameSize != 0 && m_sampleRate != 0 && m_numChannels != 0 && m_bitRate != 0 &&
         m_positioningMode != kNoPositioning && m_decoder;
}

SampleCounter Mpeg1AudioStreamParser::GetCurrentSamplePos() const {
  // The position of the frame to be read next: after three frames of 1152 samples it is 3456.
  return SampleCounter(static_cast<std::int64_t>(m_currentFrame * m_frameSamples));
}

std::uint32_t Mpeg1AudioStreamParser::GetPrerollSamples() const {
  if (m_error) return 0;
  if (m_layer == 1 || m_layer == 2) return 2 * m_frameSamples;
  // A layer 3 frame may draw on data stored in earlier frames, so it gets a longer run-up: 3456
  // samples at 1152 per frame.
  if (m_layer == 3) return 3 * m_frameSamples;
  return 0;
}

AudioBufferPtr Mpeg1AudioStreamParser::GetMpegAudioFrame() {
  if (!_StreamParametersValid() || m_error || !m_format) return {};
  return _IndexComplete() ? _ReadFrameByIndex() : _ReadFrameByScanning();
}

bool Mpeg1AudioStreamParser::_RefuelBuffer() {
  // The unread rest of the old block is lost here, so callers take what they need first. False
  // means the end of the stream or a failed read, and the buffer is then empty.
  m_consumed = 0;
  m_blockStart = m_nextBlockStart;
  m_pendingInput = nullptr;
  m_pendingLength = 0;
  const std::uint64_t end = _StreamEnd();
  const std::uint64_t absolute = m_streamStart + m_firstFrameOffset + m_blockStart;
  const std::uint64_t n = m_blockStart < end ? BlockLength(absolute, end - m_blockStart) : 0;
  if (n == 0 || !m_readBuffer.SetMemorySize(kBlockBytes, false)) {
    m_readBuffer.SetDataSize(0);
    return false;
  }
  m_nextBlockStart = m_blockStart + n;
  std::uint32_t got = 0;
  bool ok;
  {
    FileReaderLock lock(*m_reader);
    ok = m_reader->IsFileOpened() && SeekFromStart(*m_reader, absolute) &&
         m_reader->ReadRawFileBytes(m_readBuffer.GetMemoryPtr(), static_cast<std::uint32_t>(n), got);
  }
  if (!ok || got == 0) {
    // Undoes the advance, so another attempt reads the same place.
    m_nextBlockStart = m_blockStart;
    m_readBuffer.SetDataSize(0);
    return false;
  }
  // After a short read the next block begins where the bytes really ended, and BlockLength brings
  // it back to a boundary.
  m_nextBlockStart = m_blockStart + got;
  m_readBuffer.SetDataSize(got);
  m_pendingInput = m_readBuffer.GetMemoryPtr();
  m_pendingLength = got;
  return true;
}

std::uint64_t Mpeg1AudioStreamParser::_TakeFromReadBuffer(std::vector<unsigned char>* out, std::uint64_t n) {
  // Takes at most n unread bytes and returns how many there were, so callers can tell when the
  // block ran out. A null out skips the bytes instead of copying them.
  const std::uint64_t held = m_readBuffer.GetDataSize();
  const std::uint64_t k = m_consumed < held ? std::min(n, held - m_consumed) : 0;
  if (out != nullptr && k != 0) {
    const unsigned char* from = m_readBuffer.GetMemoryPtr() + m_consumed;
    out->insert(out->end(), from, from + k);
  }
  m_consumed += k;
  return k;
}

AudioBufferPtr Mpeg1AudioStreamParser::_ReadFrameByIndex() {
  const std::uint64_t k = m_currentFrame;
  // The last entry is only an end, so reaching it is the end of the stream and not an error.
  if (k + 1 >= m_frameIndex.size()) return {};
  const std::uint64_t from = m_frameIndex[k], to = m_frameIndex[k + 1];
  if (to <= from || to > _StreamEnd()) return {};
  m_currentFrame = k + 1;
  m_collected.clear();
  std::uint64_t missing = to - from;
  // The read position is where the previous frame's span ended (or where a seek put it).
  while (missing != 0) {
    missing -= _TakeFromReadBuffer(&m_collected, missing);
    if (missing == 0) break;
    // A frame may lie across blocks; the loop gathers its parts until the span is complete.
    if (!_RefuelBuffer()) return {};
    m_pendingInput = nullptr;  // the decoder is not used here
    m_pendingLength = 0;
  }
  return _FrameBuffer(m_collected.data(), m_collected.size(), k);
}

AudioBufferPtr Mpeg1AudioStreamParser::_FrameBuffer(const unsigned char* bytes, std::size_t size, std::uint64_t frame) {
  AudioBufferPtr buffer = AudioBuffer::Allocate(m_format, size);
  if (buffer && buffer->GetMemoryPtr() != nullptr) {
    std::memcpy(buffer->GetMemoryPtr(), bytes, size);
    buffer->SetAudioPositionCounter(SampleCounter(static_cast<std::int64_t>(frame * m_frameSamples)));
  } else {
    buffer.reset();
  }
  return buffer;
}

AudioBufferPtr Mpeg1AudioStreamParser::_FailStreaming() {
  // The error sticks: no more frames come and the preroll is 0 until _PlaceStreaming clears it.
  m_error = true;
  return {};
}

AudioBufferPtr Mpeg1AudioStreamParser::_ReadFrameByScanning() {
  m_collected.clear();
  unsigned r;
  for (;;) {
    // A new block goes to the decoder once. Later calls pass null and 0 and get the further frames
    // the decoder finds in the same block.
    const unsigned char* input = m_pendingInput;
    const std::uint32_t length = m_pendingLength;
    m_pendingInput = nullptr;
    m_pendingLength = 0;
    try {
      r = m_decoder->SkipFrame(input, length);
    } catch (...) {
      return _FailStreaming();
    }
    if (r != MPEG::kNeedMore) break;
    // The rest of the block may begin the next frame: keep it.
    _TakeFromReadBuffer(&m_collected, UINT64_MAX);
    if (!_RefuelBuffer()) return {};  // the end of the stream
  }
  if (!IsParsedFrame(r)) return _FailStreaming();

  const MPEG::StreamInfo& info = *m_decoder->GetInfo();
  // Both values count from the first frame: start is where the decoder saw this frame, read is how
  // far bytes have been taken from the blocks.
  const std::uint64_t start = m_decoderBase + static_cast<std::uint64_t>(std::max<std::int64_t>(info.frameOffset, 0));
  const std::uint64_t read = m_blockStart + m_consumed;
  std::uint64_t missing = info.frameBytes;
  if (m_collected.empty() || start >= read) {
    // Whatever was gathered lies before the frame.
    if (start < read) return _FailStreaming();
    m_collected.clear();
    // Steps over bytes between two frames. Coming up short would mean the frame starts beyond the
    // block in hand.
    if (_TakeFromReadBuffer(nullptr, start - read) != start - read) return _FailStreaming();
    if (m_readBuffer.GetDataSize() - m_consumed >= missing) {
      // The whole frame lies in the block: straight from there into its buffer.
      AudioBufferPtr buffer = _FrameBuffer(m_readBuffer.GetMemoryPtr() + m_consumed, missing, m_currentFrame);
      if (!buffer) return _FailStreaming();
      m_consumed += missing;
      ++m_currentFrame;
      return buffer;
    }
  } else {
    // With blocks at 0 and 16384 and frames of 417 bytes, the 40th starts at 16263: 121 bytes were
    // gathered from the first block and 296 are still missing.
    const std::uint64_t back = read - start;  // the frame's bytes already gathered
    // Keeps the erase within the gathered bytes and the subtraction below from wrapping.
    if (back > m_collected.size() || back > missing) return _FailStreaming();
    m_collected.erase(m_collected.begin(), m_collected.end() - static_cast<std::ptrdiff_t>(back));
    missing -= back;
  }
  missing -= _TakeFromReadBuffer(&m_collected, missing);
  if (missing != 0) {
    // The new block also stays pending for the decoder, which gets it whole on the next call even
    // though its first bytes are copied out here.
    if (!_RefuelBuffer()) return _FailStreaming();
    missing -= _TakeFromReadBuffer(&m_collected, missing);
    if (missing != 0) return _FailStreaming();
  }
  AudioBufferPtr buffer = _FrameBuffer(m_collected.data(), m_collected.size(), m_currentFrame);
  if (!buffer) return _FailStreaming();
  ++m_currentFrame;
  return buffer;
}

// ---- seeking --------------------------------------------------------------------------------

bool Mpeg1AudioStreamParser::SetSamplePos(SampleCounter sample) {
  if (!_StreamParametersValid()) return false;
  const std::uint64_t s =
      sample.count <= 0 ? 0 : std::min<std::uint64_t>(static_cast<std::uint64_t>(sample.count), m_numSamples);
  // Rounds down to the start of a frame: sample 5000 at 1152 per frame gives frame 4, which starts
  // at 4608. GetCurrentSamplePos tells the caller where the seek landed.
  const std::uint64_t k = s / m_frameSamples;
  if (k == m_currentFrame) return true;
  std::uint64_t offset = 0;
  // A seek to the very end gives k equal to the frame count, which finds the closing entry; the
  // next read then returns nothing.
  if (_IndexComplete() && k < m_frameIndex.size()) {
    offset = m_frameIndex[k];
  } else {
    switch (m_positioningMode) {
      case kByNominalBitRate: {
        const std::uint64_t estimate = std::uint64_t{m_bitRate} * 1000 * m_frameSamples * k / m_sampleRate / 8;
        // The search only runs forward, so it starts a little early, but never by more than half
        // the smallest frame, to stay clear of the frame before. For frame 100 at 128 kbit/s, 1152
        // samples and 44100 Hz the estimate 41795 becomes 41695.
        const std::uint64_t margin = m_frameSize > 201 ? 100 : m_frameSize / 2;
        offset = estimate > margin ? estimate - margin : 0;
        break;
      }
      case kFixedSizePadded:
      case kFixedSize: offset = std::uint64_t{m_frameSize} * k; break;
      default: return false;
    }
    // The computed offset is only a starting point; the call moves it to the frame actually found.
    if (offset > _StreamEnd() || !_FindFrameBoundary(offset)) return false;
  }
  _PlaceStreaming(k, offset);
  // The search has used the decoder too, and its offsets must now count from the new base.
  m_decoder->ResetDecoder(false);
  return true;
}

bool Mpeg1AudioStreamParser::_FindFrameBoundary(std::uint64_t& offset) {
  if (m_reader == nullptr || !m_reader->IsFileOpened() || m_streamSize == 0 || m_frameSize == 0 || !m_decoder)
    return false;
  const std::uint64_t end = _StreamEnd();
  // The end is a valid place to seek to: it reports success, and reading there yields no frame.
  if (offset >= end) {
    offset = end;
    return true;
  }
  const std::uint64_t window =
      std::min<std::uint64_t>(std::max<std::uint64_t>(8 * std::uint64_t{m_frameSize}, kBlockBytes), end - offset);
  // The search needs room for three frames, the same 3 that DetectFrame is given. With 417-byte
  // frames, fewer than 1251 remaining bytes put the position at the end.
  if (window < 3 * std::uint64_t{m_frameSize}) {
    offset = end;
    return true;
  }
  std::vector<unsigned char> bytes(window);
  std::uint32_t got = 0;
  {
    FileReaderLock lock(*m_reader);
    if (!SeekFromStart(*m_reader, m_streamStart + m_firstFrameOffset + offset) ||
        !m_reader->ReadRawFileBytes(bytes.data(), static_cast<std::uint32_t>(window), got))
      got = 0;
  }
  unsigned found = 0;
  unsigned r = MPEG::kFailure;
  try {
    r = m_decoder->DetectFrame(bytes.data(), got, found, 3);
  } catch (...) {
    return false;
  }
  if (r != MPEG::kDone) return false;
  offset += found;
  return true;
}

}  // namespace media
