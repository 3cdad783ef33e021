/*
 * Checks the renderer that collects audio per channel and hands interleavable blocks to its owner
 * at a steady pace. The test plays both neighbours: QuietSyncManager is the clock, which records
 * how it was configured but never ticks, and RecordingOwner is the sender, which notes the shape
 * of the blocks it receives. After Init the test appends samples, calls OnSync by hand in place of
 * the clock, and looks at what arrived. Deinit has to stop both the clock and the sending.
 */
#include "rtp/RtpAudioChannelsRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RtpTransportTestSupport.h"

namespace Network {
namespace {

// A clock that never ticks by itself: the test calls OnSync.
class QuietSyncManager : public ISyncManager {
 public:
  // Lives outside the manager because the renderer takes ownership of the manager; the test keeps
  // its own shared pointer and can still read the record after handing the manager over.
  struct Calls {
    int unitsPerSecond = 0;
    int unitsPerTact = 0;
    bool started = false;
    ISyncTarget* target = nullptr;
  };
  explicit QuietSyncManager(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
  void AddTarget(ISyncTarget* target) override { m_calls->target = target; }
  ErrInfo DelTarget(ISyncTarget*) override {
    // Clears the target without comparing it, which is enough for a clock with a single target.
    m_calls->target = nullptr;
    return ERR_INFO();
  }
  void OnSync(ISyncSource*, long, int) override {}
  ErrInfo Init(const SyncManagerInfo&) override { return ERR_INFO(); }
  ErrInfo SetSyncFreq(int unitsPerSecond, int unitsPerTact) override {
    m_calls->unitsPerSecond = unitsPerSecond;
    m_calls->unitsPerTact = unitsPerTact;
    return ERR_INFO();
  }
  ErrInfo SetSyncType(SyncType) override { return ERR_INFO(); }
  int GetSyncFreq() override { return 0; }
  ErrInfo SetSpeed(double) override { return ERR_INFO(); }
  double GetSpeed() override { return 1.0; }
  ErrInfo Start() override {
    m_calls->started = true;
    return ERR_INFO();
  }
  ErrInfo Stop() override {
    m_calls->started = false;
    return ERR_INFO();
  }
  bool IsStarted() override { return m_calls->started; }
  void ManualSyncTact() override {}

 private:
  std::shared_ptr<Calls> m_calls;
};

// Records sample and channel counts only, not the samples, since the block is passed by reference
// and is not kept. The other two send calls are ignored, so audio sent through them would show up
// as a missing block.
class RecordingOwner : public IRtpAudioSender {
 public:
  bool CollectStatistics(std::wostringstream&) override { return true; }
  ErrInfo Init(const RtpAudioSenderInfo&) override { return ERR_INFO(); }
  void Deinit() override {}
  void SendAudio(const media::AudioBuffer& block) override {
    blocks.push_back({block.GetNumPcmSamples().Get(), block.GetNumChannels()});
  }
  void SendAudio(const std::vector<const float*>&, const media::SampleCounter&) override {}
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  std::vector<std::pair<std::int64_t, std::uint32_t>> blocks;
};

TEST(ChannelsRenderer, TicksOncePerPacketAndSendsWholeBlocks) {
  struct Case {
    std::uint32_t rate;
    std::uint32_t frameMs;
    int tact;
    // The clock counts 2000 units per second, so a 10 ms packet is 20 units and a 20 ms packet is
    // 40. The packet size is rate * ms / 1000: 48000 * 10 / 1000 = 480 and 16000 * 20 / 1000 =
    // 320.
    std::int64_t packet;
  } cases[] = {{48000, 10, 20, 480}, {16000, 20, 40, 320}};
  for (const Case& c : cases) {
    metrics::Registry registry;
    RecordingOwner owner;
    auto calls = std::make_shared<QuietSyncManager::Calls>();
    // The renderer holds a plain pointer to the owner, so the owner is declared first and outlives
    // it.
    RtpAudioChannelsRenderer renderer(registry, {}, ComponentInfo{L"R"}, &owner, nullptr,
                                      std::make_unique<QuietSyncManager>(calls));
    RtpAudioSenderInfo info;
    info.Format = rtptest::Pcm16(2, c.rate);
    info.RtpFrameLengthMs = c.frameMs;
    info.StretchBufferType = StretchBufferType::Channels;
    ASSERT_TRUE(renderer.Init(info).IsOk());
    EXPECT_EQ(calls->unitsPerSecond, 2000);
    EXPECT_EQ(calls->unitsPerTact, c.tact);
    EXPECT_TRUE(calls->started);
    EXPECT_EQ(calls->target, &renderer);

    std::vector<float> left(static_cast<std::size_t>(c.packet), 0.5f);
    renderer.AppendAudioChannel(left.data(), 0, 0);  // nothing pushed
    // Both channels get the same samples, one packet's worth each.
    renderer.AppendAudioChannel(left.data(), c.packet, 0);
    renderer.AppendAudioChannel(left.data(), c.packet, 1);
    // Only one packet of audio was appended, yet two ticks must give two blocks: the number of
    // blocks follows the clock, not the amount of audio waiting.
    renderer.OnSync(nullptr, 0, 0);
    renderer.OnSync(nullptr, 0, 0);
    ASSERT_EQ(owner.blocks.size(), 2u);
    EXPECT_EQ(owner.blocks[0], (std::pair<std::int64_t, std::uint32_t>{c.packet, 2}));

    renderer.Deinit();
    EXPECT_FALSE(calls->started);
    renderer.OnSync(nullptr, 0, 0);  // a tick still under way after Deinit sends nothing
    EXPECT_EQ(owner.blocks.size(), 2u);
  }
}

TEST(ChannelsRenderer, InitNamesTheMissingFrameLength) {
  metrics::Registry registry;
  RecordingOwner owner;
  auto calls = std::make_shared<QuietSyncManager::Calls>();
  RtpAudioChannelsRenderer renderer(registry, {}, ComponentInfo{L"R"}, &owner, nullptr,
                                    std::make_unique<QuietSyncManager>(calls));
  // The frame length is left unset on purpose. Without it no tick length can be worked out, so
  // Init has to fail with a message naming the field, and before the clock is started.
  RtpAudioSenderInfo info;
  info.Format = rtptest::Pcm16(2);
  info.StretchBufferType = StretchBufferType::Channels;
  const ErrInfo e = renderer.Init(info);
  EXPECT_NE(e.GetErrorStr().find(L"RtpFrameLengthMs"), std::wstring::npos);
  EXPECT_FALSE(calls->started);
}

}  // namespace
}  // namespace Network
