#include "media/devices/AudioCaptureDeviceAlsa.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "base/MyThread.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"

namespace media {

namespace {

const wchar_t kNameSuffix[] = L". Capture device name: ";

}  // namespace

AudioCaptureDeviceAlsa::AudioCaptureDeviceAlsa() : AlsaDevice(SND_PCM_STREAM_CAPTURE, kNameSuffix) {}

AudioCaptureDeviceAlsa::~AudioCaptureDeviceAlsa() { Deinit(); }

void AudioCaptureDeviceAlsa::ResetPeriodState(bool opened) {
  m_partitionFill = 0;
  m_pollBeforeRead = !opened;
}

ErrInfo AudioCaptureDeviceAlsa::Start() {
  ErrInfo err = ERR_INFO();
  if (!StartChecked(err, L"Cannot start: sink callback not set")) return err;

  std::unique_lock lock(m_lock);
  m_currentBuffer = m_bufferCallback ? AudioBuffer::Allocate(m_settings.Format) : AudioBufferPtr{};
  m_recordPosition = 0;
  struct Step {
    int (AlsaApi::*call)(snd_pcm_t*);
    const wchar_t* failure;
  };
  static constexpr Step kSteps[] = {
      {&AlsaApi::Drop, L"Cannot start: unable to recover after failed drop"},
      {&AlsaApi::Prepare, L"Cannot start: unable to recover after failed prepare"},
      {&AlsaApi::Start, L"Cannot start: unable to recover after failed start"},
  };
  for (const Step& step : kSteps) {
    const int r = (Alsa().*step.call)(m_pcm.context.pcm);
    if (r < 0 && Recover(r) < 0) {
      m_currentBuffer.reset();  // a failed start leaves the device Initialized
      return err.StrError(step.failure + (kNameSuffix + Name()));
    }
  }
  m_pollBeforeRead = true;
  m_state = AudioDeviceState::Started;
  lock.unlock();
  m_wakeUp.notify_all();
  return err;
}

void AudioCaptureDeviceAlsa::Stop() {
  {
    std::lock_guard lock(m_lock);
    if (m_state.load() != AudioDeviceState::Started) return;
    m_state = AudioDeviceState::Initialized;
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_RUNNING) {
      const int r = Alsa().Drop(m_pcm.context.pcm);
      if (r < 0) Recover(r);
    }
    m_partitionFill = 0;
    m_currentBuffer.reset();
  }
  m_wakeUp.notify_all();
}

void AudioCaptureDeviceAlsa::AudioProcThread() {
  MakePollThreadRealtime(m_settings.RealtimeThread);
  std::vector<unsigned char> block(m_pcm.periodBytes, 0);
  const snd_pcm_uframes_t period = m_pcm.context.periodSize;
  std::size_t writeOffset = 0;
  snd_pcm_uframes_t missing = period;
  long lastMinute = 0;

  std::unique_lock lock(m_lock);
  for (;;) {
    const AudioDeviceState state = m_state.load();
    if (state == AudioDeviceState::Created) return;
    if (state != AudioDeviceState::Started) {
      m_wakeUp.wait(lock);
      continue;
    }
    const long minute = MonotonicMinute();
    if (minute != lastMinute) {
      lastMinute = minute;
      WriteErrors();
    }
    if (m_pollBeforeRead) {
      lock.unlock();
      Alsa().Poll(m_pcm.pollDescriptors.data(), m_pcm.pollDescriptors.size(), 1);
      lock.lock();
      if (m_state.load() != AudioDeviceState::Started) continue;
      unsigned short revents = 0;
      Alsa().PollDescriptorsRevents(m_pcm.context.pcm, m_pcm.pollDescriptors.data(),
                                    static_cast<unsigned>(m_pcm.pollDescriptors.size()), &revents);
      if (revents & POLLERR) {
        const snd_pcm_state_t alsaState = Alsa().State(m_pcm.context.pcm);
        int recovered = 0;
        if (alsaState == SND_PCM_STATE_XRUN) {
          recovered = Recover(-EPIPE);
        } else if (alsaState == SND_PCM_STATE_SUSPENDED) {
          recovered = Recover(-ESTRPIPE);
        } else {
          LogError(AlsaErrorStatistics::kUndefinedError);
          recovered = -1;
        }
        if (recovered < 0) {
          lock.unlock();  // nobody waits on the device while it sleeps
          SleepOneMillisecond();
          lock.lock();
          continue;
        }
      }
      if (!(revents & POLLIN) && m_pollBeforeRead) continue;
    }
    const snd_pcm_sframes_t read = Alsa().ReadI(m_pcm.context.pcm, block.data() + writeOffset, missing);
    if (read == -EAGAIN) {
      m_pollBeforeRead = true;  // nothing there yet: wait for the device
      continue;
    }
    if (read < 0) {
      LogError(static_cast<int>(read));
      if (Alsa().Recover(m_pcm.context.pcm, static_cast<int>(read), 0) < 0) {
        LogError(AlsaErrorStatistics::kRecoveryError);
        m_pollBeforeRead = true;
      } else {
        m_pollBeforeRead = false;
      }
      continue;
    }
    if (Alsa().State(m_pcm.context.pcm) == SND_PCM_STATE_RUNNING) m_pollBeforeRead = true;
    const auto frames = static_cast<snd_pcm_uframes_t>(read);
    m_recordPosition += frames;
    missing -= std::min(missing, frames);
    if (missing > 0) {
      writeOffset += frames * m_pcm.frameBytes;
      continue;
    }
    Send(block.data(), m_pcm.periodBytes);
    missing = period;
    writeOffset = 0;
  }
}

void AudioCaptureDeviceAlsa::Send(const unsigned char* data, std::size_t length) {
  if (m_pcm.partitionerOn) {
    SendViaPartitioner(data, length);
  } else {
    SendDirectly(data, length);
  }
}

void AudioCaptureDeviceAlsa::SendDirectly(const unsigned char* data, std::size_t length) {
  if (m_bufferCallback && m_currentBuffer) {
    m_currentBuffer->GetBufferPtr()->AttachMemoryToBuffer(const_cast<unsigned char*>(data), length, length);
    m_bufferCallback(m_currentBuffer);
  } else if (m_dataCallback) {
    m_dataCallback(data, length);
  }
}

void AudioCaptureDeviceAlsa::SendViaPartitioner(const unsigned char* data, std::size_t length) {
  const std::size_t size = m_partition.size();
  while (length > 0) {
    const std::size_t take = std::min(length, size - m_partitionFill);
    std::memcpy(m_partition.data() + m_partitionFill, data, take);
    m_partitionFill += take;
    data += take;
    length -= take;
    if (m_partitionFill == size) {
      SendDirectly(m_partition.data(), size);
      m_partitionFill = 0;
    }
  }
}

int AudioCaptureDeviceAlsa::Recover(int code) {
  LogError(code);
  const int r = Alsa().Recover(m_pcm.context.pcm, code, 0);
  if (r < 0) {
    LogError(AlsaErrorStatistics::kRecoveryError);
    return r;
  }
  m_pollBeforeRead = false;
  return 0;
}

void AudioCaptureDeviceAlsa::WriteErrors() { m_errors.Write(L"Capture device error statistics.\n", Name()); }

}  // namespace media
