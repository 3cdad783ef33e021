// What the ALSA capture and playback devices share: opening the PCM their settings name with
// the settings' format and sizes, the poll set and the sizes of a frame, a period and the
// partition, closing it again, and ending the poll thread; the steps of Init and the checks of
// Start both take around them (`AlsaDevice<>`).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/devices/AlsaPcm.h"
#include "media/devices/AudioDeviceBase.h"

namespace media {

struct AlsaPcmDevice {
  // Refuses formats ALSA cannot carry and names ALSA does not list; the PCM opens
  // non-blocking. `nameSuffix` (". Capture device name: ") completes the error texts.
  ErrInfo Open(const AudioDeviceInitSettings& settings, snd_pcm_stream_t stream, const wchar_t* nameSuffix);
  // Closes the PCM (a failure goes to the log) and forgets every size.
  void Close();

  PcmContext context;
  std::string nameUtf8;
  std::vector<pollfd> pollDescriptors;
  std::size_t frameBytes = 0;
  std::size_t periodBytes = 0;  // one granted period
  // Re-cut into the requested period when ALSA granted another one.
  bool partitionerOn = false;
  std::size_t partitionBytes = 0;  // 0 without the partitioner
};

// Moves an Initialized device to Created and joins its poll thread; false (nothing done) in
// any other state.
bool EndPollThread(std::atomic<AudioDeviceState>& state, std::mutex& lock, std::condition_variable& wakeUp,
                   std::thread& thread);

// An ALSA device over the capture or playback device base: its settings, PCM, poll thread with
// its lock and wake-up, rate and error counts. `m_nameSuffix` (". Capture device name: ")
// completes every error text.
template <class DeviceBase>
class AlsaDevice : public DeviceBase {
 public:
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_period.load(); }
  std::uint32_t GetSampleFrequency() const override { return m_rate.load(); }

 protected:
  explicit AlsaDevice(const wchar_t* nameSuffix) : m_nameSuffix(nameSuffix) {}
  ~AlsaDevice() override = default;

  // Init's steps: refused unless Created, the settings kept, the PCM opened with its period and
  // partition sized, `prepare` for the device's own fields, Initialized, the poll thread running
  // `run`. False with `err` set.
  bool OpenAndRun(ErrInfo& err, const AudioDeviceInitSettings& settings, snd_pcm_stream_t stream,
                  const std::function<void()>& prepare, std::function<void()> run) {
    if (!this->Require(err, AudioDeviceState::Created,
                       L"Cannot init: state is not Created" + (m_nameSuffix + settings.DeviceName)))
      return false;
    m_settings = settings;  // the base fields of whichever settings object
    m_rate = settings.Format.GetSampleFrequency();
    ErrInfo opened = m_pcm.Open(settings, stream, m_nameSuffix);
    if (!opened.IsOk()) {
      err = opened;
      return false;
    }
    m_period = m_pcm.context.periodSize;
    m_partition.assign(m_pcm.partitionBytes, 0);
    prepare();
    this->m_state = AudioDeviceState::Initialized;
    m_thread = std::thread(std::move(run));
    return true;
  }
  // Start's checks: Initialized, a callback (`noCallback` names it otherwise), an interleaved
  // PCM format. False with `err` set.
  bool StartChecked(ErrInfo& err, const wchar_t* noCallback) const {
    const std::wstring suffix = m_nameSuffix + Name();
    if (!this->StartAllowed(err, L"Cannot start: not initialized" + suffix, noCallback + suffix)) return false;
    if (IsPcmInterleavedAudioType(m_settings.Format.GetCodecType())) return true;
    err.StrError(L"Cannot start: wrong audio format" + suffix);
    return false;
  }
  // Deinit's steps once stopped: the poll thread ended, the PCM closed, sizes and settings
  // forgotten. False (nothing done) unless the device was Initialized.
  bool EndAndClose() {
    if (!EndPollThread(this->m_state, m_lock, m_wakeUp, m_thread)) return false;
    m_pcm.Close();
    m_period = 0;
    m_partition.clear();
    m_settings = AudioDeviceInitSettings{};
    return true;
  }
  std::wstring Name() const { return m_settings.DeviceName; }

  const wchar_t* const m_nameSuffix;
  AudioDeviceInitSettings m_settings;
  AlsaPcmDevice m_pcm;
  std::thread m_thread;
  std::condition_variable m_wakeUp;
  std::mutex m_lock;
  std::atomic<std::uint32_t> m_rate{0};
  std::atomic<std::uint64_t> m_period{0};  // the granted period, in frames
  std::vector<unsigned char> m_partition;  // one requested period when the partitioner cuts
  AlsaErrorStatistics m_errors;
};

}  // namespace media
