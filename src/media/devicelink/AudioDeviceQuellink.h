// Audio devices on the device link. One shared AudioDeviceQuellink per unit holds the device
// object, its control link and its audio cycle; at most one capture and one playback user share
// it. Each cycle (192 samples, on the device link's network thread, with the shared device's
// mutex held) hands the inputs to the capture user and asks the playback user for the outputs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/devicelink/Quellink.h"
#include "media/devices/AudioDeviceBase.h"

namespace Network {
class INetManager;
}

namespace media {

class IAudioSystemInternal;
class AudioCaptureDeviceQuellink;
class AudioPlaybackDeviceQuellink;

class AudioDeviceQuellink {
 public:
  AudioDeviceQuellink(std::shared_ptr<Network::INetManager> jsonReactor,
                      std::shared_ptr<Network::INetManager> rtpReactor);
  AudioDeviceQuellink(const AudioDeviceQuellink&) = delete;
  AudioDeviceQuellink& operator=(const AudioDeviceQuellink&) = delete;
  virtual ~AudioDeviceQuellink();

  // The users call these with the device mutex held.
  ErrInfo InitCapture(const AudioDeviceInitSettingsQuellink& settings, const Quellink::DeviceInfoEx& info,
                      AudioCaptureDeviceQuellink* user);
  ErrInfo InitPlayback(const AudioDeviceInitSettingsQuellink& settings, const Quellink::DeviceInfoEx& info,
                       AudioPlaybackDeviceQuellink* user);
  ErrInfo StartCapture();
  ErrInfo StartPlayback();
  void StopCapture();
  void StopPlayback();
  void DeinitCapture();
  void DeinitPlayback();

  std::uint32_t GetSampleFrequency();
  std::uint32_t GetActualPeriodSizeSamples();
  std::uint32_t _GetSampleFrequency() const { return m_sampleFrequency; }
  std::uint32_t _GetActualPeriodSizeSamples() const { return m_periodSize; }
  std::uint32_t _GetNumChansPlayback() const { return m_playbackChannels; }
  std::uint32_t _GetNumChansCapture() const { return m_captureChannels; }
  std::mutex& _GetDeviceMutex() { return m_mutex; }
  const Quellink::DeviceStartSettings& _GetStartSettings() const { return m_startSettings; }

  // The first PCM format of the device's rate (any rate when it reports 0) with at most twice
  // the inputs (capture) or outputs (playback) as channels; 0xFFFFFFFF when none.
  static std::uint32_t GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats,
                                                  const Quellink::DeviceInfoEx& info, AudioDeviceType type);

  // The device's cycle: inputs to the capture user, outputs from the playback user.
  void _RtpCallbackForLibCommon(std::vector<float*>& inputs, std::vector<float*>& outputs, std::uint64_t samples);

 private:
  ErrInfo _InitDevice(const AudioDeviceInitSettingsQuellink& settings, const Quellink::DeviceInfoEx& info);
  void _DeinitDevice();
  bool _CaptureRunning() const;
  bool _PlaybackRunning() const;

  std::shared_ptr<Network::INetManager> m_jsonReactor;
  std::shared_ptr<Network::INetManager> m_rtpReactor;
  std::mutex m_mutex;
  std::unique_ptr<Quellink::IDevice> m_device;
  Quellink::DeviceStartSettings m_startSettings;
  std::wstring m_localAddress;
  std::uint32_t m_sampleFrequency = 0;
  std::uint32_t m_periodSize = 0;
  std::uint32_t m_playbackChannels = 0;
  std::uint32_t m_captureChannels = 0;
  AudioPlaybackDeviceQuellink* m_playbackUser = nullptr;
  AudioCaptureDeviceQuellink* m_captureUser = nullptr;
};

// The format and the device channels one device-link user asked for.
struct AudioDeviceQuellinkStartInfo {
  std::uint32_t SampleFrequency = 0;
  AudioCodecType CodecType = AudioCodecType::Undefined;
  std::uint32_t NumChannels = 0;
  std::uint32_t ChannelMask = 0;  // bit i: device channel i; 0: no valid selection

  // Sets the mask from the ranges (empty: the first NumChannels channels); false, the mask
  // then meaningless, when the selection is not exactly NumChannels channels below deviceChannels.
  bool MakeMaskCheckNumChans(std::uint32_t deviceChannels, const ChannelRangeList& ranges);
};

// What both users of a shared device-link device keep and do alike, over the capture or playback
// device base; every read of the state and position takes the shared device's mutex.
template <class DeviceBase>
class AudioDeviceQuellinkUser : public DeviceBase {
 public:
  AudioDeviceState _GetState() const { return this->m_state.load(); }
  bool Started() const override { return GetState() == AudioDeviceState::Started; }
  AudioDeviceState GetState() const override { return _LockedState(); }
  std::uint64_t GetActualPeriodSizeSamples() const override { return _Period(); }
  std::uint32_t GetSampleFrequency() const override { return _Rate(); }

 protected:
  explicit AudioDeviceQuellinkUser(IAudioSystemInternal& audioSystem) : m_audioSystem(audioSystem) {}
  ~AudioDeviceQuellinkUser() override = default;

  AudioDeviceState _LockedState() const;
  std::uint64_t _LockedPosition() const;
  std::uint64_t _Period() const { return m_device ? m_device->GetActualPeriodSizeSamples() : 0; }
  std::uint32_t _Rate() const { return m_device ? m_device->GetSampleFrequency() : 0; }
  // The checks of Start before the shared device is asked, with the device mutex held.
  ErrInfo _CheckStart(const AudioDeviceQuellink& device, const char* notInitialized, const char* mismatch) const;
  // Stops through the shared device and lets the user drop its buffers, under the mutex.
  void _Stop(const wchar_t* notInitialized, void (AudioDeviceQuellink::*stop)(), const std::function<void()>& drop);
  // Stops when running, leaves the shared device and gives the acquisition back.
  void _Deinit(void (AudioDeviceQuellink::*deinit)(), const std::function<void()>& stop);

  IAudioSystemInternal& m_audioSystem;
  std::shared_ptr<AudioDeviceQuellink> m_device;
  std::wstring m_deviceName;
  AudioDeviceQuellinkStartInfo m_startInfo;
  std::uint64_t m_position = 0;
};

class AudioCaptureDeviceQuellink : public AudioDeviceQuellinkUser<AudioCaptureDeviceBase> {
 public:
  explicit AudioCaptureDeviceQuellink(IAudioSystemInternal& audioSystem);
  // The shared device calls users through plain pointers: a user leaves it before it goes.
  ~AudioCaptureDeviceQuellink() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  std::uint64_t GetRecordPosition() const override { return _LockedPosition(); }

  void _RtpCallbackForCapture(const std::vector<float*>& inputs, std::uint64_t samples);

 private:
  AudioBufferPtr m_buffer;
  std::vector<const void*> m_channels;
};

class AudioPlaybackDeviceQuellink : public AudioDeviceQuellinkUser<AudioPlaybackDeviceBase> {
 public:
  explicit AudioPlaybackDeviceQuellink(IAudioSystemInternal& audioSystem);
  ~AudioPlaybackDeviceQuellink() override;

  ErrInfo Init(const AudioDeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  std::uint64_t GetPlaybackPosition() const override { return _LockedPosition(); }

  void _RtpCallbackForPlayback(std::vector<float*>& outputs, std::uint64_t samples);

 private:
  AudioBufferPtr m_floatBuffer;
  AudioBufferPtr m_appBuffer;
};

}  // namespace media
