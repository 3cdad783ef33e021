// Audio devices beside the bare ways of doing their work: ALSA capture from and playback into
// "null" (48 kHz stereo s16, period 480, a counting callback) beside bare poll and
// snd_pcm_readi / snd_pcm_writei loops, compared by the process's CPU time per 50 periods (the
// device runs a thread of its own, the bare loop the benchmark's); the capture router's fan-out of an 8-channel period
// to its 13 automatic devices beside a hand-written copy loop; the device-link cycle with a stereo PCM16 capture user
// beside the bare gather. Printed only: the emulated device's tick deviation (p50, p99). Ends with one ratio line per
// comparison, the median of paired rounds (ours over the peer's time; below 1 ours is ahead).
#include <benchmark/benchmark.h>

#include <alsa/asoundlib.h>
#include <poll.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "KeepingReporter.h"
#include "dsp/ChannelGather.h"
#include "media/devicelink/AudioDeviceQuellink.h"
#include "media/devices/AudioCaptureDeviceAlsa.h"
#include "media/devices/AudioDeviceEmulation.h"
#include "media/devices/AudioPlaybackDeviceAlsa.h"
#include "media/devices/AudioRouting.h"
#include "media/devices/AudioSystem.h"
#include "net/SyncManager.h"

namespace {

using media::AudioCodecType;
using media::AudioFormat;

// The unit of work behind each ALSA time, for playback as for capture: the bare loops move exactly
// this many periods per iteration, while the device benchmarks wait for at least this many and
// scale the cost back to it.
constexpr int kPeriods = 50;  // periods per iteration of the capture comparison
// 10 ms at 48 kHz, so one ALSA iteration spans 50 * 480 = 24000 frames, half a second of audio. A
// stereo s16 period is 960 samples or 1920 bytes.
constexpr std::uint32_t kFrames = 480;

// ---- ALSA capture ---------------------------------------------------------------------------

double ProcessCpuSeconds() {
  // This clock adds up the CPU time of all threads in the process, so work done on a device's own
  // thread is counted although the benchmark's thread does the reading. Time spent asleep adds
  // nothing.
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The device's thread does the work and the callback only counts periods; this thread samples the
// count and the CPU clock. The result goes through SetIterationTime, so the benchmark has to be
// registered with UseManualTime, as main does.
void AlsaCaptureOurs(benchmark::State& state) {
  media::AudioCaptureDeviceAlsa device;
  media::AudioDeviceInitSettings s;
  s.DeviceName = L"null";
  s.Format = AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2);
  s.PeriodSizeSamples = kFrames;
  // Four periods are 1920 frames or 40 ms, the same buffering the bare loop asks for as 40000
  // microseconds.
  s.BufferSizeSamples = 4 * kFrames;
  s.RealtimeThread = false;
  if (!device.Init(s).IsOk()) return state.SkipWithError("no null PCM");
  // Atomic because the callback raises it on the device's thread while this one polls it.
  std::atomic<long> periods{0};
  device.SetCapturedDataCallback([&](const unsigned char*, std::size_t) { periods.fetch_add(1); });
  if (!device.Start().IsOk()) return state.SkipWithError("cannot start");
  for (auto _ : state) {
    // The device's thread runs on while this one sleeps (a millisecond at a time, so that its own
    // wake-ups stay a small part): the process's CPU time over the periods that went by, scaled
    // to kPeriods.
    const double cpu = ProcessCpuSeconds();
    const long first = periods.load();
    while (periods.load() < first + kPeriods) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The sleep can overshoot, so the periods that really passed are counted again. If first is
    // 100 and the count reads 152 on waking, done is 52, and 5.2 ms of CPU time is reported as 5.2
    // * 50 / 52 = 5.0 ms.
    const long done = periods.load() - first;
    state.SetIterationTime((ProcessCpuSeconds() - cpu) * kPeriods / static_cast<double>(done));
  }
  // The callback holds the counter by reference, so the device is shut down while the counter
  // still exists.
  device.Deinit();
}

void AlsaCaptureBare(benchmark::State& state) {
  snd_pcm_t* pcm = nullptr;
  // Opened non-blocking so that a read returns at once with what there is; the waiting is left to
  // poll.
  if (snd_pcm_open(&pcm, "null", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0)
    return state.SkipWithError("no null PCM");
  // Two channels at 48000 Hz, soft resampling allowed, and a latency of 40000 microseconds, which
  // is 1920 frames or four periods.
  snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, 48000, 1, 40000);
  // ALSA has to be asked for the number of descriptors first, since the next call fills an array
  // the caller has already sized.
  std::vector<pollfd> fds(static_cast<std::size_t>(snd_pcm_poll_descriptors_count(pcm)));
  snd_pcm_poll_descriptors(pcm, fds.data(), static_cast<unsigned>(fds.size()));
  std::vector<short> block(kFrames * 2);
  long counted = 0;
  snd_pcm_start(pcm);
  for (auto _ : state) {
    const double cpu = ProcessCpuSeconds();
    for (int p = 0; p < kPeriods; ++p) {
      // Frames still to come in this period. A read may return fewer than asked for, so the inner
      // loop goes on until the period is whole.
      snd_pcm_uframes_t missing = kFrames;
      while (missing > 0) {
        poll(fds.data(), fds.size(), 1);
        // The offset counts samples, two per frame: after a first read of 160 frames, missing is
        // 320 and the next read lands at sample 2 * (480 - 320) = 320.
        const snd_pcm_sframes_t n = snd_pcm_readi(pcm, block.data() + 2 * (kFrames - missing), missing);
        // A negative result is an error code, such as the one for no data yet. Cast to the
        // unsigned frame type it would wrap, so only positive counts are subtracted.
        if (n > 0) missing -= static_cast<snd_pcm_uframes_t>(n);
      }
      // Stands in for the counting callback of the device benchmark.
      ++counted;
    }
    // No scaling here, as the loop handled exactly kPeriods periods.
    state.SetIterationTime(ProcessCpuSeconds() - cpu);
  }
  benchmark::DoNotOptimize(counted);
  snd_pcm_close(pcm);
}

// ---- ALSA playback --------------------------------------------------------------------------

void AlsaPlaybackOurs(benchmark::State& state) {
  media::AudioPlaybackDeviceAlsa device;
  media::AudioDeviceInitSettings s;
  s.DeviceName = L"null";
  s.Format = AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2);
  s.PeriodSizeSamples = kFrames;
  s.BufferSizeSamples = 4 * kFrames;
  s.RealtimeThread = false;
  if (!device.Init(s).IsOk()) return state.SkipWithError("no null PCM");
  std::atomic<long> periods{0};
  // Writes a period of silence, the same fill the bare loop does with its memset, and reports all
  // n bytes as supplied.
  device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) {
    std::memset(d, 0, n);
    periods.fetch_add(1);
    return n;
  });
  if (!device.Start().IsOk()) return state.SkipWithError("cannot start");
  for (auto _ : state) {
    // The device's thread runs on while this one sleeps (a millisecond at a time, so that its own
    // wake-ups stay a small part): the process's CPU time over the periods that went by, scaled
    // to kPeriods.
    const double cpu = ProcessCpuSeconds();
    const long first = periods.load();
    while (periods.load() < first + kPeriods) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const long done = periods.load() - first;
    state.SetIterationTime((ProcessCpuSeconds() - cpu) * kPeriods / static_cast<double>(done));
  }
  device.Deinit();
}

// The mirror of the bare capture loop: fill a block, then write it out in as many pieces as the
// device takes. No explicit start is made, as an ALSA playback stream starts by itself once enough
// has been written.
void AlsaPlaybackBare(benchmark::State& state) {
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "null", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
    return state.SkipWithError("no null PCM");
  snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, 48000, 1, 40000);
  std::vector<pollfd> fds(static_cast<std::size_t>(snd_pcm_poll_descriptors_count(pcm)));
  snd_pcm_poll_descriptors(pcm, fds.data(), static_cast<unsigned>(fds.size()));
  std::vector<short> block(kFrames * 2);
  for (auto _ : state) {
    const double cpu = ProcessCpuSeconds();
    for (int p = 0; p < kPeriods; ++p) {
      // The size is in samples, so it is doubled to get the 1920 bytes of the block.
      std::memset(block.data(), 0, block.size() * 2);
      snd_pcm_uframes_t pending = kFrames;
      while (pending > 0) {
        poll(fds.data(), fds.size(), 1);
        // Resumes behind the frames already accepted: with 120 of 480 pending, the pointer stands
        // at sample 720.
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, block.data() + 2 * (kFrames - pending), pending);
        if (n > 0) pending -= static_cast<snd_pcm_uframes_t>(n);
      }
    }
    state.SetIterationTime(ProcessCpuSeconds() - cpu);
  }
  snd_pcm_close(pcm);
}

// ---- router fan-out -------------------------------------------------------------------------

struct FanOut {
  // Builds the whole routed set-up outside the timed loop: a system with one 8-channel router,
  // then one started capture device for each name the router lists. The callbacks keep this
  // pointer, so the object must stay where it was built.
  FanOut() {
    system.SetLoopbackClockMaker([] {
      auto clock = std::make_shared<Network::SyncManager>(ComponentInfo{L"Bench.Sync"}, false);
      clock->SetSyncType(Network::ISyncManager::Manual);  // never ticked: the bench drives the router
      return clock;
    });
    media::AudioRoutingDriverInfo info;
    info.NumChannels = 8;
    info.SampleRate = 48000;
    info.PeriodSizeSamples = kFrames;
    info.BufferSizeSamples = 4 * kFrames;
    info.RoutingDeviceName = L"Main";
    media::AudioSystemInitInfo init;
    init.Routers.push_back(info);
    system.Init(init);
    driver = system.GetRoutingDriver(L"Main:bypass");
    for (const media::AudioDeviceRef& ref : driver->GetCaptureRouter().GetRoutingDevices()) {
      auto device = std::make_unique<media::AudioCaptureRoutingDevice>(system);
      media::AudioDeviceInitSettings s;
      s.DeviceName = ref.Name;
      media::AudioRoutingDeviceInfo routing;
      driver->GetCaptureRouter().GetRoutingDeviceInfo(ref.Name, routing);
      // The channel count comes from the route itself, so each device asks for exactly the width
      // its route carries.
      s.Format = AudioFormat(AudioCodecType::PCM32Float, 48000, routing.NumChannels);
      device->Init(s);
      device->SetCapturedDataCallback([this](const unsigned char*, std::size_t n) { bytes += n; });
      device->Start();
      devices.push_back(std::move(device));
    }
    period.assign(kFrames * 8, 0.25f);
  }
  ~FanOut() {
    for (auto& d : devices) d->Deinit();
  }
  // Declared ahead of the devices, which are constructed with a reference to it: members are
  // destroyed in reverse order, so the system outlives them.
  media::AudioSystem system;
  std::shared_ptr<media::AudioRoutingDriver> driver;
  std::vector<std::unique_ptr<media::AudioCaptureRoutingDevice>> devices;
  std::vector<float> period;
  std::size_t bytes = 0;
};

void FanOutOurs(benchmark::State& state) {
  FanOut f;
  // The hand-written loop is fixed at 13 deliveries: one of all eight channels, four stereo pairs
  // and eight single channels. With another number of devices the two sides would do different
  // work.
  if (f.devices.size() != 13) return state.SkipWithError("expected 13 devices");
  for (auto _ : state) f.driver->GetCaptureRouter().PutCaptureData(f.period.data(), kFrames);
  benchmark::DoNotOptimize(f.bytes);
}

// Per period it delivers 15360 bytes for the bypass, 4 * 3840 for the pairs and 8 * 1920 for the
// single channels, 46080 in all. Each delivery reuses the same scratch buffer.
void FanOutLoop(benchmark::State& state) {
  const std::vector<float> period(kFrames * 8, 0.25f);
  std::vector<float> scratch(kFrames * 8);
  std::size_t bytes = 0;
  const auto deliver = [&bytes](const float*, std::size_t n) { bytes += n; };
  for (auto _ : state) {
    std::copy(period.begin(), period.end(), scratch.begin());  // bypass
    deliver(scratch.data(), period.size() * 4);
    for (std::uint32_t k = 0; k < 8; k += 2) {
      for (std::uint32_t f = 0; f < kFrames; ++f) {
        // Picks two neighbouring channels out of the interleaved period: for k = 2 and f = 1 these
        // are samples 10 and 11, which go to scratch 2 and 3.
        scratch[2 * f] = period[8 * f + k];
        scratch[2 * f + 1] = period[8 * f + k + 1];
      }
      deliver(scratch.data(), kFrames * 2 * 4);
    }
    for (std::uint32_t k = 0; k < 8; ++k) {
      for (std::uint32_t f = 0; f < kFrames; ++f) scratch[f] = period[8 * f + k];
      deliver(scratch.data(), kFrames * 4);
    }
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(bytes);
}

// ---- device-link cycle ----------------------------------------------------------------------

// A unit that does nothing but run the cycle it is given.
class BenchUnit : public Quellink::IDevice {
 public:
  ErrInfo Init(const Quellink::DeviceInitSettings&) override { return ERR_INFO(); }
  void Deinit() override {}
  ErrInfo Start(const Quellink::DeviceStartSettings& s) override {
    // Keeps the start settings, callback included, so that the benchmark can run cycles itself;
    // the unit has no thread or clock.
    settings = s;
    return ERR_INFO();
  }
  void Stop() override {}
  Quellink::DeviceType GetDeviceType() const override { return Quellink::DeviceType::KP305; }
  Quellink::DeviceConnectState GetDeviceConnectState() const override {
    return Quellink::DeviceConnectState::RtpActive;
  }
  const std::wstring& GetDeviceId() const override { return m_info.UnitId; }
  const Quellink::DeviceInfo& GetDeviceInfo() const override { return m_info; }
  std::uint32_t GetSampleFreq() const override { return 48000; }
  // 4 ms at 48 kHz. The cycle benchmark and its gather peer use the same 192 as a literal, so the
  // three have to change together.
  std::uint32_t GetNumCycleSamples() const override { return 192; }
  std::uint32_t GetNumRecordChannels() const override { return 1; }
  std::uint32_t GetNumPlaybackChannels() const override { return 1; }
  Quellink::DeviceStartSettings settings;

 private:
  Quellink::DeviceInfo m_info = [] {
    Quellink::DeviceInfo info;
    info.Type = Quellink::DeviceType::KP305;
    info.UnitId = L"U";
    return info;
  }();
};

// Replaces the device maker and the enumeration with test versions, opens a capture device on the
// resulting BenchUnit, then times direct calls of the callback the unit was started with.
void DeviceLinkOurs(benchmark::State& state) {
  BenchUnit* unit = nullptr;
  Quellink::DeviceInfoEx info;
  info.Type = Quellink::DeviceType::KP305;
  info.UnitId = L"U";
  info.Inputs = 1;
  info.Outputs = 1;
  info.SampleFreq = 48000;
  Quellink::SetDeviceLinkMakerForTest(
      {[&](Quellink::DeviceType, Network::INetManager&, Network::INetManager&) -> std::unique_ptr<Quellink::IDevice> {
         auto u = std::make_unique<BenchUnit>();
         // Ownership goes to the caller; this raw pointer is used only in the timed loop, before
         // Deinit.
         unit = u.get();
         return u;
       },
       [&](std::vector<Quellink::DeviceInfoEx>& out) {
         out = {info};
         return ERR_INFO();
       }});
  {
    // The inner scope destroys the device and the system before the test maker is taken out below.
    media::AudioSystem system;
    std::vector<media::AudioDeviceRef> refs;
    system.EnumerateCaptureAudioDevices(refs, {media::AudioDriverType::Quellink}, true);
    media::AudioCaptureDeviceQuellink device(system);
    media::AudioDeviceInitSettingsQuellink s;
    s.DeviceName = L"U";
    s.Format = AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2);
    std::size_t bytes = 0;
    if (device.Init(s).IsOk()) {
      device.SetCapturedDataCallback([&bytes](const unsigned char*, std::size_t n) { bytes += n; });
      device.Start();
      std::vector<float> a(192, 0.25f), b(192, -0.25f);
      std::vector<float*> inputs{a.data(), b.data()};
      // There is no playback user, so both output pointers are null.
      std::vector<float*> outputs(2, nullptr);
      for (auto _ : state) unit->settings.Callback(inputs, outputs, 192);
      device.Deinit();
    } else {
      state.SkipWithError("cannot init");
    }
    benchmark::DoNotOptimize(bytes);
  }
  // The installed lambdas refer to locals of this function, so they must be gone before it
  // returns.
  Quellink::SetDeviceLinkMakerForTest({});
}

void DeviceLinkGather(benchmark::State& state) {
  std::vector<float> a(192, 0.25f), b(192, -0.25f);
  const void* channels[] = {a.data(), b.data()};
  std::vector<short> out(192 * 2);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Two planes of 32-bit float become one interleaved 16-bit block of 192 frames, 384 samples or
    // 768 bytes.
    dsp::ConvertGatherChannelsToInterleave(out.data(), 16, false, 0, channels, 32, true, 0, 192, 2);
    bytes += out.size() * 2;
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(bytes);
}

// ---- emulated tick deviation (printed only) -------------------------------------------------

void PrintTickDeviation() {
  media::AudioSystem system;
  media::AudioCaptureDeviceEmulation device(system);
  media::AudioDeviceInitSettings s;
  s.Format = AudioFormat(AudioCodecType::PCM16Fixed, 48000, 1);
  s.PeriodSizeSamples = kFrames;
  std::vector<std::chrono::steady_clock::time_point> ticks;
  // More room than the 300 ticks recorded, so no push_back reallocates inside the callback and
  // disturbs the timing.
  ticks.reserve(400);
  std::atomic<int> count{0};
  device.Init(s);
  device.SetCapturedDataCallback([&](const unsigned char*, std::size_t) {
    if (count.load() < 300) {
      ticks.push_back(std::chrono::steady_clock::now());
      // Raised only after the time is stored, so once the waiting thread reads 300 the list is
      // complete, and later callbacks leave it alone.
      count.fetch_add(1);
    }
  });
  device.Start();
  while (count.load() < 300) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  device.Deinit();
  std::vector<double> deviation;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    // Ticks are held against a fixed grid from the first one, not against their predecessor, so
    // drift adds up: tick 299 should fall 2.99 s after tick 0. The 10000 microseconds are kFrames
    // at 48 kHz and must follow it if it changes.
    const auto ideal = ticks[0] + std::chrono::microseconds(10000 * static_cast<long>(i));
    deviation.push_back(std::abs(std::chrono::duration<double, std::milli>(ticks[i] - ideal).count()));
  }
  std::sort(deviation.begin(), deviation.end());
  // With 300 sorted values p50 is index 150 and p99 is index 297, which leaves two larger ones
  // above it.
  std::printf("\nemulated tick deviation: p50 %.3f ms, p99 %.3f ms\n", deviation[deviation.size() / 2],
              deviation[deviation.size() * 99 / 100]);
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Compare;
  // The device runs its own thread while the benchmark's waits asleep; the bare loops run on
  // the benchmark's thread: each iteration's time is the process's CPU time for kPeriods.
  const auto cpuTime = [](benchmark::internal::Benchmark* b) { b->UseManualTime()->Unit(benchmark::kMicrosecond); };
  // With manual time the library takes the value from SetIterationTime as its real time, so the
  // Wall measure here carries process CPU seconds.
  Compare("alsa_capture", AlsaCaptureOurs, "bare_readi", AlsaCaptureBare, cpuTime, {bench::Measure::Wall});
  Compare("alsa_playback", AlsaPlaybackOurs, "bare_writei", AlsaPlaybackBare, cpuTime, {bench::Measure::Wall});
  // These two pairs never call SetIterationTime, so they are registered without the manual-time
  // set-up.
  Compare("router_fanout", FanOutOurs, "loop", FanOutLoop);
  Compare("devicelink_cycle", DeviceLinkOurs, "gather", DeviceLinkGather);
  // Each name passed to Paired must match the first argument of a Compare above. The tick
  // deviation is printed first so that the ratio lines end the output.
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintTickDeviation();
    std::printf("\n");
    PrintRatio("alsa.capture_vs_bare_readi", r.Paired("alsa_capture"));
    PrintRatio("alsa.playback_vs_bare_writei", r.Paired("alsa_playback"));
    PrintRatio("audiodev.router_fanout_vs_loop", r.Paired("router_fanout"));
    PrintRatio("audiodev.devicelink_cycle_vs_gather", r.Paired("devicelink_cycle"));
  });
}
