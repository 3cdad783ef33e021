// The lifecycle every audio device shares: the state ladder (Created, Init -> Initialized, Start
// -> Started, where a playback device may go on to Draining, Stop -> Initialized, Deinit ->
// Created), the consumer's callbacks with the interface's setters, and the checks that refuse an
// init or a start. Each device keeps its own work, locks and error texts around these; the
// checks fill the caller's ErrInfo, so an error names the device's own method.
#pragma once

#include <atomic>

#include "base/ErrInfo.h"
#include "media/devices/AudioDevice.h"

namespace media {

template <class Interface, class BufferCallback, class DataCallback>
class AudioDeviceBase : public Interface {
 public:
  bool Started() const override { return m_state.load() == AudioDeviceState::Started; }
  AudioDeviceState GetState() const override { return m_state.load(); }

 protected:
  AudioDeviceBase() = default;
  AudioDeviceBase(const AudioDeviceBase&) = delete;
  AudioDeviceBase& operator=(const AudioDeviceBase&) = delete;
  ~AudioDeviceBase() override = default;

  bool HasCallback() const { return m_bufferCallback || m_dataCallback; }
  void DropCallbacks() {
    m_bufferCallback = nullptr;
    m_dataCallback = nullptr;
  }
  // True when the device stands at `expected`; otherwise `err` takes `text` and false.
  template <class Text>
  bool Require(ErrInfo& err, AudioDeviceState expected, const Text& text) const {
    if (m_state.load() == expected) return true;
    err.StrError(text);
    return false;
  }
  // A start needs the device Initialized and a callback to call.
  template <class NotInitialized, class NoCallback>
  bool StartAllowed(ErrInfo& err, const NotInitialized& notInitialized, const NoCallback& noCallback) const {
    if (!Require(err, AudioDeviceState::Initialized, notInitialized)) return false;
    if (HasCallback()) return true;
    err.StrError(noCallback);
    return false;
  }

  std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
  BufferCallback m_bufferCallback;
  DataCallback m_dataCallback;
};

// A capture device's callbacks; the state callback is taken and not used.
class AudioCaptureDeviceBase
    : public AudioDeviceBase<IAudioCaptureDevice, CapturedBufferCallback, CapturedDataCallback> {
 public:
  void SetCapturedBufferCallback(const CapturedBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetCapturedDataCallback(const CapturedDataCallback& callback) override { m_dataCallback = callback; }
  void SetCaptureStateCallback(const DeviceStateCallback&) override {}
};

// A playback device's callbacks; the completion callback is kept for the devices that drain, the
// state callback is taken and not used.
class AudioPlaybackDeviceBase
    : public AudioDeviceBase<IAudioPlaybackDevice, PlaybackBufferCallback, PlaybackDataCallback> {
 public:
  void SetPlaybackBufferCallback(const PlaybackBufferCallback& callback) override { m_bufferCallback = callback; }
  void SetPlaybackDataCallback(const PlaybackDataCallback& callback) override { m_dataCallback = callback; }
  void SetPlaybackCompleteCallback(const PlaybackCompleteCallback& callback) override { m_completeCallback = callback; }
  void SetPlaybackStateCallback(const DeviceStateCallback&) override {}

 protected:
  PlaybackCompleteCallback m_completeCallback;
};

}  // namespace media
