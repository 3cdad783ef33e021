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
// its lock and wake-up, rate, period, partition and error counts, with the Init and Deinit both
// devices run. `m_nameSuffix` (". Capture device name: ") completes every error text.
template <class DeviceBase>
class AlsaDevice : public DeviceBase {
 public:
  // Refused unless Created; the settings kept, the PCM opened with its period and partition
  // sized, the device's own period state reset, Initialized, the poll thread started.
  ErrInfo Init(const AudioDeviceInitSettings& settings) override {
    ErrInfo err = ERR_INFO();
    if (!this->Require(err, AudioDeviceState::Created,
                       L"Cannot init: state is not Created" + (m_nameSuffix + settings.DeviceName)))
      return err;
    m_settings = settings;  // the base fields of whichever settings object
    m_rate = settings.Format.GetSampleFrequency();
    ErrInfo opened = m_pcm.Open(settings, m_stream, m_nameSuffix);
    if (!opened.IsOk()) return opened;
    m_period = m_pcm.context.periodSize;
    m_partition.assign(m_pcm.partitionBytes, 0);
    ResetPeriodState(true);
    this->m_state = AudioDeviceState::Initialized;
    m_thread = std::thread([this] { AudioProcThread(); });
    return err;
  }
  // Stops; then, when Initialized, ends the poll thread, closes the PCM and forgets sizes and
  // settings.
  void Deinit() override {
    this->Stop();
    if (!EndPollThread(this->m_state, m_lock, m_wakeUp, m_thread)) return;
    m_pcm.Close();
    m_period = 0;
    m_partition.clear();
    ResetPeriodState(false);
    m_settings = AudioDeviceInitSettings{};
  }
  std::uint64_t GetActualPeriodSizeSamples() const override { return m_period.load(); }
  std::uint32_t GetSampleFrequency() const override { return m_rate.load(); }

 protected:
  AlsaDevice(snd_pcm_stream_t stream, const wchar_t* nameSuffix) : m_stream(stream), m_nameSuffix(nameSuffix) {}
  ~AlsaDevice() override = default;

  // The poll thread's loop; returns once the device is Created.
  virtual void AudioProcThread() = 0;
  // The device's own state of the period in hand, for a PCM just opened or just closed.
  virtual void ResetPeriodState(bool opened) = 0;
  // Start's checks: Initialized, a callback (`noCallback` names it otherwise), an interleaved
  // PCM format. False with `err` set.
  bool StartChecked(ErrInfo& err, const wchar_t* noCallback) const {
    const std::wstring suffix = m_nameSuffix + Name();
    if (!this->StartAllowed(err, L"Cannot start: not initialized" + suffix, noCallback + suffix)) return false;
    if (IsPcmInterleavedAudioType(m_settings.Format.GetCodecType())) return true;
    err.StrError(L"Cannot start: wrong audio format" + suffix);
    return false;
  }
  std::wstring Name() const { return m_settings.DeviceName; }

  const snd_pcm_stream_t m_stream;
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
