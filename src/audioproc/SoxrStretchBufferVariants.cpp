// The push and pull paths of the two resampling buffer variants.
#include "audioproc/SoxrStretchBuffer.h"

namespace Media {

namespace {

// Expects a count that is not negative; the cast would turn a negative one into a huge frame
// number.
unsigned long Frames(const media::SampleCounter& count) { return static_cast<unsigned long>(count.count); }

// A writer's block copied into a staging vector of interleaved floats.
const float* Stage(const StretchBufferWriter& fill, const media::SampleCounter& count, std::size_t floats,
                   std::vector<float>& staging) {
  // The vector only grows, so a run of blocks of equal size allocates once. The pointer returned
  // holds until a larger block forces the next resize.
  if (staging.size() < floats) staging.resize(floats);
  fill(staging.data(), count, media::SampleCounter(0), dsp::AudioChannelPlacement::Interleaved, std::nullopt);
  return staging.data();
}

}  // namespace

// ---- resampling on the pushing thread --------------------------------------------------------

SoxrStretchBufferOnPush::SoxrStretchBufferOnPush(metrics::Registry& registry, const metrics::Labels& labels,
                                                 std::wstring name)
    : SoxrStretchBuffer(registry, labels, std::move(name)) {}

// Works in two locked sections with the conversion between them, so a pull never waits for the
// resampler. This relies on there being one pushing thread, because m_resampled is touched without
// the lock.
bool SoxrStretchBufferOnPush::PushDataInternal(const float* samples, const media::SampleCounter& count) {
  const unsigned long n = Frames(count);
  {
    std::lock_guard lock(m_mutex);
    if (!IsPushAndPullStarted()) return true;
    _FeedRateMeterIn(n);
  }
  // Leaves room for twice the input: a block of 960 floats gets 1920 for its converted form.
  if (m_resampled.size() < 2 * _Floats(n)) m_resampled.resize(2 * _Floats(n));
  const float* output = samples;
  // These starting values serve the case without a resampler, where the caller's block goes to the
  // ring unchanged.
  unsigned long used = n;
  unsigned long produced = n;
  if (m_resampler) {
    _Resample(samples, n, m_resampled, &used, &produced);
    output = m_resampled.data();
  }
  std::lock_guard lock(m_mutex);
  if (produced == 0 && m_state == EWorkingState::Ready) {
    _LogIfEnabled(L": Zero output done. Probably this should never happen");
    return true;
  }
  CheckWorkingState();
  bool result = true;
  if (_Floats(n) > m_ring.Free()) {
    // The earlier state is kept so that overflows repeated while already Warming are not logged
    // again. The block is still appended below; only the false result tells the caller of the
    // discontinuity.
    const EWorkingState before = m_state;
    SetWorkingState(EWorkingState::Warming);
    result = false;
    if (before != EWorkingState::Warming) _LogIfEnabled(L": Total overflow");
  }
  HandleIoRatio(produced);
  m_ring.Append(output, _Floats(produced));
  return result;
}

// The writer runs before the started check and outside the lock, so it is called even when the
// block is then dropped.
bool SoxrStretchBufferOnPush::PushDataInternal(const StretchBufferWriter& fill, const media::SampleCounter& count) {
  return PushDataInternal(Stage(fill, count, _Floats(Frames(count)), m_fillStaging), count);
}

bool SoxrStretchBufferOnPush::PullDataInternal(float* samples, const media::SampleCounter& count) {
  const unsigned long n = Frames(count);
  std::lock_guard lock(m_mutex);
  if (!IsPushAndPullStarted()) {
    _WriteSilence(samples, n);
    return true;
  }
  _FeedRateMeterOut(n);
  if (m_state != EWorkingState::Ready) {
    _WriteSilence(samples, n);
    return m_state == EWorkingState::Error;
  }
  // A short ring gives silence for the whole request, never a partial read: with 300 floats stored
  // and 960 asked for, Read is not called.
  if (m_ring.Stored() < _Floats(n)) {
    m_state = EWorkingState::Error;
    _LogIfEnabled(L": Total underflow");
    _WriteSilence(samples, n);
    return false;
  }
  m_ring.Read(samples, _Floats(n));
  return true;
}

// ---- resampling on the pulling thread --------------------------------------------------------

SoxrStretchBufferOnPull::SoxrStretchBufferOnPull(metrics::Registry& registry, const metrics::Labels& labels,
                                                 std::wstring name)
    : SoxrStretchBuffer(registry, labels, std::move(name)) {}

// True means the push ends here with *ok as its result. Error is left standing for the next pull
// to clear, and pushes until then are refused. The caller holds m_mutex.
bool SoxrStretchBufferOnPull::_BeforePushData(unsigned long frames, bool* ok) {
  *ok = true;
  if (!IsPushAndPullStarted()) return true;
  _FeedRateMeterIn(frames);
  if (m_state == EWorkingState::Error) {
    *ok = false;
    return true;
  }
  // Init empties both halves, so it must run only while the exchange is smaller than the ring, as
  // on the first push. A ring of 9600 floats in 2 channels gives halves of 4800 frames.
  if (m_exchange.GetFloatCapacity() < m_ring.Size())
    m_exchange.Init(m_channels, static_cast<std::int64_t>(m_ring.Size() / m_channels));
  return false;
}

// Also discards the part of the block that did fit, so no audio from before the gap waits in the
// exchange when pushing resumes.
void SoxrStretchBufferOnPull::_OnPushError() {
  m_exchange.Clear();
  const EWorkingState before = m_state;
  m_state = EWorkingState::Error;
  if (before != EWorkingState::Error) _LogIfEnabled(L": Total overflow (push)");
}

// One body serves both kinds of source. The copy or the writer call happens under m_mutex, so a
// pull waits for it.
template <class Source>
bool SoxrStretchBufferOnPull::_Push(const Source& source, const media::SampleCounter& count) {
  const unsigned long n = Frames(count);
  std::lock_guard lock(m_mutex);
  bool ok = true;
  if (_BeforePushData(n, &ok)) return ok;
  if (!m_exchange.Push(source, n)) {
    _OnPushError();
    return false;
  }
  return true;
}

bool SoxrStretchBufferOnPull::PushDataInternal(const float* samples, const media::SampleCounter& count) {
  return _Push(samples, count);
}

bool SoxrStretchBufferOnPull::PushDataInternal(const StretchBufferWriter& fill, const media::SampleCounter& count) {
  return _Push(fill, count);
}

// Takes the gathered half under the lock, converts it without the lock so pushes can go on, then
// locks again to fill and read the ring.
bool SoxrStretchBufferOnPull::PullDataInternal(float* samples, const media::SampleCounter& count) {
  const unsigned long n = Frames(count);
  bool result = true;
  const float* collected = nullptr;
  unsigned long m = 0;
  {
    std::lock_guard lock(m_mutex);
    if (!IsPushAndPullStarted()) {
      _WriteSilence(samples, n);
      return true;
    }
    _FeedRateMeterOut(n);
    // A push left this Error. It is reported once as false and turned into Warming; with the
    // exchange cleared, the Pull below yields 0 frames.
    if (m_state == EWorkingState::Error) {
      m_exchange.Clear();
      SetWorkingState(EWorkingState::Warming);
      result = false;
    } else if (m_state == EWorkingState::Warming && _HasTarget()) {
      m_state = EWorkingState::Ready;
    }
    collected = m_exchange.Pull(&m);
  }

  // The resampler and its output block belong to this thread; the half taken stays untouched
  // by pushes until the next pull.
  const float* output = collected;
  unsigned long produced = m;
  // Before the first push the exchange has no channels and hands out null with 0 frames, which
  // must not reach the resampler.
  if (m_resampler && m > 0) {
    // Takes the larger of two bounds: a ring of 9600 floats and a block of 960 give max(19200,
    // 1920) = 19200.
    const std::size_t room = 2 * m_ring.Size() > 2 * _Floats(m) ? 2 * m_ring.Size() : 2 * _Floats(m);
    if (m_resampled.size() < room) m_resampled.resize(room);
    unsigned long used = 0;
    _Resample(collected, m, m_resampled, &used, &produced);
    output = m_resampled.data();
    if (used != m) _Log(m_prefix + L": Resampler processed not the whole given buffer. This should never happen.", 0);
    if (produced == m_resampled.size() / m_channels)
      _Log(m_prefix + L": Resampler filled the whole given buffer. This should never happen.", 0);
  }

  std::lock_guard lock(m_mutex);
  // A push may have overflowed the exchange while the lock was released, so the state is tested
  // again and the block just converted is dropped too.
  if (m_state == EWorkingState::Error) {
    m_exchange.Clear();
    produced = 0;
    SetWorkingState(EWorkingState::Warming);
    result = false;
  } else if (m_state == EWorkingState::Warming && _HasTarget()) {
    m_state = EWorkingState::Ready;
  }
  if (produced > 0) {
    if (_Floats(produced) > m_ring.Free()) {
      m_exchange.Clear();
      const EWorkingState before = m_state;
      SetWorkingState(EWorkingState::Warming);
      result = false;
      if (before != EWorkingState::Warming) _LogIfEnabled(L": Total overflow (pull)");
    }
    m_ring.Append(output, _Floats(produced));
  }
  // This comes after the append, so the ring keeps filling while the device is given silence.
  if (m_state == EWorkingState::Warming) {
    _WriteSilence(samples, n);
    return result;
  }
  if (m_ring.Stored() < _Floats(n)) {
    SetWorkingState(EWorkingState::Warming);
    _LogIfEnabled(L": Total underflow");
    _WriteSilence(samples, n);
    return false;
  }
  m_ring.Read(samples, _Floats(n));
  HandleIoRatio(n);
  return result;
}

}  // namespace Media
