// The simulated sound card the audio tests capture from: read through the "plug" in front in
// another format than the card's, with more frames waiting than each read takes, the frames come
// out as the tone file holds them, none skipped. A card that read the file anew for frames ALSA
// asked for twice would skip some at every read, which a listener hears as a higher pitch.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "AudioTestSupport.h"
#include "sim/SimAudio.h"

namespace {

struct PcmCloser {
  void operator()(snd_pcm_t* pcm) const { snd_pcm_close(pcm); }
};
using Pcm = std::unique_ptr<snd_pcm_t, PcmCloser>;

TEST(SimSoundCard, CaptureThroughAConversionGivesEveryFrameOfTheFileOnce) {
  const test::TestAudio& audio = test::UseTestAudio();
  const std::vector<float> file = sim::ReadS16File(audio.tone);
  ASSERT_EQ(file.size(), 48000u);

  snd_pcm_t* raw = nullptr;
  ASSERT_EQ(snd_pcm_open(&raw, "tonein", SND_PCM_STREAM_CAPTURE, 0), 0);
  Pcm pcm(raw);
  snd_pcm_hw_params_t* hw = nullptr;
  snd_pcm_hw_params_alloca(&hw);
  ASSERT_GE(snd_pcm_hw_params_any(pcm.get(), hw), 0);
  ASSERT_GE(snd_pcm_hw_params_set_access(pcm.get(), hw, SND_PCM_ACCESS_RW_INTERLEAVED), 0);
  // Float, as the console asks for: the plug converts, reading the card through its mapped ring.
  ASSERT_GE(snd_pcm_hw_params_set_format(pcm.get(), hw, SND_PCM_FORMAT_FLOAT_LE), 0);
  ASSERT_GE(snd_pcm_hw_params_set_channels(pcm.get(), hw, 1), 0);
  ASSERT_GE(snd_pcm_hw_params_set_rate(pcm.get(), hw, 48000, 0), 0);
  snd_pcm_uframes_t period = 480;
  // A second of ring: a slow test thread finds frames waiting, the card never overruns.
  snd_pcm_uframes_t buffer = 48000;
  ASSERT_GE(snd_pcm_hw_params_set_period_size_near(pcm.get(), hw, &period, nullptr), 0);
  ASSERT_GE(snd_pcm_hw_params_set_buffer_size_near(pcm.get(), hw, &buffer), 0);
  ASSERT_GE(snd_pcm_hw_params(pcm.get(), hw), 0);
  // Woken with two periods waiting.
  const auto waiting = static_cast<snd_pcm_sframes_t>(2 * period);
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  ASSERT_GE(snd_pcm_sw_params_current(pcm.get(), sw), 0);
  ASSERT_GE(snd_pcm_sw_params_set_avail_min(pcm.get(), sw, static_cast<snd_pcm_uframes_t>(waiting)), 0);
  ASSERT_GE(snd_pcm_sw_params(pcm.get(), sw), 0);
  ASSERT_GE(snd_pcm_start(pcm.get()), 0);

  // Each read takes one period while two or more wait: the frames left unread stay the file's next.
  std::vector<float> block(period);
  std::size_t at = 0;
  for (int k = 0; k < 12; ++k) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (snd_pcm_avail(pcm.get()) < waiting) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the card delivers no frames";
      snd_pcm_wait(pcm.get(), 100);
    }
    ASSERT_EQ(snd_pcm_readi(pcm.get(), block.data(), period), static_cast<snd_pcm_sframes_t>(period)) << "read " << k;
    std::size_t differ = 0;
    for (std::size_t i = 0; i < period; ++i) differ += block[i] != file[(at + i) % file.size()] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "read " << k << " is not the file's frames from " << at;
    at += period;
  }
}

}  // namespace
