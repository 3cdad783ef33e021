// ALSA PCM set-up shared by the capture and playback devices: the sample-format map, opening
// and configuring a PCM, closing it, the device enumeration and the format probe. Every
// snd_pcm_* call the devices make goes through AlsaApi, which tests replace to script a PCM.
#pragma once

#include <alsa/asoundlib.h>
#include <poll.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/ErrInfo.h"
#include "mediatypes/AudioCodecType.h"
#include "mediatypes/AudioDeviceRef.h"
#include "mediatypes/AudioFormat.h"

namespace media {

struct PcmContext {
  snd_pcm_stream_t stream = SND_PCM_STREAM_PLAYBACK;
  snd_pcm_format_t format = SND_PCM_FORMAT_FLOAT_LE;
  unsigned int channels = 1;
  snd_pcm_uframes_t bufferSize = 0;  // requested on entry to InitPcm, granted on return
  snd_pcm_uframes_t periodSize = 0;
  unsigned int rate = 0;
  int mode = SND_PCM_NONBLOCK;
  snd_pcm_t* pcm = nullptr;
};

// The libasound calls of the devices. The built-in one forwards to libasound.
class AlsaApi {
 public:
  virtual ~AlsaApi() = default;
  virtual int Open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) {
    return snd_pcm_open(pcm, name, stream, mode);
  }
  virtual int Close(snd_pcm_t* pcm) { return snd_pcm_close(pcm); }
  virtual int Drop(snd_pcm_t* pcm) { return snd_pcm_drop(pcm); }
  virtual int Prepare(snd_pcm_t* pcm) { return snd_pcm_prepare(pcm); }
  virtual int Start(snd_pcm_t* pcm) { return snd_pcm_start(pcm); }
  virtual snd_pcm_state_t State(snd_pcm_t* pcm) { return snd_pcm_state(pcm); }
  virtual snd_pcm_sframes_t ReadI(snd_pcm_t* pcm, void* buffer, snd_pcm_uframes_t frames) {
    return snd_pcm_readi(pcm, buffer, frames);
  }
  virtual snd_pcm_sframes_t WriteI(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t frames) {
    return snd_pcm_writei(pcm, buffer, frames);
  }
  virtual snd_pcm_sframes_t Avail(snd_pcm_t* pcm) { return snd_pcm_avail(pcm); }
  virtual int Recover(snd_pcm_t* pcm, int err, int silent) { return snd_pcm_recover(pcm, err, silent); }
  virtual int PollDescriptorsCount(snd_pcm_t* pcm) { return snd_pcm_poll_descriptors_count(pcm); }
  virtual int PollDescriptors(snd_pcm_t* pcm, pollfd* fds, unsigned int space) {
    return snd_pcm_poll_descriptors(pcm, fds, space);
  }
  virtual int PollDescriptorsRevents(snd_pcm_t* pcm, pollfd* fds, unsigned int count, unsigned short* revents) {
    return snd_pcm_poll_descriptors_revents(pcm, fds, count, revents);
  }
  virtual int Poll(pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); }
  virtual int SetRateNear(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned int* rate, int* dir) {
    return snd_pcm_hw_params_set_rate_near(pcm, params, rate, dir);
  }
  virtual int GetRate(const snd_pcm_hw_params_t* params, unsigned int* rate, int* dir) {
    return snd_pcm_hw_params_get_rate(params, rate, dir);
  }
  virtual int SetPeriodSizeNear(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames, int* dir) {
    return snd_pcm_hw_params_set_period_size_near(pcm, params, frames, dir);
  }
  virtual int GetPeriodSize(const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames, int* dir) {
    return snd_pcm_hw_params_get_period_size(params, frames, dir);
  }
};

AlsaApi& Alsa();
// Null restores the built-in calls. Set only while no device runs.
void SetAlsaApiForTest(AlsaApi* api);

// SND_PCM_FORMAT_UNKNOWN for types ALSA cannot carry (most-significant-byte first, compressed).
// 24-bit types open as packed three-byte samples, the layout of the media format.
snd_pcm_format_t GetAlsaPcmFormatFromAudioSampleType(AudioCodecType type);

// Opens and configures the PCM; the granted values come back in the context. A granted rate
// other than the one asked for is refused: audio under the wrong rate plays at the wrong pitch.
// On failure the PCM is closed again.
ErrInfo InitPcm(const std::string& deviceName, PcmContext& context);
ErrInfo DeinitPcm(PcmContext& context);

// Appends (never clears) the PCMs ALSA lists for the direction.
void _PlatformSpecific_EnumerateCaptureAudioDevices(std::vector<AudioDeviceRef>& devices);
void _PlatformSpecific_EnumeratePlaybackAudioDevices(std::vector<AudioDeviceRef>& devices);
std::wstring _PlatformSpecific_GetDefaultDeviceName(AudioDeviceType type);
// The first format the device opens with at exactly the format's rate, or -1.
int _PlatformSpecific_GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats, const AudioDeviceRef& device);

// Error counts of a device's poll thread per ALSA code, with two codes of the device's own.
class AlsaErrorStatistics {
 public:
  static constexpr int kRecoveryError = -1000;   // ALSA failed to recover the stream
  static constexpr int kUndefinedError = -1001;  // a poll error in neither XRUN nor SUSPENDED

  void Count(int code);  // codes of 0 and above are ignored
  // One record "<title>Device name: <name>\nError name: ...": every code seen, lowest first,
  // with its count since the last report; nothing when no error came since.
  void Write(const std::wstring& title, const std::wstring& deviceName);

 private:
  std::mutex m_lock;
  std::uint32_t m_total = 0;
  std::map<int, std::uint32_t> m_counts;
};

// Fills the PCM's poll descriptors; `direction` ("capture", "playback") and the device name
// complete the error texts.
ErrInfo GetPollDescriptors(snd_pcm_t* pcm, std::vector<pollfd>& fds, const wchar_t* direction,
                           const std::wstring& name);
// The poll thread's scheduling as the settings ask; a refusal goes to the log.
void MakePollThreadRealtime(bool realtime);
// The minute within the hour of the monotonic clock: the statistics are written when it changes.
long MonotonicMinute();
void SleepOneMillisecond();

// True when the name is "default" or ALSA lists it for the direction: other names can select
// plug-ins that write files or run commands, and stored settings reach the open.
bool IsListedAlsaName(const std::wstring& name, AudioDeviceType type);

}  // namespace media
