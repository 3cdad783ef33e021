#include "dsp/AudioResamplerDirect.h"

#include "dsp/AudioResamplerSoxr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dsp {

template <class Engine>
bool AudioResamplerT<Engine>::Start(double, double, unsigned long channels, bool variableRate,
                                    unsigned long) {
  m_engines.resize(channels);
  m_channels = channels;
  m_h = Engine::kH;
  m_d = Engine::kD;
  m_bulkDisabled = Engine::kBulkDisabled;
  m_position = Engine::kP0;
  m_bulkHistory.assign(channels * m_h, 0.0f);
  m_locked = false;
  m_historyInBulk = false;
  for (Engine& e : m_engines) e.Reset();
  return variableRate;
}

template <class Engine>
void AudioResamplerT<Engine>::SetIoRatio(double ratio, unsigned long rampFrames) {
  if (!std::isfinite(ratio) || !(ratio > 0.0)) return;  // would stall or corrupt the position
  if (rampFrames == 0) {
    m_ratio = m_targetRatio = ratio;
    m_ratioStep = 0.0;
  } else {
    m_targetRatio = ratio;
    m_ratioStep = (ratio - m_ratio) / static_cast<double>(rampFrames);
    if (m_ratioStep != 0.0) {
      m_locked = false;
      return;
    }
    m_ratio = ratio;
  }
  if (ratio != 1.0) m_locked = false;
}

template <class Engine>
void AudioResamplerT<Engine>::Clear() {
  m_position = Engine::kP0;
  for (Engine& e : m_engines) e.Reset();
}

template <class Engine>
void AudioResamplerT<Engine>::_Push(const float* frame) {
  for (unsigned long c = 0; c < m_channels; ++c) m_engines[c].Push(frame[c]);
}

template <class Engine>
void AudioResamplerT<Engine>::_PushZeros() {
  for (Engine& e : m_engines) e.Push(0.0f);
}

template <class Engine>
void AudioResamplerT<Engine>::_OutputPos0(float* frame) const {
  for (unsigned long c = 0; c < m_channels; ++c) frame[c] = m_engines[c].Pos0();
}

template <class Engine>
void AudioResamplerT<Engine>::_OutputAt(float* frame) {
  for (unsigned long c = 0; c < m_channels; ++c) frame[c] = m_engines[c].Value(m_position);
}

template <class Engine>
void AudioResamplerT<Engine>::_Advance() {
  m_position += m_ratio;
  if (m_ratioStep != 0.0) {
    m_ratio += m_ratioStep;
    if ((m_ratioStep > 0.0 && m_ratio >= m_targetRatio) ||
        (m_ratioStep < 0.0 && m_ratio <= m_targetRatio)) {
      m_ratio = m_targetRatio;
      m_ratioStep = 0.0;
    }
  } else if (m_ratio == 1.0) {
    // The phase creeps toward the nearest whole frame; at 1 the pass-through takes over.
    if (m_position < 1.5) {
      m_position -= 0.00001;
      if (m_position <= 1.0) {
        m_locked = true;
        m_position = 1.0;
        m_historyInBulk = false;
      }
    } else {
      m_position += 0.00001;
    }
  }
}

template <class Engine>
bool AudioResamplerT<Engine>::Process(const float* in, unsigned long inFrames,
                                      unsigned long* inUsed, float* out, unsigned long outFrames,
                                      unsigned long* outMade) {
  const unsigned long c = m_channels;
  if (!m_bulkDisabled) {
    const unsigned long n = std::min(inFrames, outFrames);
    if (m_locked && n >= 2 * m_h) {
      const unsigned long pending = m_h - m_d;
      if (m_historyInBulk) {
        std::memcpy(out, m_bulkHistory.data() + m_d * c, pending * c * sizeof(float));
      } else {
        for (unsigned long i = 0; i < pending; ++i) {
          _PushZeros();
          _OutputPos0(out + i * c);
        }
      }
      std::memcpy(out + pending * c, in, (n - pending) * c * sizeof(float));
      std::memcpy(m_bulkHistory.data(), in + (n - m_h) * c, m_h * c * sizeof(float));
      m_historyInBulk = true;
      *inUsed = n;
      *outMade = n;
      return true;
    }
    if (m_historyInBulk) {
      for (unsigned long i = 0; i < m_h; ++i) _Push(m_bulkHistory.data() + i * c);
      m_historyInBulk = false;
    }
  }
  unsigned long used = 0;
  unsigned long made = 0;
  while (used < inFrames && made < outFrames) {
    if (m_locked) {
      _Push(in + used * c);
      _OutputPos0(out + made * c);
      ++used;
      ++made;
    } else if (m_position < 1.0) {
      _OutputAt(out + made * c);
      ++made;
      _Advance();
    } else {
      m_position -= 1.0;
      _Push(in + used * c);
      ++used;
      if (m_position < 1.0) {
        _OutputAt(out + made * c);
        ++made;
        _Advance();
      }
    }
  }
  *inUsed = used;
  *outMade = made;
  return true;
}

template class AudioResamplerT<AudioResamplerEngineLin>;
template class AudioResamplerT<AudioResamplerEngineBez2>;
template class AudioResamplerT<AudioResamplerEngineBez3>;
template class AudioResamplerT<AudioResamplerEngineChb<4u, 4u>>;
template class AudioResamplerT<AudioResamplerEngineBez3f>;
template class AudioResamplerT<AudioResamplerEngineBez6>;
template class AudioResamplerT<AudioResamplerEngineLg6>;

IAudioResamplerDirect* CreateAudioResamplerDirect(AudioResamplerType type) {
  switch (type) {
    case AudioResamplerType::Lin: return new AudioResamplerT<AudioResamplerEngineLin>();
    case AudioResamplerType::Bez2: return new AudioResamplerT<AudioResamplerEngineBez2>();
    case AudioResamplerType::Bez3: return new AudioResamplerT<AudioResamplerEngineBez3>();
    case AudioResamplerType::Chb44: return new AudioResamplerT<AudioResamplerEngineChb<4u, 4u>>();
    case AudioResamplerType::Bez3f: return new AudioResamplerT<AudioResamplerEngineBez3f>();
    case AudioResamplerType::Bez6: return new AudioResamplerT<AudioResamplerEngineBez6>();
    case AudioResamplerType::Lg6: return new AudioResamplerT<AudioResamplerEngineLg6>();
    case AudioResamplerType::Soxr: return new AudioResamplerSoxr();
    case AudioResamplerType::None: break;
  }
  return nullptr;
}

IAudioResamplerDirect* CreateAudioResamplerDirect(unsigned long type) {
  switch (type) {
    case 1: return CreateAudioResamplerDirect(AudioResamplerType::Bez3);
    case 3: return CreateAudioResamplerDirect(AudioResamplerType::Bez3f);
    case 10: return CreateAudioResamplerDirect(AudioResamplerType::Soxr);
    default: return CreateAudioResamplerDirect(AudioResamplerType::Bez6);
  }
}

}  // namespace dsp
