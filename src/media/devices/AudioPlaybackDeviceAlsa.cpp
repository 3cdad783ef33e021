#include "media/devices/AudioPlaybackDeviceAlsa.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace media {

namespace {

const wchar_t kNameSuffix[] = L". Playback device name: ";

bool IsRunning(AudioDeviceState state) {
  return state == AudioDeviceState::Started || state == AudioDeviceState::Draining;
}

}  // namespace

AudioPlaybackDeviceAlsa::AudioPlaybackDeviceAlsa() : AlsaDevice(SND_PCM_STREAM_PLAYBACK, kNameSuffix) {}

AudioPlaybackDeviceAlsa::~AudioPlaybackDeviceAlsa() { Deinit(); }

bool AudioPlaybackDeviceAlsa::Started() const { return IsRunning(m_state.load()); }

void AudioPlaybackDeviceAlsa::ResetPeriodState(bool opened) {
  m_unread = 0;
  m_lastRefill = 0;
  m_pcmRunning = !opened;
}

ErrInfo AudioPlaybackDeviceAlsa::Start() {
  ErrInfo err = ERR_INFO();
  if (!StartChecked(err, L"Cannot start: source callback not set")) return err;
  {
    std::lock_guard lock(m_lock);
    m_callbackBuffer = m_bufferCallback ? AudioBuffer::Allocate(m_settings.Format) : AudioBufferPtr{};
    m_position = 0;
    m_state = AudioDeviceState::Started;
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_SETUP) {
      const int r = Alsa().Prepare(m_pcm.context.pcm);
      if (r < 0) Recover(r);
    }
  }
  m_wakeUp.notify_all();
  return err;
}

void AudioPlaybackDeviceAlsa::Stop() {
  {
    std::lock_guard lock(m_lock);
    if (!IsRunning(m_state.load())) return;
    m_state = AudioDeviceState::Initialized;
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_RUNNING) {
      const int r = Alsa().Drop(m_pcm.context.pcm);
      if (r < 0) Recover(r);
    }
    if (m_pcm.partitionerOn) m_unread = 0;
    m_callbackBuffer.reset();
  }
  m_wakeUp.notify_all();
}

int AudioPlaybackDeviceAlsa::Recover(int code) {
  m_errors.Count(code);
  const int r = Alsa().Recover(m_pcm.context.pcm, code, 0);
  if (r < 0) {
    m_errors.Count(AlsaErrorStatistics::kRecoveryError);
    return r;
  }
  m_pcmRunning = false;
  return 0;
}

void AudioPlaybackDeviceAlsa::WriteErrors() { m_errors.Write(L"Playback device error statistics.\n", Name()); }

std::size_t AudioPlaybackDeviceAlsa::InvokeUserCallBack(unsigned char* destination, std::size_t bytes) {
  std::size_t delivered = 0;
  if (m_bufferCallback && m_callbackBuffer) {
    m_callbackBuffer->GetBufferPtr()->AttachMemoryToBuffer(destination, bytes, bytes);
    m_bufferCallback(m_callbackBuffer);
    delivered = m_callbackBuffer->GetDataSize();
  } else if (m_dataCallback) {
    delivered = m_dataCallback(destination, bytes);
  }
  return std::min(delivered, bytes);  // more than asked counts as the whole block
}

bool AudioPlaybackDeviceAlsa::RecvDirectly(unsigned char* destination, std::size_t bytes) {
  const std::size_t delivered = InvokeUserCallBack(destination, bytes);
  if (delivered == bytes) return true;
  std::memset(destination + delivered, 0, bytes - delivered);
  return false;
}

bool AudioPlaybackDeviceAlsa::RecvViaPartitioner(unsigned char* destination, std::size_t bytes) {
  std::size_t filled = 0;
  while (filled < bytes) {
    if (m_unread > m_partition.size()) {
      m_unread = 0;
      break;
    }
    if (m_unread == 0) {
      m_lastRefill = InvokeUserCallBack(m_partition.data(), m_partition.size());
      m_unread = m_lastRefill;
      if (m_unread == 0) break;
    }
    const std::size_t take = std::min(m_unread, bytes - filled);
    std::memcpy(destination + filled, m_partition.data() + (m_lastRefill - m_unread), take);
    m_unread -= take;
    filled += take;
  }
  if (filled == bytes) return true;
  std::memset(destination + filled, 0, bytes - filled);
  return false;
}

bool AudioPlaybackDeviceAlsa::Fill(unsigned char* destination, std::size_t bytes) {
  return m_pcm.partitionerOn ? RecvViaPartitioner(destination, bytes) : RecvDirectly(destination, bytes);
}

void AudioPlaybackDeviceAlsa::AudioProcThread() {
  MakePollThreadRealtime(m_settings.RealtimeThread);
  std::vector<unsigned char> block(m_pcm.periodBytes, 0);
  const snd_pcm_uframes_t period = m_pcm.context.periodSize;
  snd_pcm_uframes_t pending = 0;
  std::size_t writeOffset = 0;
  long lastMinute = 0;

  // The drain has played out: back to Initialized with the PCM prepared again.
  const auto drained = [&] {
    m_state = AudioDeviceState::Initialized;
    if (m_completeCallback) m_completeCallback();
    Recover(-EPIPE);
    pending = 0;
  };
  const auto write = [&] {
    const snd_pcm_sframes_t n = Alsa().WriteI(m_pcm.context.pcm, block.data() + writeOffset, pending);
    if (n == -EAGAIN) {
      m_pcmRunning = true;  // no room yet: wait for it through poll
      return;
    }
    if (n < 0) {
      Recover(static_cast<int>(n));
      return;
    }
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_RUNNING) m_pcmRunning = true;
    const auto frames = std::min(static_cast<snd_pcm_uframes_t>(n), pending);
    m_position += frames;
    pending -= frames;
    writeOffset += frames * m_pcm.frameBytes;
  };
  const auto drainCheck = [&] {
    const snd_pcm_sframes_t avail = Alsa().Avail(m_pcm.context.pcm);
    if (avail == -EPIPE) return drained();
    Alsa().WriteI(m_pcm.context.pcm, block.data(), 0);
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_RUNNING) m_pcmRunning = true;
  };

  std::unique_lock lock(m_lock);
  for (;;) {
    const AudioDeviceState state = m_state.load();
    if (state == AudioDeviceState::Created) return;
    if (state == AudioDeviceState::Initialized) {
      m_wakeUp.wait(lock);
      continue;
    }
    const long minute = MonotonicMinute();
    if (minute != lastMinute) {
      lastMinute = minute;
      WriteErrors();
    }
    if (pending == 0 && state == AudioDeviceState::Started) {
      if (!Fill(block.data(), m_pcm.periodBytes)) m_state = AudioDeviceState::Draining;
      pending = period;
      writeOffset = 0;
    }
    const bool draining = m_state.load() == AudioDeviceState::Draining;
    if (!m_pcmRunning) {
      if (draining && pending == 0) {
        drainCheck();
      } else {
        write();
      }
      continue;
    }
    // Wait for room.
    lock.unlock();
    if (pending == 0 && draining) SleepOneMillisecond();
    Alsa().Poll(m_pcm.pollDescriptors.data(), m_pcm.pollDescriptors.size(), 1);
    lock.lock();
    const AudioDeviceState now = m_state.load();
    if (now == AudioDeviceState::Created) return;
    if (!IsRunning(now)) continue;
    unsigned short revents = 0;
    Alsa().PollDescriptorsRevents(m_pcm.context.pcm, m_pcm.pollDescriptors.data(),
                                  static_cast<unsigned>(m_pcm.pollDescriptors.size()), &revents);
    if (revents & POLLERR) {
      const snd_pcm_state_t alsaState = Alsa().State(m_pcm.context.pcm);
      int recovered = -1;
      if (alsaState == SND_PCM_STATE_XRUN) {
        // An underrun while draining with nothing pending is the drain's end: the PCM has
        // played out everything, and a prepared PCM would never report it.
        if (now == AudioDeviceState::Draining && pending == 0) {
          m_errors.Count(-EPIPE);
          m_state = AudioDeviceState::Initialized;
          if (m_completeCallback) m_completeCallback();
          const int r = Alsa().Recover(m_pcm.context.pcm, -EPIPE, 0);
          if (r < 0) m_errors.Count(AlsaErrorStatistics::kRecoveryError);
          m_pcmRunning = false;
          continue;
        }
        recovered = Recover(-EPIPE);
      } else if (alsaState == SND_PCM_STATE_SUSPENDED) {
        recovered = Recover(-ESTRPIPE);
      } else {
        m_errors.Count(AlsaErrorStatistics::kUndefinedError);
      }
      if (recovered < 0) {
        lock.unlock();
        SleepOneMillisecond();
        lock.lock();
        continue;
      }
    }
    if (revents & POLLOUT) {
      if (m_state.load() == AudioDeviceState::Draining && pending == 0) {
        drainCheck();
      } else {
        write();
      }
    }
  }
}

}  // namespace media
