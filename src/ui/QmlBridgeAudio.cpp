// The bridge's window on the console's audio endpoint: local device lists, playback mute and gain.
#include <cmath>
#include <vector>

#include "console/VoderBrain.h"
#include "rtp/RtpAudioClient.h"
#include "ui/QmlBridge.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

QVariantList DeviceList(const std::vector<media::AudioDeviceRef>& devices) {
  QVariantList out;
  for (const media::AudioDeviceRef& device : devices)
    out.push_back(QVariantMap{{"string", QtCommon::stdWToQString(device.Name)}});
  return out;
}

}  // namespace

QVariantList QmlBridge::getOutputAudioDevices() const {
  std::vector<media::AudioDeviceRef> devices;
  m_brain.GetAudioSystem()->EnumeratePlaybackAudioDevices(devices, {media::AudioDriverType::Platform}, true);
  return DeviceList(devices);
}

QVariantList QmlBridge::getInputAudioDevices() const {
  std::vector<media::AudioDeviceRef> devices;
  m_brain.GetAudioSystem()->EnumerateCaptureAudioDevices(devices, {media::AudioDriverType::Platform}, true);
  return DeviceList(devices);
}

void QmlBridge::mutePlaybackAudio(bool muted) {
  if (Media::RtpAudioClient* client = m_brain.GetRtpAudioClient()) client->SetPlaybackMuted(muted);
}

void QmlBridge::setPlaybackGain(float gain) {
  // A NaN or infinity from QML would poison every played sample.
  if (!std::isfinite(gain)) return;
  if (Media::RtpAudioClient* client = m_brain.GetRtpAudioClient()) client->SetPlaybackGains({gain, gain}, true);
}

}  // namespace TolVoder::Ui
