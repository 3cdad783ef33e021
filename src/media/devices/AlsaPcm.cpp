/*
 * Finds, probes, opens and closes ALSA PCMs, and keeps the error counts, poll descriptors and
 * timing helpers for their poll threads. Opening runs from InitPcm through OpenTwice and
 * SetBasicParams to reading back the granted values, and DeinitPcm undoes it; the format probe
 * takes the same first steps on a PCM of its own. Calls that AlsaApi covers go through Alsa(), the
 * others straight to libasound. A process-wide handler, installed before a listing or an open
 * here, sends ALSA's messages to the debug log.
 */
#include "media/devices/AlsaPcm.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <memory>
#include <mutex>
#include <string>

#include "base/MyThread.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media {

namespace {

// ALSA writes its own complaints to standard error; here they go to the debug log.
void AlsaErrorToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  std::array<char, 512> message{};
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(message.data(), message.size(), fmt, args);
  va_end(args);
  std::string text = std::string("ALSA lib ") + (file ? file : "") + ":" + std::to_string(line) + ":(" +
                     (function ? function : "") + ") " + message.data();
  if (err != 0) text += std::string(": ") + snd_strerror(err);
  if (auto log = Environment()->DebugLog()) log->LogRecord(std::string_view(text));
}

AlsaApi g_builtIn;
std::atomic<AlsaApi*> g_api{nullptr};

void InstallErrorHandler() {
  // The handler is global to libasound, so one installation serves every PCM; call_once makes
  // concurrent first callers wait until it is in place.
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&AlsaErrorToLog); });
}

std::string Text(unsigned long v) { return std::to_string(v); }
std::string Text(unsigned int v) { return std::to_string(v); }

// The hint list of "pcm" on all cards; null when ALSA cannot list hints.
struct HintList {
  void** hints = nullptr;
  HintList() {
    if (snd_device_name_hint(-1, "pcm", &hints) < 0) {
      if (hints != nullptr) snd_device_name_free_hint(hints);
      hints = nullptr;
    }
  }
  ~HintList() {
    if (hints != nullptr) snd_device_name_free_hint(hints);
  }
  HintList(const HintList&) = delete;
  HintList& operator=(const HintList&) = delete;
};

// ALSA allocates each hint text with malloc and leaves it to the caller, so it must go back
// through free, not delete.
struct FreeHint {
  void operator()(char* p) const { std::free(p); }
};
using HintText = std::unique_ptr<char, FreeHint>;

void EnumerateAudioDevices(std::vector<AudioDeviceRef>& devices, AudioDeviceType type) {
  InstallErrorHandler();
  HintList list;
  if (list.hints == nullptr) return;
  const char* wanted = type == AudioDeviceType::Capture ? "Input" : "Output";
  for (void** hint = list.hints; *hint != nullptr; ++hint) {
    const HintText ioid(snd_device_name_get_hint(*hint, "IOID"));
    // A missing IOID means the PCM works in both directions, so it is listed for capture and for
    // playback.
    if (ioid && std::strcmp(ioid.get(), wanted) != 0) continue;
    const HintText name(snd_device_name_get_hint(*hint, "NAME"));
    if (!name) continue;
    devices.push_back(AudioDeviceRef{text::UTF8_UTF16(name.get()), type, AudioDriverType::Platform});
  }
}

// Fills and installs hardware parameters for access, format, channels and rate; the rate granted
// comes back in `rate`. Answers the failing call's error and the phrase naming it.
struct HwStep {
  int error = 0;
  const char* phrase = nullptr;
};

HwStep SetBasicParams(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, snd_pcm_format_t format, unsigned channels,
                      unsigned& rate, int& dir) {
  // Each call narrows the configurations left by the ones before, so snd_pcm_hw_params_any, which
  // loads the full range, must come first. The device is not set up until the caller installs the
  // result with snd_pcm_hw_params. The rate is only the nearest on offer: asked for 44100, a
  // device limited to 48000 succeeds with 48000, so callers compare it with their request.
  int r = snd_pcm_hw_params_any(pcm, params);
  if (r < 0) return {r, " Fail: unable to initialize hardware parameter structure: "};
  r = snd_pcm_hw_params_set_access(pcm, params, SND_PCM_ACCESS_RW_INTERLEAVED);
  if (r < 0) return {r, " Fail: unable to set access type: "};
  r = snd_pcm_hw_params_set_format(pcm, params, format);
  if (r < 0) return {r, " Fail: unable to set sample format: "};
  r = snd_pcm_hw_params_set_channels(pcm, params, channels);
  if (r < 0) return {r, " Fail: unable to set channel count: "};
  r = Alsa().SetRateNear(pcm, params, &rate, &dir);
  if (r < 0) return {r, " Fail: unable to set sample rate: "};
  return {};
}

int OpenTwice(const std::string& name, snd_pcm_t** pcm, snd_pcm_stream_t stream, int mode, const char* where) {
  // A failed open is tried once more, without a pause; the result of the second try is the one
  // returned.
  int r = Alsa().Open(pcm, name.c_str(), stream, mode);
  if (r >= 0) return r;
  ErrInfo first(where, __FILE__, __LINE__);
  first.StrError("First chance FAIL. alsa.snd_pcm_open. DeviceName=" + name);
  return Alsa().Open(pcm, name.c_str(), stream, mode);
}

}  // namespace

AlsaApi& Alsa() {
  AlsaApi* api = g_api.load();
  return api != nullptr ? *api : g_builtIn;
}

void SetAlsaApiForTest(AlsaApi* api) { g_api = api; }

snd_pcm_format_t GetAlsaPcmFormatFromAudioSampleType(AudioCodecType type) {
  using T = AudioCodecType;
  // Pairs such as PCM16Fixed and PCM16FixedP share a format because an ALSA format describes a
  // single sample; the channel layout is the access type, which SetBasicParams fixes as
  // interleaved.
  switch (type) {
    case T::PCM8FixedU:
    case T::PCM8FixedUP: return SND_PCM_FORMAT_U8;
    case T::PCM16Fixed:
    case T::PCM16FixedP: return SND_PCM_FORMAT_S16_LE;
    case T::PCM24Fixed:
    case T::PCM24FixedP: return SND_PCM_FORMAT_S24_3LE;
    case T::PCM32Fixed:
    case T::PCM32FixedP: return SND_PCM_FORMAT_S32_LE;
    case T::PCM32Float:
    case T::PCM32FloatP: return SND_PCM_FORMAT_FLOAT_LE;
    case T::PCM64Float:
    case T::PCM64FloatP: return SND_PCM_FORMAT_FLOAT64_LE;
    default: return SND_PCM_FORMAT_UNKNOWN;
  }
}

ErrInfo InitPcm(const std::string& deviceName, PcmContext& context) {
  ErrInfo err = ERR_INFO();
  InstallErrorHandler();
  // The calls below overwrite the context with what the device can do, so the requests are kept
  // for the rate check and the report. A failed call can leave changed values behind; a retry must
  // fill them in again.
  const snd_pcm_uframes_t askedBuffer = context.bufferSize;
  const snd_pcm_uframes_t askedPeriod = context.periodSize;
  const unsigned askedRate = context.rate;
  std::string report = "Alsa.OpenDevice: DeviceName=" + deviceName + " period=" + Text(askedPeriod) +
                       " buffer=" + Text(askedBuffer) + " freq=" + Text(askedRate) + " :";

  int r = OpenTwice(deviceName, &context.pcm, context.stream, context.mode, "InitPcm");
  if (r < 0) {
    context.pcm = nullptr;
    return err.StrError(report + " Fail: unable to open audio device: " + snd_strerror(r));
  }
  // Failures after the open end here. The outcome of the close is dropped, so the caller gets the
  // error that led here, and the cleared handle makes a later DeinitPcm do nothing.
  auto fail = [&](int code, const char* phrase) -> ErrInfo {
    PcmContext closing = context;
    DeinitPcm(closing).Silent();
    context.pcm = nullptr;
    return err.StrError(report + phrase + (code != 0 ? snd_strerror(code) : ""));
  };

  snd_pcm_hw_params_t* params = nullptr;
  snd_pcm_hw_params_alloca(&params);
  int dir = 0;
  const HwStep basic = SetBasicParams(context.pcm, params, context.format, context.channels, context.rate, dir);
  if (basic.phrase != nullptr) return fail(basic.error, basic.phrase);
  // The buffer is set before the period, so when the two requests conflict the period is chosen
  // among those that still fit the buffer.
  r = snd_pcm_hw_params_set_buffer_size_near(context.pcm, params, &context.bufferSize);
  if (r < 0) return fail(r, " Fail: unable to set buffer size: ");
  r = Alsa().SetPeriodSizeNear(context.pcm, params, &context.periodSize, &dir);
  if (r < 0) return fail(r, " Fail: unable to set period size: ");
  r = snd_pcm_hw_params(context.pcm, params);
  if (r < 0) return fail(r, " Fail: unable to set hw parameters: ");
  // The values are read back after the install, when the configuration is final.
  r = Alsa().GetRate(params, &context.rate, &dir);
  if (r < 0) return fail(r, " Fail: unable to get sample rate: ");
  r = snd_pcm_hw_params_get_buffer_size(params, &context.bufferSize);
  if (r < 0) return fail(r, " Fail: unable to get buffer size: ");
  r = Alsa().GetPeriodSize(params, &context.periodSize, &dir);
  if (r < 0) return fail(r, " Fail: unable to get period size: ");
  // Asked for 48000 and granted 44100, the open fails with code 0: no ALSA call failed, so there
  // is no ALSA text to add. Other sizes only bring a warning, so callers must work with the
  // context's sizes, not the ones they asked for.
  if (context.rate != askedRate) {
    const std::string granted = Text(context.rate);
    return fail(0, (" Fail: sample rate " + Text(askedRate) + " not granted, device offers " + granted).c_str());
  }

  if (context.periodSize == askedPeriod && context.bufferSize == askedBuffer) {
    report += " OK";
  } else {
    report += " OK: Warn: Can not set required parameters: period=" + Text(askedPeriod) + "->" +
              Text(context.periodSize) + " buffer=" + Text(askedBuffer) + "->" + Text(context.bufferSize) +
              " freq=" + Text(askedRate) + "->" + Text(context.rate);
  }
  if (auto log = Environment()->DebugLog()) log->LogRecord(std::string_view(report));
  return err;
}

ErrInfo DeinitPcm(PcmContext& context) {
  ErrInfo err = ERR_INFO();
  if (context.pcm == nullptr) return err;
  std::string text = "Deinit error(s):";
  bool failed = false;
  // Drop stops the stream at once and discards pending frames, where a drain would wait for them
  // to play. Close follows even when this fails, and the text collects both errors.
  int r = Alsa().Drop(context.pcm);
  if (r < 0) {
    text += std::string(" ") + snd_strerror(r);
    failed = true;
  }
  r = Alsa().Close(context.pcm);
  if (r < 0) {
    text += std::string(" ") + snd_strerror(r);
    failed = true;
  }
  // Cleared even after a failed close, so the handle is not used again and a second call returns
  // without error.
  context.pcm = nullptr;
  if (failed) return err.StrError(text);
  snd_config_update_free_global();
  return err;
}

void AlsaErrorStatistics::Count(int code) {
  if (code >= 0) return;
  std::lock_guard guard(m_lock);
  ++m_total;
  ++m_counts[code];
}

void AlsaErrorStatistics::Write(const std::wstring& title, const std::wstring& deviceName) {
  std::lock_guard guard(m_lock);
  if (m_total == 0) return;
  std::wstring report = title + L"Device name: " + deviceName + L"\n";
  // Only the counts return to zero; the codes stay in the map. If one report gave code -32 three
  // times, a later report caused by another code still lists -32, with count 0.
  m_total = 0;
  for (auto& [code, count] : m_counts) {
    std::wstring name;
    if (code == kRecoveryError) {
      name = L"Recovery error";
    } else if (code == kUndefinedError) {
      name = L"Undefined error";
    } else {
      name = text::UTF8_UTF16(snd_strerror(code));
    }
    report += L"Error name: " + name + L". Count: " + std::to_wstring(count) + L"\n";
    count = 0;
  }
  if (auto log = Environment()->DebugLog()) log->LogRecord(std::move(report));
}

ErrInfo GetPollDescriptors(snd_pcm_t* pcm, std::vector<pollfd>& fds, const wchar_t* direction,
                           const std::wstring& name) {
  ErrInfo err = ERR_INFO();
  const std::wstring Direction = std::wstring(1, static_cast<wchar_t>(std::towupper(direction[0]))) + (direction + 1);
  const int count = Alsa().PollDescriptorsCount(pcm);
  if (count < 0) return err.StrError(L"Invalid poll descriptors count. " + Direction + L" device name: " + name);
  fds.assign(static_cast<std::size_t>(count), pollfd{});
  const int filled = Alsa().PollDescriptors(pcm, fds.data(), static_cast<unsigned>(count));
  if (filled < 0) {
    const std::wstring reason = text::UTF8_UTF16(snd_strerror(filled));
    return err.StrError(L"Unable to obtain poll descriptors for " + std::wstring(direction) + L": " + reason + L". " +
                        Direction + L" device name: " + name);
  }
  // ALSA may fill fewer entries than it announced; a leftover blank one would name descriptor 0,
  // standard input, to poll.
  fds.resize(static_cast<std::size_t>(filled));
  return err;
}

void MakePollThreadRealtime(bool realtime) {
  if (!realtime) return;
  const std::int64_t code = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, 0);
  if (code != 0)
    ErrInfo("AudioProcThread", __FILE__, __LINE__)
        .ApiError(static_cast<unsigned>(code), "Can not set realtime priority");
}

long MonotonicMinute() {
  // The result runs from 0 to 59 and wraps each hour: 3725 seconds are 62 minutes and give 2.
  // Compare it for change, not for order. The steady clock keeps adjustments of the system time
  // out.
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  return static_cast<long>((seconds / 60) % 60);
}

void SleepOneMillisecond() {
  timespec wait{0, 1000000L};
  // A signal makes nanosleep store the unslept remainder in wait, so the loop sleeps only what is
  // left; any other failure ends it.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void _PlatformSpecific_EnumerateCaptureAudioDevices(std::vector<AudioDeviceRef>& devices) {
  EnumerateAudioDevices(devices, AudioDeviceType::Capture);
}

void _PlatformSpecific_EnumeratePlaybackAudioDevices(std::vector<AudioDeviceRef>& devices) {
  EnumerateAudioDevices(devices, AudioDeviceType::Playback);
}

std::wstring _PlatformSpecific_GetDefaultDeviceName(AudioDeviceType) { return L"default"; }

bool IsListedAlsaName(const std::wstring& name, AudioDeviceType type) {
  // Passes without asking ALSA. Other names must match a listed one exactly, so when ALSA cannot
  // list hints only this one is accepted.
  if (name == L"default") return true;
  std::vector<AudioDeviceRef> listed;
  EnumerateAudioDevices(listed,
                        type == AudioDeviceType::Playback ? AudioDeviceType::Playback : AudioDeviceType::Capture);
  for (const AudioDeviceRef& ref : listed) {
    if (ref.Name == name) return true;
  }
  return false;
}

int _PlatformSpecific_GetFirstSupportedFormatIdx(const std::vector<AudioFormat>& formats,
                                                 const AudioDeviceRef& device) {
  if (device.Type != AudioDeviceType::Capture && device.Type != AudioDeviceType::Playback) return -1;
  if (device.DriverType != AudioDriverType::Platform) return -1;
  InstallErrorHandler();
  const std::string name = text::UTF16_UTF8(device.Name);
  const snd_pcm_stream_t stream =
      device.Type == AudioDeviceType::Playback ? SND_PCM_STREAM_PLAYBACK : SND_PCM_STREAM_CAPTURE;
  snd_pcm_t* pcm = nullptr;
  if (OpenTwice(name, &pcm, stream, 0, "_PlatformSpecific_GetFirstSupportedFormatIdx") < 0) {
    ErrInfo(__func__, __FILE__, __LINE__).StrError("FAIL. alsa.snd_pcm_open. DeviceName=" + name);
    return -1;
  }
  int found = -1;
  snd_pcm_hw_params_t* params = nullptr;
  // The space comes from the stack and lasts until the function returns, so it is taken once;
  // inside the loop it would grow with each format.
  snd_pcm_hw_params_alloca(&params);
  for (std::size_t i = 0; i < formats.size() && found < 0; ++i) {
    const AudioFormat& format = formats[i];
    const snd_pcm_format_t alsaFormat = GetAlsaPcmFormatFromAudioSampleType(format.GetCodecType());
    if (alsaFormat == SND_PCM_FORMAT_UNKNOWN) continue;
    std::memset(params, 0, snd_pcm_hw_params_sizeof());
    unsigned rate = format.GetSampleFrequency();
    int dir = 0;
    const HwStep step = SetBasicParams(pcm, params, alsaFormat, format.GetNumberOfChannels(), rate, dir);
    // The nearest rate is not enough: with 44100 and 48000 listed and a device limited to 48000,
    // the first is passed over and the answer can be index 1. List order decides between formats
    // that both work.
    if (step.phrase != nullptr || rate != format.GetSampleFrequency()) continue;
    if (snd_pcm_hw_params(pcm, params) < 0) continue;
    found = static_cast<int>(i);
  }
  Alsa().Close(pcm);
  return found;
}

}  // namespace media
