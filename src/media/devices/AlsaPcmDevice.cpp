#include "media/devices/AlsaPcmDevice.h"

#include "base/utfconv.h"

namespace media {

ErrInfo AlsaPcmDevice::Open(const AudioDeviceInitSettings& settings, snd_pcm_stream_t stream,
                            const wchar_t* nameSuffix) {
  ErrInfo err = ERR_INFO();
  const bool capture = stream == SND_PCM_STREAM_CAPTURE;
  const snd_pcm_format_t format = GetAlsaPcmFormatFromAudioSampleType(settings.Format.GetCodecType());
  if (format == SND_PCM_FORMAT_UNKNOWN)
    return err.StrError(L"Cannot init: format is not supported" + (nameSuffix + settings.DeviceName));
  if (!IsListedAlsaName(settings.DeviceName, capture ? AudioDeviceType::Capture : AudioDeviceType::Playback))
    return err.StrError(L"Cannot init: device is not listed" + (nameSuffix + settings.DeviceName));

  PcmContext wanted;
  wanted.stream = stream;
  wanted.format = format;
  wanted.channels = settings.Format.GetNumberOfChannels();
  wanted.rate = settings.Format.GetSampleFrequency();
  wanted.bufferSize = settings.BufferSizeSamples;
  wanted.periodSize = settings.PeriodSizeSamples;
  wanted.mode = SND_PCM_NONBLOCK;
  const std::string name = text::UTF16_UTF8(settings.DeviceName);
  ErrInfo pcmErr = InitPcm(name, wanted);
  if (!pcmErr.IsOk()) return pcmErr;

  context = wanted;
  nameUtf8 = name;
  frameBytes = static_cast<std::size_t>(snd_pcm_format_physical_width(format) / 8) * wanted.channels;
  periodBytes = frameBytes * wanted.periodSize;
  // A zero-sized partition would never fill; without a requested period the granted one serves.
  partitionerOn =
      settings.UsePartitioner && settings.PeriodSizeSamples > 0 && wanted.periodSize != settings.PeriodSizeSamples;
  partitionBytes = partitionerOn ? frameBytes * settings.PeriodSizeSamples : 0;

  ErrInfo polled =
      GetPollDescriptors(context.pcm, pollDescriptors, capture ? L"capture" : L"playback", settings.DeviceName);
  if (!polled.IsOk()) {
    Close();
    return polled;
  }
  return err;
}

void AlsaPcmDevice::Close() {
  ErrInfo closed = DeinitPcm(context);  // a failure goes to the log when dropped
  *this = AlsaPcmDevice{};
}

bool EndPollThread(std::atomic<AudioDeviceState>& state, std::mutex& lock, std::condition_variable& wakeUp,
                   std::thread& thread) {
  {
    std::lock_guard guard(lock);
    if (state.load() != AudioDeviceState::Initialized) return false;
    state = AudioDeviceState::Created;
  }
  wakeUp.notify_all();
  if (thread.joinable()) thread.join();
  return true;
}

}  // namespace media
