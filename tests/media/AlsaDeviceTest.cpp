// ALSA set-up, capture and playback against the tests' own ALSA configuration (null, golden file, plug,
// an input-only and an output-only PCM, one without a hint), with a scripted PCM for the paths
// a real card would take: overruns, failed recovery, reads finding nothing, other periods.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DeviceTestSupport.h"
#include "MediaTestEnv.h"
#include "media/devices/AlsaPcm.h"
#include "media/devices/AudioCaptureDeviceAlsa.h"
#include "media/devices/AudioPlaybackDeviceAlsa.h"

namespace {

using media::AudioCaptureDeviceAlsa;
using media::AudioCodecType;
using media::AudioDeviceInitSettings;
using media::AudioDeviceRef;
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;

// Upper bound for the loops that wait on a running device. When it is reached the loop gives up
// and a following assertion fails, so a stuck device costs 20 seconds and not a hung test run.
constexpr auto kHangGuard = std::chrono::seconds(20);

// Builds 48 kHz stereo settings in which the buffer is four periods: the default 480 frames (10
// ms) give a buffer of 1920. A period of 0 makes the buffer size 0 as well.
AudioDeviceInitSettings Settings(const std::wstring& name, AudioCodecType type = AudioCodecType::PCM16Fixed,
                                 std::uint32_t period = 480) {
  AudioDeviceInitSettings s;
  s.DeviceName = name;
  s.Format = AudioFormat(type, 48000, 2);
  s.PeriodSizeSamples = period;
  s.BufferSizeSamples = period * 4;
  s.RealtimeThread = false;  // an unpaced PCM read at FIFO priority would hold a CPU
  return s;
}

using Sink = mediatest::BlockSink;

// The built-in calls, with what a test scripts on top. Reads past the script fill a running
// 16-bit stereo count (left n, right -n-1) when `counting` is set, else answer -EAGAIN.
class ScriptedAlsa : public media::AlsaApi {
 public:
  // Installs the object for its whole lifetime, and the destructor takes it out again. The tests
  // therefore declare it before the device, so that the device is destroyed first, while its calls
  // still arrive here.
  ScriptedAlsa() { media::SetAlsaApiForTest(this); }
  ~ScriptedAlsa() override { media::SetAlsaApiForTest(nullptr); }

  // Counts an open only when it succeeded. A failed open leaves nothing to close, so `opens` and
  // `closes` stay comparable after it.
  int Open(snd_pcm_t** pcm, const char* name, snd_pcm_stream_t stream, int mode) override {
    const int r = AlsaApi::Open(pcm, name, stream, mode);
    std::lock_guard guard(m_lock);
    if (r >= 0) ++opens;
    return r;
  }
  int Close(snd_pcm_t* pcm) override {
    std::lock_guard guard(m_lock);
    ++closes;
    return AlsaApi::Close(pcm);
  }
  // The failure flags are plain values read here without the lock, so set them only while no
  // device is running.
  int Drop(snd_pcm_t* pcm) override { return failDrop ? -EIO : AlsaApi::Drop(pcm); }
  // Logs the attempt before deciding its outcome. A failed recovery hands back the error it was
  // given, as snd_pcm_recover does with an error it cannot handle.
  int Recover(snd_pcm_t* pcm, int err, int silent) override {
    std::lock_guard guard(m_lock);
    calls.push_back("recover");
    return failRecover ? err : AlsaApi::Recover(pcm, err, silent);
  }
  int PollDescriptorsCount(snd_pcm_t* pcm) override {
    return failPollCount ? -EINVAL : AlsaApi::PollDescriptorsCount(pcm);
  }
  // Reports one ready descriptor without waiting on any, whatever the timeout. What is ready is
  // decided afterwards by PollDescriptorsRevents, and the 100 microsecond pause keeps a loop that
  // only polls from spinning.
  int Poll(pollfd*, nfds_t, int) override {
    std::lock_guard guard(m_lock);
    calls.push_back("poll");
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    return 1;
  }
  // Uses up one scripted entry for each call. Without a script both directions are ready, so the
  // same answer serves capture and playback.
  int PollDescriptorsRevents(snd_pcm_t*, pollfd*, unsigned int, unsigned short* revents) override {
    std::lock_guard guard(m_lock);
    *revents = POLLIN | POLLOUT;
    if (!reventsScript.empty()) {
      *revents = reventsScript.front();
      reventsScript.pop_front();
    }
    return 0;
  }
  // Scripted states go out one for each call, whatever the reason the device asks, so a script has
  // to allow for all its state queries. After the script the answer depends on `counting`.
  snd_pcm_state_t State(snd_pcm_t* pcm) override {
    std::lock_guard guard(m_lock);
    if (!stateScript.empty()) {
      const snd_pcm_state_t s = stateScript.front();
      stateScript.pop_front();
      return s;
    }
    // Scripted reads never start the real PCM; a PCM delivering data runs.
    return counting ? SND_PCM_STATE_RUNNING : AlsaApi::State(pcm);
  }
  // A negative script entry is returned as the error and leaves the buffer alone; a positive one
  // limits how many frames are delivered. With an entry of 100 and 441 frames asked for, 100
  // frames are filled and returned.
  snd_pcm_sframes_t ReadI(snd_pcm_t*, void* buffer, snd_pcm_uframes_t frames) override {
    std::lock_guard guard(m_lock);
    calls.push_back("read");
    if (!readScript.empty()) {
      const snd_pcm_sframes_t r = readScript.front();
      readScript.pop_front();
      if (r < 0) return r;
      // Keeps a script entry larger than the request from writing past the caller's buffer.
      frames = std::min<snd_pcm_uframes_t>(frames, static_cast<snd_pcm_uframes_t>(r));
    } else if (!counting) {
      return -EAGAIN;
    }
    auto* out = static_cast<std::int16_t*>(buffer);
    // `m_count` runs on from one read to the next, so a lost or repeated period shows up as a jump
    // in the samples. Past 32767 the 16-bit value wraps, and the checks wrap their expected value
    // the same way.
    for (snd_pcm_uframes_t f = 0; f < frames; ++f, ++m_count) {
      out[2 * f] = static_cast<std::int16_t>(m_count);
      // Frame 0 holds 0 and -1, frame 5 holds 5 and -6. The right value is the bitwise complement
      // of the left one, so the two channels of a frame never match.
      out[2 * f + 1] = static_cast<std::int16_t>(-m_count - 1);
    }
    return static_cast<snd_pcm_sframes_t>(frames);
  }
  // Reaches the real PCM unless `scriptWrites` is set, and then neither `calls` nor `written` sees
  // anything. Scripted calls are logged before their result is known, so refused writes appear in
  // `calls` too.
  snd_pcm_sframes_t WriteI(snd_pcm_t* pcm, const void* buffer, snd_pcm_uframes_t frames) override {
    if (!scriptWrites) return AlsaApi::WriteI(pcm, buffer, frames);
    std::lock_guard guard(m_lock);
    // Zero-frame writes get their own name, so a test can look at the writes that carry data.
    calls.push_back(frames == 0 ? "write0" : "write");
    if (!writeScript.empty()) {
      const snd_pcm_sframes_t r = writeScript.front();
      writeScript.pop_front();
      if (r < 0) return r;
      // A positive entry makes a short write. Only the accepted frames are recorded, so frames the
      // device fails to send again would be missing from `written`.
      frames = std::min<snd_pcm_uframes_t>(frames, static_cast<snd_pcm_uframes_t>(r));
    }
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Four bytes a frame: two channels of 16 bits. Any other format would be recorded with the
    // wrong length.
    written.insert(written.end(), bytes, bytes + frames * 4);
    return static_cast<snd_pcm_sframes_t>(frames);
  }
  // A non-zero `availAnswer`, negative errors included, replaces the real answer. Zero means "ask
  // the PCM" and so cannot itself be scripted.
  snd_pcm_sframes_t Avail(snd_pcm_t* pcm) override {
    std::lock_guard guard(m_lock);
    calls.push_back("avail");
    if (availAnswer != 0) return availAnswer;
    return AlsaApi::Avail(pcm);
  }
  // The real call still runs and its result code is returned; only the reported period changes.
  // The device then works in periods that differ from the ones requested.
  int GetPeriodSize(const snd_pcm_hw_params_t* params, snd_pcm_uframes_t* frames, int* dir) override {
    const int r = AlsaApi::GetPeriodSize(params, frames, dir);
    if (grantedPeriod != 0) *frames = grantedPeriod;
    return r;
  }
  int GetRate(const snd_pcm_hw_params_t* params, unsigned int* rate, int* dir) override {
    const int r = AlsaApi::GetRate(params, rate, dir);
    if (grantedRate != 0) *rate = grantedRate;
    return r;
  }
  // Overrides the rate just as GetRate does, so the code under test sees the same granted rate
  // from whichever of the two calls it takes it.
  int SetRateNear(snd_pcm_t* pcm, snd_pcm_hw_params_t* params, unsigned int* rate, int* dir) override {
    const int r = AlsaApi::SetRateNear(pcm, params, rate, dir);
    if (grantedRate != 0) *rate = grantedRate;
    return r;
  }

  // Returns a copy made under the lock, so a test may look at the log while the device is still
  // adding to it.
  std::vector<std::string> Calls() {
    std::lock_guard guard(m_lock);
    return calls;
  }

  // Guards the scripts, the log, `written` and the running count. It is public because tests hold
  // it to change a script in mid-run or to read `written`. It is not recursive, so Calls() must
  // not be called by a thread that holds it.
  std::mutex m_lock;
  int opens = 0;
  int closes = 0;
  bool failDrop = false;
  bool failRecover = false;
  bool failPollCount = false;
  // Decides two things at once: whether reads past the script deliver data, and whether State
  // reports a running PCM once its own script is used up.
  bool counting = true;
  // For this and `grantedRate`, 0 leaves the real PCM's answer as it is.
  snd_pcm_uframes_t grantedPeriod = 0;
  unsigned grantedRate = 0;
  std::deque<snd_pcm_sframes_t> readScript;
  std::deque<unsigned short> reventsScript;
  std::deque<snd_pcm_state_t> stateScript;
  // Holds "read", "write", "write0", "poll", "avail" and "recover" in the order they came. Opens,
  // closes, drops and state queries are not logged here, so neighbouring entries are neighbours
  // only among these six.
  std::vector<std::string> calls;
  bool scriptWrites = false;  // writes recorded (16-bit stereo) instead of reaching the PCM
  std::deque<snd_pcm_sframes_t> writeScript;
  std::vector<unsigned char> written;
  snd_pcm_sframes_t availAnswer = 0;

 private:
  std::int64_t m_count = 0;
};

// Checks the driver type of each entry on the way, so the tests need to compare only names. The
// check does not stop the function, which has to return its list.
std::vector<std::wstring> Names(const std::vector<AudioDeviceRef>& refs) {
  std::vector<std::wstring> names;
  for (const AudioDeviceRef& r : refs) {
    EXPECT_EQ(r.DriverType, AudioDriverType::Platform);
    names.push_back(r.Name);
  }
  return names;
}

// The order of the names matters as well as their presence. Three PCMs are listed in both
// directions, `inputonly` only for capture, `outputonly` and `tofile` only for playback.
TEST(AlsaSetup, EnumerationFollowsTheDirectionHint) {
  std::vector<AudioDeviceRef> capture;
  media::_PlatformSpecific_EnumerateCaptureAudioDevices(capture);
  EXPECT_EQ(Names(capture), (std::vector<std::wstring>{L"null", L"golden", L"plugnull", L"inputonly"}));
  std::vector<AudioDeviceRef> playback;
  media::_PlatformSpecific_EnumeratePlaybackAudioDevices(playback);
  EXPECT_EQ(Names(playback), (std::vector<std::wstring>{L"null", L"golden", L"plugnull", L"outputonly", L"tofile"}));
  media::_PlatformSpecific_EnumeratePlaybackAudioDevices(playback);  // appends
  EXPECT_EQ(playback.size(), 10u);
  EXPECT_EQ(playback[0].Type, AudioDeviceType::Playback);
  // "default" is given as the name although neither list above contains it. That is why
  // IsListedAlsaName has to accept it separately.
  EXPECT_EQ(media::_PlatformSpecific_GetDefaultDeviceName(AudioDeviceType::Capture), L"default");

  // Only listed names (or "default") may be opened: a PCM without a hint is not one of them.
  EXPECT_TRUE(media::IsListedAlsaName(L"default", AudioDeviceType::Capture));
  EXPECT_TRUE(media::IsListedAlsaName(L"inputonly", AudioDeviceType::Capture));
  // Being listed depends on the direction: the same name passes for capture and fails for
  // playback.
  EXPECT_FALSE(media::IsListedAlsaName(L"inputonly", AudioDeviceType::Playback));
  EXPECT_FALSE(media::IsListedAlsaName(L"hidden", AudioDeviceType::Capture));
}

// The planar types map to the same formats as their interleaved counterparts would, since the map
// looks at the sample and not at the layout. SND_PCM_FORMAT_UNKNOWN is the answer for types ALSA
// cannot be asked for, and Init turns these into "format is not supported".
TEST(AlsaSetup, SampleFormatMap) {
  const std::pair<AudioCodecType, snd_pcm_format_t> table[] = {
      {AudioCodecType::PCM8FixedU, SND_PCM_FORMAT_U8},         {AudioCodecType::PCM16FixedP, SND_PCM_FORMAT_S16_LE},
      {AudioCodecType::PCM24Fixed, SND_PCM_FORMAT_S24_3LE},    {AudioCodecType::PCM24FixedP, SND_PCM_FORMAT_S24_3LE},
      {AudioCodecType::PCM32Fixed, SND_PCM_FORMAT_S32_LE},     {AudioCodecType::PCM32FloatP, SND_PCM_FORMAT_FLOAT_LE},
      {AudioCodecType::PCM64Float, SND_PCM_FORMAT_FLOAT64_LE}, {AudioCodecType::PCM16FixedM, SND_PCM_FORMAT_UNKNOWN},
      {AudioCodecType::PCM64FloatPM, SND_PCM_FORMAT_UNKNOWN},  {AudioCodecType::Undefined, SND_PCM_FORMAT_UNKNOWN},
      {AudioCodecType::OPUS, SND_PCM_FORMAT_UNKNOWN},
  };
  for (const auto& [type, format] : table) {
    EXPECT_EQ(media::GetAlsaPcmFormatFromAudioSampleType(type), format) << static_cast<int>(type);
  }
  // Three bytes a sample, as the media format holds 24-bit samples.
  EXPECT_EQ(snd_pcm_format_physical_width(SND_PCM_FORMAT_S24_3LE), 24);
}

// One context goes through a granted open, a failed open and a refused rate. After each of them
// `context.pcm` must be null again, or the next step would start with a stale handle.
TEST(AlsaSetup, InitPcmGrantsClosesAndRefusesAnotherRate) {
  ScriptedAlsa alsa;
  media::PcmContext context;
  context.stream = SND_PCM_STREAM_CAPTURE;
  context.format = SND_PCM_FORMAT_S24_3LE;
  context.channels = 2;
  context.rate = 48000;
  context.periodSize = 480;
  context.bufferSize = 1920;
  // Drops earlier log lines, so the single match expected below belongs to this open.
  mediatest::ClearLog();
  ASSERT_TRUE(media::InitPcm("null", context).IsOk());
  EXPECT_NE(context.pcm, nullptr);
  EXPECT_EQ(context.rate, 48000u);
  EXPECT_EQ(mediatest::LogTextsWith(L"Alsa.OpenDevice: DeviceName=null period=480 buffer=1920 freq=48000 : OK").size(),
            1u);
  EXPECT_TRUE(media::DeinitPcm(context).IsOk());
  EXPECT_EQ(context.pcm, nullptr);
  EXPECT_TRUE(media::DeinitPcm(context).IsOk());  // closed: nothing to do

  // The test configuration has no PCM of this name, so the open itself fails and the system's
  // error text has to reach the caller.
  ErrInfo missing = media::InitPcm("default", context);
  EXPECT_NE(missing.GetErrorText().find(L"Fail: unable to open audio device: No such file or directory"),
            std::wstring::npos)
      << missing.GetErrorText();
  missing.Silent();
  EXPECT_EQ(context.pcm, nullptr);
  // ALSA's own complaint goes to the debug log, not to standard error.
  EXPECT_FALSE(mediatest::LogTextsWith(L"Unknown PCM default").empty());

  // From here both rate calls answer 44100 to a request for 48000. An open that took this for
  // success would run the device at the wrong speed, so InitPcm has to treat it as a failure.
  alsa.grantedRate = 44100;
  context.rate = 48000;
  ErrInfo rate = media::InitPcm("null", context);
  EXPECT_FALSE(rate.IsOk());
  EXPECT_NE(rate.GetErrorText().find(L"sample rate 48000 not granted, device offers 44100"), std::wstring::npos)
      << rate.GetErrorText();
  rate.Silent();
  EXPECT_EQ(context.pcm, nullptr);
  EXPECT_EQ(alsa.opens, alsa.closes);  // the refused PCM was closed again
}

// The result is an index into the caller's list, in the caller's order: the first two formats are
// passed over and the third, index 2, is the answer. Every reason for finding nothing gives -1.
TEST(AlsaSetup, FormatProbe) {
  const AudioDeviceRef null{L"null", AudioDeviceType::Capture, AudioDriverType::Platform};
  const std::vector<AudioFormat> formats = {AudioFormat(AudioCodecType::MP3, 48000, 2),
                                            AudioFormat(AudioCodecType::PCM16FixedM, 48000, 2),
                                            AudioFormat(AudioCodecType::PCM24FixedP, 48000, 2)};
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx(formats, null), 2);
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx({}, null), -1);
  // Same name and formats as the successful probe, so only the driver type can account for the
  // refusal. The next probe does the same with an undefined direction.
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx(
                formats, {L"null", AudioDeviceType::Capture, AudioDriverType::Emulation}),
            -1);
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx(
                formats, {L"null", AudioDeviceType::Undefined, AudioDriverType::Platform}),
            -1);
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx(
                formats, {L"default", AudioDeviceType::Playback, AudioDriverType::Platform}),
            -1);
  // Created only now, so the probes above ran on the built-in calls. With the rate changed, even
  // the format that was found before no longer counts.
  ScriptedAlsa alsa;
  alsa.grantedRate = 44100;  // a device that only approximates the rate is skipped
  EXPECT_EQ(media::_PlatformSpecific_GetFirstSupportedFormatIdx(formats, null), -1);
}

// The table covers what Init refuses, and the part after it walks one device through the refusals
// of Start. Each step removes just the obstacle reported before, so the order of the checks in
// Start is fixed by this test too.
TEST(AlsaCapture, InitAndStartRefusals) {
  struct Case {
    std::wstring name;
    AudioCodecType type;
    // A fragment to look for, since the full error text may hold more around it.
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"null", AudioCodecType::PCM16FixedM, L"Cannot init: format is not supported. Capture device name: null"},
      {L"null", AudioCodecType::OPUS, L"Cannot init: format is not supported. Capture device name: null"},
      {L"hidden", AudioCodecType::PCM16Fixed, L"Cannot init: device is not listed. Capture device name: hidden"},
      {L"outputonly", AudioCodecType::PCM16Fixed,
       L"Cannot init: device is not listed. Capture device name: outputonly"},
      {L"default", AudioCodecType::PCM16Fixed, L"No such file or directory"},
  };
  for (const Case& c : cases) {
    AudioCaptureDeviceAlsa device;
    ErrInfo err = device.Init(Settings(c.name, c.type));
    EXPECT_NE(err.GetErrorText().find(c.text), std::wstring::npos) << err.GetErrorText();
    err.Silent();
    // A refused Init has to leave the device as if it had never been called, so that Init can be
    // tried again.
    EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
  }

  AudioCaptureDeviceAlsa device;
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: not initialized"), std::wstring::npos);
  // A planar format passes Init, because ALSA has a format for its samples. Start is what refuses
  // it, and only once a callback is set.
  ASSERT_TRUE(device.Init(Settings(L"null", AudioCodecType::PCM16FixedP)).IsOk());
  // These settings would be accepted on a fresh device, so the state alone causes the refusal.
  EXPECT_NE(device.Init(Settings(L"null")).Silent().GetErrorText().find(L"Cannot init: state is not Created"),
            std::wstring::npos);
  EXPECT_NE(
      device.Start().Silent().GetErrorText().find(L"Cannot start: sink callback not set. Capture device name: null"),
      std::wstring::npos);
  // With the callback in place Start gets past that check and reaches the one on the format.
  device.SetCapturedDataCallback([](const unsigned char*, std::size_t) {});
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: wrong audio format"), std::wstring::npos);
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  device.Stop();  // not started: nothing
  device.Deinit();
  EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
  // A second Deinit on a device already back in Created must do no harm.
  device.Deinit();
}

TEST(AlsaCapture, FailuresAfterTheOpenCloseThePcmAndAFailedStartStaysInitialized) {
  ScriptedAlsa alsa;
  {
    // The enclosing block destroys the device before the last comparison of the counters, so the
    // PCM opened by the second Init must be closed by then.
    AudioCaptureDeviceAlsa device;
    // The descriptor count is asked for after the PCM has been opened, so this failure shows
    // whether Init closes what it opened.
    alsa.failPollCount = true;
    ErrInfo err = device.Init(Settings(L"null"));
    EXPECT_NE(err.GetErrorText().find(L"Invalid poll descriptors count"), std::wstring::npos);
    err.Silent();
    EXPECT_EQ(alsa.opens, alsa.closes);
    alsa.failPollCount = false;

    ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
    device.SetCapturedDataCallback([](const unsigned char*, std::size_t) {});
    // Both flags are needed: the expected message comes from a drop that fails and a recovery that
    // fails after it.
    alsa.failDrop = true;
    alsa.failRecover = true;
    ErrInfo start = device.Start();
    EXPECT_NE(
        start.GetErrorText().find(L"Cannot start: unable to recover after failed drop. Capture device name: null"),
        std::wstring::npos);
    start.Silent();
    EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
    EXPECT_FALSE(device.Started());
    // Cleared before the device goes away, so its shutdown runs with the ordinary calls.
    alsa.failDrop = false;
    alsa.failRecover = false;
  }
  EXPECT_EQ(alsa.opens, alsa.closes);
}

TEST(AlsaCapture, GoldenFilePeriodByPeriod) {
  std::ifstream file(GOLDEN_FILE_PATH, std::ios::binary);
  const std::vector<unsigned char> golden((std::istreambuf_iterator<char>(file)), {});
  // Four periods of 480 frames at 4 bytes each, 7680 bytes. Checked first, because the comparison
  // below reads that far into `golden`.
  ASSERT_EQ(golden.size(), 4u * 480 * 4);

  AudioCaptureDeviceAlsa device;
  Sink sink;
  ASSERT_TRUE(device.Init(Settings(L"golden")).IsOk());
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 480u);
  EXPECT_EQ(device.GetSampleFrequency(), 48000u);
  device.SetCapturedDataCallback([&](const unsigned char* data, std::size_t size) { sink.Add(data, size); });
  // Neither normal running nor Stop may call the state callback, so any call fails the test.
  device.SetCaptureStateCallback([](AudioDeviceState, const ErrInfo&) { ADD_FAILURE() << "never reported"; });
  ASSERT_TRUE(device.Start().IsOk());
  ASSERT_TRUE(sink.WaitFor(4));
  device.Stop();
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  const auto blocks = sink.Blocks();
  // More than four blocks may have arrived before Stop took effect. The file covers only the first
  // four, so nothing past them is compared.
  for (std::size_t p = 0; p < 4; ++p) {
    ASSERT_EQ(blocks[p].size(), 480u * 4);
    EXPECT_EQ(0, std::memcmp(blocks[p].data(), golden.data() + p * 480 * 4, 480 * 4)) << "period " << p;
  }
  // A lower bound for the same reason: the device may have gone on reading after the fourth block.
  EXPECT_GE(device.GetRecordPosition(), 4u * 480);
}

// Scripted reads of a running count, granted 441 frames a period for 480 asked.
std::vector<std::vector<unsigned char>> CaptureScripted(bool partitioner, std::size_t blocks, bool buffers) {
  ScriptedAlsa alsa;
  // A grant that differs from the request makes the re-cutting visible: blocks are 1920 bytes (480
  // frames) with the partitioner and 1764 bytes (441 frames) without it.
  alsa.grantedPeriod = 441;
  AudioCaptureDeviceAlsa device;
  AudioDeviceInitSettings settings = Settings(L"null");
  settings.UsePartitioner = partitioner;
  EXPECT_TRUE(device.Init(settings).IsOk());
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 441u);
  Sink sink;
  // Address of the first buffer handed out, kept only for comparison. Every later call has to
  // bring the same buffer object.
  const void* lent = nullptr;
  bool sameBuffer = true;
  if (buffers) {
    device.SetCapturedBufferCallback([&](media::AudioBufferPtr buffer) {
      if (lent != nullptr && lent != buffer.get()) sameBuffer = false;
      lent = buffer.get();
      sink.Add(buffer->GetMemoryPtr(), buffer->GetDataSize());
    });
  }
  // Set even when the buffer callback is in use, to show that the device then leaves this one
  // alone.
  device.SetCapturedDataCallback([&](const unsigned char* data, std::size_t size) {
    if (buffers) ADD_FAILURE() << "the buffer callback wins";
    sink.Add(data, size);
  });
  EXPECT_TRUE(device.Start().IsOk());
  EXPECT_TRUE(sink.WaitFor(blocks));
  // Ends the capture before `sameBuffer` is read, since the callback writes it without any lock.
  device.Deinit();
  EXPECT_TRUE(sameBuffer);
  return sink.Blocks();
}

// Checks that the blocks form one unbroken count: `next` is not reset between blocks, so a frame
// lost or doubled at a border fails as well. Only the left channel is compared. An empty list
// would pass, so the callers wait for blocks first.
void ExpectRunningCount(const std::vector<std::vector<unsigned char>>& blocks, std::size_t frames) {
  std::int64_t next = 0;
  for (const auto& block : blocks) {
    ASSERT_EQ(block.size(), frames * 4);
    for (std::size_t f = 0; f < frames; ++f, ++next) {
      std::int16_t left = 0;
      std::memcpy(&left, block.data() + 4 * f, 2);
      ASSERT_EQ(left, static_cast<std::int16_t>(next)) << "frame " << next;
    }
  }
}

// The first 480-frame block needs all 441 frames of one period and 39 of the next. Five such
// blocks are 2400 frames and take six reads, so every block but the first begins inside a period.
TEST(AlsaCapture, PartitionerRecutsGrantedPeriods) {
  ExpectRunningCount(CaptureScripted(true, 5, false), 480);
  ExpectRunningCount(CaptureScripted(false, 5, false), 441);
  ExpectRunningCount(CaptureScripted(true, 5, true), 480);
}

TEST(AlsaCapture, NoRequestedPeriodLeavesThePartitionerOff) {
  ScriptedAlsa alsa;
  alsa.grantedPeriod = 441;
  AudioCaptureDeviceAlsa device;
  AudioDeviceInitSettings settings = Settings(L"null", AudioCodecType::PCM16Fixed, 0);
  settings.UsePartitioner = true;  // a partition of 0 bytes would never fill
  ASSERT_TRUE(device.Init(settings).IsOk());
  Sink sink;
  device.SetCapturedDataCallback([&](const unsigned char* data, std::size_t size) { sink.Add(data, size); });
  ASSERT_TRUE(device.Start().IsOk());
  ASSERT_TRUE(sink.WaitFor(2));
  device.Deinit();
  // Blocks of 441 frames show that the granted period was passed on uncut although the partitioner
  // was asked for.
  ExpectRunningCount(sink.Blocks(), 441);
}

TEST(AlsaCapture, NoDataWaitsOnPollAndCountsNothing) {
  ScriptedAlsa alsa;
  alsa.counting = false;  // every read finds nothing
  AudioCaptureDeviceAlsa device;
  ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
  device.SetCapturedDataCallback([](const unsigned char*, std::size_t) {});
  ASSERT_TRUE(device.Start().IsOk());
  const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  // Waits for 40 logged calls, enough to see the pattern repeat. If the deadline ends the loop
  // first, the size check below fails.
  while (alsa.Calls().size() < 40 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  device.Deinit();
  const auto calls = alsa.Calls();
  ASSERT_GE(calls.size(), 40u);
  for (std::size_t i = 1; i < calls.size(); ++i) {
    EXPECT_FALSE(calls[i - 1] == "read" && calls[i] == "read") << "a read without data is followed by a poll";
    // Finding no data is an ordinary answer and not an error, so it must not lead to a recovery,
    // nor to an entry in the statistics checked below.
    EXPECT_NE(calls[i], "recover");
  }
  mediatest::ClearLog();
  device.WriteErrors();
  EXPECT_TRUE(mediatest::LogTextsWith(L"Capture device error statistics").empty());
}

TEST(AlsaCapture, ErrorStatistics) {
  ScriptedAlsa alsa;
  alsa.counting = true;
  // An overrun seen by poll (recovered), a read error that cannot be recovered, then data.
  alsa.reventsScript = {POLLERR | POLLIN, POLLERR};
  // When both scripts are used up, the descriptors report ready and the state reports running
  // again, so capture carries on with plain data.
  alsa.stateScript = {SND_PCM_STATE_XRUN, SND_PCM_STATE_PREPARED, SND_PCM_STATE_PREPARED};
  AudioCaptureDeviceAlsa device;
  ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
  Sink sink;
  device.SetCapturedDataCallback([&](const unsigned char* data, std::size_t size) { sink.Add(data, size); });
  ASSERT_TRUE(device.Start().IsOk());
  // Blocks have to arrive in spite of the scripted errors: neither of them may end the capture.
  ASSERT_TRUE(sink.WaitFor(4));
  device.Stop();
  mediatest::ClearLog();
  device.WriteErrors();
  const auto reports = mediatest::LogTextsWith(L"Capture device error statistics.\nDevice name: null\n");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(L"Error name: Undefined error. Count: 1\n"), std::wstring::npos) << reports[0];
  EXPECT_NE(reports[0].find(L"Error name: Broken pipe. Count: 1\n"), std::wstring::npos) << reports[0];
  device.WriteErrors();  // nothing new: nothing written
  // The log was not cleared in between, so the one match is still the first report.
  EXPECT_EQ(mediatest::LogTextsWith(L"Capture device error statistics").size(), 1u);
}

// ---- playback ------------------------------------------------------------------------------

using media::AudioPlaybackDeviceAlsa;

// Tests the condition about once a millisecond and returns false when the deadline has passed. The
// predicate runs while the device is working, so callers pass only device getters and atomics.
template <class Pred>
bool WaitUntil(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A source of a running 16-bit stereo count, `periods` periods of 480 frames long.
struct CountingSource {
  // Takes and returns bytes but counts in whole frames, and leaves the rest of the buffer
  // untouched. With 580 frames left and 1920 bytes asked for at a time, the calls return 1920,
  // then 400, then 0.
  std::size_t Fill(unsigned char* d, std::size_t n) {
    std::size_t frames = std::min<std::size_t>(n / 4, remaining);
    auto* s = reinterpret_cast<std::int16_t*>(d);
    for (std::size_t f = 0; f < frames; ++f, ++next) {
      s[2 * f] = static_cast<std::int16_t>(next);
      s[2 * f + 1] = static_cast<std::int16_t>(-next - 1);
    }
    remaining -= frames;
    calls.fetch_add(1);
    return frames * 4;
  }
  // Frames still to deliver. It comes first and has no default, so `CountingSource{4800}` sets
  // this member and leaves the others at their defaults.
  std::size_t remaining;
  std::int64_t next = 0;
  std::atomic<int> calls{0};
};

// The playback side of the capture refusals, with the same order of checks in Start: initialized,
// callback set, format.
TEST(AlsaPlayback, Refusals) {
  struct Case {
    std::wstring name;
    AudioCodecType type;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"null", AudioCodecType::PCM16FixedM, L"Cannot init: format is not supported. Playback device name: null"},
      {L"inputonly", AudioCodecType::PCM16Fixed, L"Cannot init: device is not listed. Playback device name: inputonly"},
      {L"default", AudioCodecType::PCM16Fixed, L"No such file or directory"},
  };
  for (const Case& c : cases) {
    AudioPlaybackDeviceAlsa device;
    EXPECT_NE(device.Init(Settings(c.name, c.type)).Silent().GetErrorText().find(c.text), std::wstring::npos) << c.text;
    EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
  }
  AudioPlaybackDeviceAlsa device;
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: not initialized. Playback device name: "),
            std::wstring::npos);
  ASSERT_TRUE(device.Init(Settings(L"null", AudioCodecType::PCM16FixedP)).IsOk());
  // Asks for another device than the open one, which shows that the message names the device
  // requested and not the one in use.
  EXPECT_NE(device.Init(Settings(L"plugnull"))
                .Silent()
                .GetErrorText()
                .find(L"Cannot init: state is not Created. Playback device name: plugnull"),
            std::wstring::npos);
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: source callback not set"), std::wstring::npos);
  device.SetPlaybackDataCallback([](unsigned char*, std::size_t n) { return n; });
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: wrong audio format"), std::wstring::npos);
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  // The refused Init and Start calls must not have disturbed what the first Init was granted.
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 480u);
}

TEST(AlsaPlayback, FilePcmHoldsExactlyTheCallbacksBytes) {
  // Removes what an earlier run left, so the bytes compared below come from this one.
  std::remove(PLAYBACK_FILE_PATH);
  // 4800 frames are ten full periods, so the source ends exactly on a period border.
  CountingSource source{4800};
  std::vector<unsigned char> delivered;
  {
    AudioPlaybackDeviceAlsa device;
    ASSERT_TRUE(device.Init(Settings(L"tofile")).IsOk());
    device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) {
      const std::size_t k = source.Fill(d, n);
      // Keeps only what the source really filled. The rest of the buffer is for the device to make
      // silent.
      delivered.insert(delivered.end(), d, d + k);
      return k;
    });
    ASSERT_TRUE(device.Start().IsOk());
    // The position counts frames, so this means that the whole source has been written. The device
    // is closed before the file is read.
    ASSERT_TRUE(WaitUntil([&] { return device.GetPlaybackPosition() >= 4800; }));
    device.Deinit();
  }
  std::ifstream file(PLAYBACK_FILE_PATH, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
  // The file may be longer than the source, since the device goes on with silence after the end.
  ASSERT_GE(bytes.size(), delivered.size());
  EXPECT_EQ(0, std::memcmp(bytes.data(), delivered.data(), delivered.size()));
  // After the end of the source only silence was written.
  EXPECT_TRUE(std::all_of(bytes.begin() + static_cast<long>(delivered.size()), bytes.end(),
                          [](unsigned char b) { return b == 0; }));
}

TEST(AlsaPlayback, EmptySourceDrainsOnePeriodOfSilenceThenCompletes) {
  ScriptedAlsa alsa;
  alsa.scriptWrites = true;
  alsa.availAnswer = -EPIPE;  // the scripted PCM has played everything out
  AudioPlaybackDeviceAlsa device;
  ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
  std::atomic<int> completed{0};
  device.SetPlaybackDataCallback([](unsigned char* d, std::size_t n) {
    // Fills the buffer with noise but reports 0 bytes. The device must go by the returned size and
    // write silence, or the 0x55 bytes would show up in `written`.
    std::memset(d, 0x55, n);
    return std::size_t{0};
  });
  device.SetPlaybackCompleteCallback([&] { completed.fetch_add(1); });
  ASSERT_TRUE(device.Start().IsOk());
  ASSERT_TRUE(WaitUntil([&] { return completed.load() == 1; }));
  // Read right after the completion callback was seen, so the device has to be back in Initialized
  // before it makes that call.
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  device.Deinit();
  std::lock_guard guard(alsa.m_lock);
  // Exactly one period, 1920 bytes: fewer would mean no silence was written, more that the drain
  // went on too long.
  ASSERT_EQ(alsa.written.size(), 480u * 4);
  EXPECT_TRUE(std::all_of(alsa.written.begin(), alsa.written.end(), [](unsigned char b) { return b == 0; }));
}

TEST(AlsaPlayback, NoRoomWaitsOnPollAndCountsNothing) {
  ScriptedAlsa alsa;
  alsa.scriptWrites = true;
  // The first 20 scripted writes find no room, and later ones are accepted in full.
  alsa.writeScript.assign(20, -EAGAIN);
  AudioPlaybackDeviceAlsa device;
  ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
  // More frames than the test can use up, so the end of the source and draining never come into
  // it.
  CountingSource source{1u << 30};
  device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) { return source.Fill(d, n); });
  ASSERT_TRUE(device.Start().IsOk());
  ASSERT_TRUE(WaitUntil([&] { return device.GetPlaybackPosition() >= 960; }));
  device.Deinit();
  const auto calls = alsa.Calls();
  int refusals = 0;
  // Stops after 20 writes, the number of scripted refusals, because a write that succeeded need
  // not be followed by a poll.
  for (std::size_t i = 0; i + 1 < calls.size() && refusals < 20; ++i) {
    if (calls[i] != "write") continue;
    ++refusals;
    EXPECT_EQ(calls[i + 1], "poll") << "a write finding no room waits for it";
  }
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "recover"), 0);
  mediatest::ClearLog();
  device.WriteErrors();
  EXPECT_TRUE(mediatest::LogTextsWith(L"Playback device error statistics").empty());
}

TEST(AlsaPlayback, UnderrunWhileDrainingCompletesTheDrain) {
  ScriptedAlsa alsa;
  alsa.scriptWrites = true;
  alsa.availAnswer = 100;  // never reports the end by itself
  AudioPlaybackDeviceAlsa device;
  ASSERT_TRUE(device.Init(Settings(L"null")).IsOk());
  std::atomic<int> completed{0};
  // One full period and 100 frames, so the second period has to be filled up with 380 frames of
  // silence.
  CountingSource source{480 + 100};
  device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) { return source.Fill(d, n); });
  device.SetPlaybackCompleteCallback([&] { completed.fetch_add(1); });
  ASSERT_TRUE(device.Start().IsOk());
  // The underrun is scripted only after both periods are written and draining has begun. An
  // earlier one would test recovery during normal playback instead.
  ASSERT_TRUE(WaitUntil(
      [&] { return device.GetState() == AudioDeviceState::Draining && device.GetPlaybackPosition() >= 960; }));
  {
    std::lock_guard guard(alsa.m_lock);
    // Replaces the scripts while the device is running, hence the lock. Avail keeps answering 100,
    // so the underrun is what can end the drain: a PCM that has run dry has played everything.
    alsa.reventsScript = {POLLERR, POLLERR, POLLERR};
    alsa.stateScript = {SND_PCM_STATE_XRUN, SND_PCM_STATE_XRUN, SND_PCM_STATE_XRUN};
  }
  ASSERT_TRUE(WaitUntil([&] { return completed.load() == 1; }));
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  device.Deinit();
  std::lock_guard guard(alsa.m_lock);
  // Two periods: one full, one of 100 frames and silence.
  ASSERT_EQ(alsa.written.size(), 960u * 4);
  std::int16_t last = 0;
  // Frame 579 is the last of the 580 source frames, counted from 0. The check after it wants zeros
  // from frame 580 to the end of the second period.
  std::memcpy(&last, alsa.written.data() + 579 * 4, 2);
  EXPECT_EQ(last, 579);
  EXPECT_TRUE(std::all_of(alsa.written.begin() + 580 * 4, alsa.written.end(), [](unsigned char b) { return b == 0; }));
}

// The callback is asked in requested periods of 480 frames while the PCM takes 441 at a time. What
// is left of one block has to open the next period, so the recorded stream must show no gap.
TEST(AlsaPlayback, PartitionerAsksForRequestedPeriods) {
  ScriptedAlsa alsa;
  alsa.scriptWrites = true;
  alsa.grantedPeriod = 441;
  AudioPlaybackDeviceAlsa device;
  AudioDeviceInitSettings settings = Settings(L"null");
  settings.UsePartitioner = true;
  ASSERT_TRUE(device.Init(settings).IsOk());
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 441u);
  // Filled by the callback without a lock, so it is read only after Deinit.
  std::vector<std::size_t> asked;
  CountingSource source{1u << 30};
  device.SetPlaybackBufferCallback([&](media::AudioBufferPtr b) {
    asked.push_back(b->GetDataSize());
    // This callback returns nothing: it reports how much it filled through the data size of the
    // buffer, which on entry holds the amount wanted.
    b->GetBufferPtr()->SetDataSize(source.Fill(b->GetMemoryPtr(), b->GetDataSize()));
  });
  device.SetPlaybackDataCallback([](unsigned char*, std::size_t) -> std::size_t {
    ADD_FAILURE() << "the buffer callback wins";
    return 0;
  });
  ASSERT_TRUE(device.Start().IsOk());
  // Five granted periods are 2205 frames, which takes five blocks of 480 from the source, so the
  // check covers several block borders.
  ASSERT_TRUE(WaitUntil([&] { return device.GetPlaybackPosition() >= 5 * 441; }));
  device.Deinit();
  for (std::size_t n : asked) EXPECT_EQ(n, 480u * 4);
  std::lock_guard guard(alsa.m_lock);
  ASSERT_GE(alsa.written.size(), 5u * 441 * 4);
  // Compares only the first 2205 frames, since more may have been written before Deinit.
  for (std::size_t f = 0; f < 5 * 441; ++f) {
    std::int16_t left = 0;
    std::memcpy(&left, alsa.written.data() + 4 * f, 2);
    ASSERT_EQ(left, static_cast<std::int16_t>(f)) << "frame " << f;
  }
}

}  // namespace
