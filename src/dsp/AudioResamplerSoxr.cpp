/*
 * Converts sample rates through libsoxr in two ways. The direct form hands the caller's buffers to
 * soxr_process and reports how far it got. The streaming form appends converted bytes to m_buffer,
 * from which Get copies and removes frames, or GetPtrToOutSamples shows them until DropSamples
 * discards them. Its calls go in order: both formats, then Start, then Put as often as needed,
 * then Flush at the end of the signal. Frame sizes are read from the two sides on each call, so
 * the formats must stay unchanged while a handle runs.
 */
#include "dsp/AudioResamplerSoxr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dsp {

// ---- direct resampler -----------------------------------------------------------------------

AudioResamplerSoxr::~AudioResamplerSoxr() {
  if (m_handle != nullptr) soxr_delete(m_handle);
}

bool AudioResamplerSoxr::Start(double inputRate, double outputRate, unsigned long channels, bool variableRate,
                               unsigned long quality) {
  if (m_handle != nullptr) {
    soxr_delete(m_handle);
    m_handle = nullptr;
  }
  const unsigned long recipe = std::min(quality, 7ul);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t q = soxr_quality_spec(recipe, variableRate ? SOXR_VR : 0ul);
  const soxr_runtime_spec_t rt = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  m_handle = soxr_create(inputRate, outputRate, static_cast<unsigned>(channels), &error, &io, &q, &rt);
  if (m_handle == nullptr) return false;
  if (variableRate) soxr_set_io_ratio(m_handle, 1.0, 0);
  return true;
}

bool AudioResamplerSoxr::Process(const float* in, unsigned long inFrames, unsigned long* inUsed, float* out,
                                 unsigned long outFrames, unsigned long* outMade) {
  *inUsed = 0;
  *outMade = 0;
  if (m_handle == nullptr) return false;
  // libsoxr reports success as a null error. It may stop before all input is used, for instance
  // when out is full, so the caller advances by both counts and offers the rest again.
  return soxr_process(m_handle, in, inFrames, inUsed, out, outFrames, outMade) == nullptr;
}

void AudioResamplerSoxr::SetIoRatio(double ratio, unsigned long rampFrames) {
  if (m_handle != nullptr) soxr_set_io_ratio(m_handle, ratio, rampFrames);
}

void AudioResamplerSoxr::Clear() {
  if (m_handle != nullptr) soxr_clear(m_handle);
}

// ---- streaming resampler --------------------------------------------------------------------

namespace {

// The libsoxr layout and the sample size of a described side; false for what is refused.
bool ChooseFormat(unsigned bits, bool isFloat, bool planar, soxr_datatype_t& type, std::uint32_t& size) {
  // Set before any check because _SetSide passes the side's own fields: a refused 24-bit format
  // after an accepted 16-bit one leaves 32-bit integers of 4 bytes, not the 16-bit layout.
  type = SOXR_INT32_I;
  size = 4;
  // Put, PutZeros, Flush and the output buffer handle contiguous interleaved frames only.
  if (planar) return false;
  if (isFloat && bits == 32) {
    type = SOXR_FLOAT32_I;
  } else if (isFloat && bits == 64) {
    type = SOXR_FLOAT64_I;
    size = 8;
  } else if (!isFloat && bits == 16) {
    type = SOXR_INT16_I;
    size = 2;
  } else if (!isFloat && bits == 32) {
    type = SOXR_INT32_I;
  } else {
    return false;
  }
  return true;
}

constexpr std::size_t kZeroBlockBytes = 4096;
constexpr std::size_t kFlushChunkFrames = 4096;

}  // namespace

AudioResamplerSoX::AudioResamplerSoX()
    : m_ioSpec(std::make_unique<soxr_io_spec_t>()),
      m_qualitySpec(std::make_unique<soxr_quality_spec_t>()),
      m_runtimeSpec(std::make_unique<soxr_runtime_spec_t>()) {}

AudioResamplerSoX::~AudioResamplerSoX() { _DeleteHandle(); }

void AudioResamplerSoX::_DeleteHandle() {
  if (m_handle != nullptr) {
    soxr_delete(m_handle);
    m_handle = nullptr;
  }
}

void AudioResamplerSoX::Reset() {
  _DeleteHandle();
  // The ratio, the maximum ratio, the variable-rate flag and the delay survive; the next
  // variable-rate Start applies the kept ratio.
  m_in = m_out = Side{};
  m_buffer.clear();
}

bool AudioResamplerSoX::SetPcmInFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) {
  return _SetSide(m_in, rate, channels, bits, isFloat, planar);
}

bool AudioResamplerSoX::SetPcmOutFormat(unsigned rate, unsigned channels, unsigned bits, bool isFloat, bool planar) {
  return _SetSide(m_out, rate, channels, bits, isFloat, planar);
}

bool AudioResamplerSoX::_SetSide(Side& side, unsigned rate, unsigned channels, unsigned bits, bool isFloat,
                                 bool planar) {
  side.rate = rate;  // kept even when the format is refused
  if (!ChooseFormat(bits, isFloat, planar, side.type, side.sampleSize)) return false;
  if (channels != 0) side.channels = channels;
  return true;
}

bool AudioResamplerSoX::Start(unsigned long prefillFrames, bool variableRate, double maximumRatio) {
  if (m_in.channels == 0) m_in.channels = 2;
  if (m_out.channels == 0) m_out.channels = 2;
  m_buffer.clear();
  // One count is passed to libsoxr for both sides, so they must agree. This return comes before
  // _DeleteHandle: an older handle stays, though its buffered output is already gone.
  if (m_in.channels != m_out.channels) return false;
  _DeleteHandle();
  m_variableRate = variableRate;
  m_maximumRatio = maximumRatio;
  *m_ioSpec = soxr_io_spec(m_in.type, m_out.type);
  *m_qualitySpec = soxr_quality_spec(SOXR_HQ, variableRate ? SOXR_VR : 0ul);
  *m_runtimeSpec = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  m_handle = soxr_create(m_in.rate, m_out.rate, m_in.channels, &error, m_ioSpec.get(), m_qualitySpec.get(),
                         m_runtimeSpec.get());
  if (m_handle == nullptr) return false;
  if (variableRate) SetIoRatio(m_ioRatio, 0);
  // Read once, before the prefill; GetDelay returns this value, cut to a whole number, until the
  // next successful Start.
  m_delay = soxr_delay(m_handle);
  if (prefillFrames != 0) PutZeros(prefillFrames);
  return true;
}

std::int64_t AudioResamplerSoX::GetDelay() { return static_cast<std::int64_t>(m_delay); }

bool AudioResamplerSoX::Put(const void* data, unsigned long frames) {
  if (frames == 0) return true;
  if (m_handle == nullptr) return false;
  const std::size_t outBytes = _OutFrameBytes();
  const std::size_t inBytes = _InFrameBytes();
  // Room for the whole block at the rate ratio, with a margin, so one libsoxr call takes it.
  double estimate = std::trunc(static_cast<double>(frames) * m_out.rate / m_in.rate + 1.0);
  if (m_variableRate) estimate = std::trunc(estimate * m_maximumRatio);
  // The negated test also turns a NaN into 1, and the cap below bounds an infinity, so the
  // conversion to size_t stays in range.
  if (!(estimate >= 1.0)) estimate = 1.0;
  estimate = std::min(estimate, 1e9);
  std::size_t room = static_cast<std::size_t>(estimate);
  // For 480 frames from 48000 to 44100 Hz the estimate is 442, or 884 with a variable rate and a
  // maximum ratio of 2; the margin makes this 485 or 955 frames.
  room = room + room / 16 + 16;
  const std::size_t growth = room;

  std::size_t fill = m_buffer.size();
  // From here to the end of the loop the buffer size equals fill + room * outBytes, with fill in
  // bytes and room in frames.
  m_buffer.resize(fill + room * outBytes);
  const auto* in = static_cast<const unsigned char*>(data);
  bool ok = true;
  bool stalled = false;
  for (;;) {
    std::size_t used = 0;
    std::size_t made = 0;
    const soxr_error_t error = soxr_process(m_handle, in, frames, &used, m_buffer.data() + fill, room, &made);
    // Counts beyond what was offered would wrap the unsigned subtractions below. Output of earlier
    // rounds is kept.
    if (error != nullptr || made > room || used > frames) {
      ok = false;
      break;
    }
    fill += made * outBytes;
    room -= made;
    in += used * inBytes;
    frames -= used;
    if (frames == 0) break;
    if (used == 0 && made == 0) {
      // No progress: more room once; if libsoxr still takes nothing, give up rather than spin.
      if (stalled) {
        ok = false;
        break;
      }
      stalled = true;
      m_buffer.resize(m_buffer.size() + growth * outBytes);
      room += growth;
    } else {
      stalled = false;
    }
  }
  m_buffer.resize(fill);
  return ok;
}

void AudioResamplerSoX::PutZeros(unsigned long frames) {
  if (frames == 0 || m_handle == nullptr) return;
  const std::size_t inBytes = _InFrameBytes();
  if (inBytes == 0) return;
  // At least one whole frame per block, whatever the frame size.
  const std::vector<unsigned char> zeros(std::max(kZeroBlockBytes, inBytes), 0);
  // 16-bit stereo has 4 bytes per frame, so a block holds 1024 frames and 2500 zero frames go in
  // as 1024, 1024 and 452.
  const unsigned long perBlock = static_cast<unsigned long>(zeros.size() / inBytes);
  for (unsigned long left = frames; left != 0;) {
    const unsigned long n = std::min(left, perBlock);
    Put(zeros.data(), n);
    left -= n;
  }
}

bool AudioResamplerSoX::Flush() {
  const std::size_t outBytes = _OutFrameBytes();
  // Without a channel count there is no frame size; returning here keeps a zero divisor out of the
  // room calculation below.
  if (outBytes == 0) return true;
  if (m_handle == nullptr) return false;
  // libsoxr hands out its tail in pieces; keep asking until it gives nothing.
  for (;;) {
    const std::size_t old = m_buffer.size();
    const std::size_t room = std::max((m_buffer.capacity() - old) / outBytes, kFlushChunkFrames);
    m_buffer.resize(old + room * outBytes);
    std::size_t made = 0;
    // The null input marks the end of the signal, so this belongs after the last Put.
    const soxr_error_t error = soxr_process(m_handle, nullptr, 0, nullptr, m_buffer.data() + old, room, &made);
    if (error != nullptr || made > room) {
      m_buffer.resize(old);
      return false;
    }
    m_buffer.resize(old + made * outBytes);
    if (made == 0) return true;
  }
}

std::uint64_t AudioResamplerSoX::GetAvailableOutputSamples() {
  const std::size_t outBytes = _OutFrameBytes();
  return outBytes == 0 ? 0 : m_buffer.size() / outBytes;
}

bool AudioResamplerSoX::Get(unsigned char* destination, unsigned long frames) {
  // All or nothing: asking for 480 frames when 300 are held removes none. Asking for 0 fails too
  // while the buffer is empty.
  if (m_buffer.empty() || GetAvailableOutputSamples() < frames) return false;
  const std::size_t bytes = frames * _OutFrameBytes();
  std::memcpy(destination, m_buffer.data(), bytes);
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(bytes));
  return true;
}

const unsigned char* AudioResamplerSoX::GetPtrToOutSamples(unsigned long frames) {
  if (m_buffer.empty() || GetAvailableOutputSamples() < frames) return nullptr;
  // The pointer lasts only until a call changes the buffer, such as Put, Get or DropSamples.
  return m_buffer.data();
}

bool AudioResamplerSoX::DropSamples(unsigned long frames) {
  const std::uint64_t available = GetAvailableOutputSamples();
  // Unlike in Get, a request that is too large still takes effect: dropping 480 of 300 frames
  // empties the buffer and returns false, dropping exactly 300 returns true.
  if (available <= frames) {
    m_buffer.clear();
    return available == frames;
  }
  m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(frames * _OutFrameBytes()));
  return true;
}

void AudioResamplerSoX::Clear() {
  if (m_handle != nullptr) soxr_clear(m_handle);
  m_buffer.clear();
}

bool AudioResamplerSoX::SetIoRatio(double ratio, unsigned long slewLength) {
  // Kept even when no handle runs or the rate is fixed, so that a later variable-rate Start can
  // apply it.
  m_ioRatio = ratio;
  if (m_variableRate && m_handle != nullptr) soxr_set_io_ratio(m_handle, ratio, slewLength);
  return true;
}

std::shared_ptr<IAudioResampler> CreateAudioResamplerSoX() { return std::make_shared<AudioResamplerSoX>(); }

}  // namespace dsp
