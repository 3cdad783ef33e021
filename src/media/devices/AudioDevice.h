// The capture and playback device interfaces every driver family implements, and the settings a
// device is opened with. Lifecycle: Created, Init -> Initialized, Start -> Started, Stop ->
// Initialized, Deinit -> Created. Callbacks run on the device's own thread; owners set them
// before Start or while stopped and never call back into the device from inside one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/ErrInfo.h"
#include "media/AudioBuffer.h"
#include "media/devices/AudioRoutingConfig.h"
#include "mediatypes/AudioDeviceRef.h"
#include "mediatypes/AudioFormat.h"

namespace media {

class AudioDeviceInitSettingsASIO;
class AudioDeviceInitSettingsQuellink;
class AudioDeviceInitSettingsEmulation;

class AudioDeviceInitSettings {
 public:
  AudioDeviceInitSettings() = default;
  AudioDeviceInitSettings(const AudioDeviceInitSettings&) = default;
  AudioDeviceInitSettings& operator=(const AudioDeviceInitSettings&) = default;
  virtual ~AudioDeviceInitSettings() = default;

  // Each subclass answers itself to its own pair; everything else answers null.
  virtual operator AudioDeviceInitSettingsASIO*() { return nullptr; }
  virtual operator const AudioDeviceInitSettingsASIO*() const { return nullptr; }
  virtual operator AudioDeviceInitSettingsQuellink*() { return nullptr; }
  virtual operator const AudioDeviceInitSettingsQuellink*() const { return nullptr; }
  virtual operator AudioDeviceInitSettingsEmulation*() { return nullptr; }
  virtual operator const AudioDeviceInitSettingsEmulation*() const { return nullptr; }

  std::wstring DeviceName;
  AudioFormat Format;
  std::uint32_t BufferSizeSamples = 0;
  std::uint32_t PeriodSizeSamples = 0;
  bool UsePartitioner = false;
  bool RealtimeThread = true;
};

using ChannelRangeList = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

class AudioDeviceInitSettingsASIO : public AudioDeviceInitSettings {
 public:
  operator AudioDeviceInitSettingsASIO*() override { return this; }
  operator const AudioDeviceInitSettingsASIO*() const override { return this; }

  ChannelRangeList InputChannelRanges;
};

class AudioDeviceInitSettingsQuellink : public AudioDeviceInitSettings {
 public:
  operator AudioDeviceInitSettingsQuellink*() override { return this; }
  operator const AudioDeviceInitSettingsQuellink*() const override { return this; }

  std::uint16_t LocalJsonPort = 0;  // 0: the device picks one
  std::uint16_t LocalRtpPort = 0;
  ChannelRangeList ChannelRanges;  // first and last device channel, both included
};

class AudioDeviceInitSettingsEmulation : public AudioDeviceInitSettings {
 public:
  operator AudioDeviceInitSettingsEmulation*() override { return this; }
  operator const AudioDeviceInitSettingsEmulation*() const override { return this; }

  media::SinusGeneratorInfo SinusGeneratorInfo;
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual ErrInfo Init(const AudioDeviceInitSettings& settings) = 0;
  virtual void Deinit() = 0;
  virtual ErrInfo Start() = 0;
  virtual void Stop() = 0;
  virtual bool Started() const = 0;
  virtual AudioDeviceState GetState() const = 0;
  virtual std::uint64_t GetActualPeriodSizeSamples() const = 0;
  virtual std::uint32_t GetSampleFrequency() const = 0;
};

using CapturedBufferCallback = std::function<void(AudioBufferPtr)>;
using CapturedDataCallback = std::function<void(const unsigned char*, std::size_t)>;
using DeviceStateCallback = std::function<void(AudioDeviceState, const ErrInfo&)>;
using PlaybackBufferCallback = std::function<void(AudioBufferPtr)>;
// Fills the block and answers the bytes it wrote.
using PlaybackDataCallback = std::function<std::size_t(unsigned char*, std::size_t)>;
using PlaybackCompleteCallback = std::function<void()>;

class IAudioCaptureDevice : public IAudioDevice {
 public:
  virtual void SetCapturedBufferCallback(const CapturedBufferCallback& callback) = 0;
  virtual void SetCapturedDataCallback(const CapturedDataCallback& callback) = 0;
  virtual void SetCaptureStateCallback(const DeviceStateCallback& callback) = 0;
  virtual std::uint64_t GetRecordPosition() const = 0;
};

class IAudioPlaybackDevice : public IAudioDevice {
 public:
  virtual void SetPlaybackBufferCallback(const PlaybackBufferCallback& callback) = 0;
  virtual void SetPlaybackDataCallback(const PlaybackDataCallback& callback) = 0;
  virtual void SetPlaybackCompleteCallback(const PlaybackCompleteCallback& callback) = 0;
  virtual void SetPlaybackStateCallback(const DeviceStateCallback& callback) = 0;
  virtual std::uint64_t GetPlaybackPosition() const = 0;
};

}  // namespace media
