// The simulated server's audio: the RTP peer of the console's audio link. RTP rides the link's
// binary frames; the header code is the simulator's own (SimRtp.h) and the codec is libopus,
// nothing of src/. It decodes and keeps what the console sends, and plays a tone, silence, an
// echo of what it receives, or a scripted stream (loss, reordering: SimRtp's scripts).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jsonmsg/IJsonTcpConnect.h"
#include "net/PacketPipe.h"
#include "sim/SimRtp.h"

struct OpusDecoder;
struct OpusEncoder;

namespace sim {

// The frequency (zero crossings of the first channel) and the RMS level in dBFS of a stretch
// of interleaved samples.
struct ToneLevel {
  double hz = 0.0;
  double dbfs = -200.0;
};
ToneLevel MeasureTone(const std::vector<float>& interleaved, std::uint32_t channels, std::uint32_t rate);
// `frames` of a sine at `dbfs` (RMS), the same on every channel, from sample `from` on.
std::vector<float> Tone(double hz, double dbfs, std::uint32_t rate, std::uint32_t channels, std::size_t frames,
                        std::size_t from = 0);
// Raw interleaved signed 16-bit samples, least significant byte first, as floats: `frames`
// samples from sample `from` on (fewer where the file ends), or the whole file.
std::vector<float> ReadS16File(const std::string& path, std::size_t from = 0, std::size_t frames = SIZE_MAX);
// The samples such a file holds, without reading it; 0 for a file that is not there.
std::size_t S16FileFrames(const std::string& path);
bool WriteS16File(const std::string& path, const std::vector<float>& samples);

// What the fixture's "audio" object says: the "audio-connect" members the server answers
// "audio-login" with, and what it plays ("silence", "tone", "echo").
struct AudioFixture {
  std::wstring connect;  // the members, without braces
  std::uint32_t rate = 48000;
  std::uint32_t channels = 1;
  std::string play = "silence";
  double toneHz = 1000.0;
  double toneDbfs = -12.0;
};
// Reads the "audio" object of a simulator fixture; without one, the defaults above and the
// answer the simulator always gave. False (with the reason) for a file it cannot read.
bool LoadAudioFixture(const std::string& file, AudioFixture& out, std::string* error = nullptr);

// The program's audio helpers for scripts, on raw mono signed 16-bit files:
//   --write-tone FILE HZ DBFS SECONDS RATE    writes a tone
//   --measure FILE RATE                       prints "<seconds> s, <level> dBFS, <frequency> Hz"
// Returns the exit code, or -1 when the arguments name neither.
int AudioTool(int argc, char** argv);

class AudioPeer;
// A peer in the fixture's format, playing what it says.
std::unique_ptr<AudioPeer> MakeAudioPeer(const AudioFixture& fixture);

class AudioPeer : public Network::IPacketPipeReceiver {
 public:
  static constexpr std::uint8_t kOpusPayloadType = 81;

  AudioPeer();
  ~AudioPeer() override;
  AudioPeer(const AudioPeer&) = delete;
  AudioPeer& operator=(const AudioPeer&) = delete;

  // The stream both ways, as the "audio-connect" names it; 10 ms Opus frames. Before Attach.
  void SetFormat(std::uint32_t rate, std::uint32_t channels);
  std::uint32_t Rate() const { return m_rate; }
  std::uint32_t Channels() const { return m_channels; }
  // What it sends, in real time, one frame every 10 ms.
  void PlaySilence();
  void PlayTone(double hz, double dbfs);
  // Every packet received goes straight back (under the peer's own SSRC).
  void PlayEcho();
  // The script's first network, at its times; then silence.
  void PlayScript(const RtpScript& script);
  // A script of `frames` 10 ms Opus frames of the tone (for loss or reordering to be added).
  RtpScript ToneScript(double hz, double dbfs, std::size_t frames) const;
  // Takes over a logged-in audio link: its binary frames are the console's RTP.
  void Attach(const Network::IJsonTcpConnectPtr& link);

  // Decoded audio received (interleaved), packets in arrival order; the last minute at most.
  std::vector<float> Received() const;
  std::size_t PacketsReceived() const;
  std::size_t PacketsSent() const { return m_sent.load(); }
  void ClearReceived();
  // Waits (bounded) until `frames` decoded frames were received since the last clear.
  bool WaitForFrames(std::size_t frames,
                     std::chrono::milliseconds limit = std::chrono::seconds(60)) const;  // a hang guard

  void OnDataReceived(std::unique_ptr<Network::Packet>& packet) override;

 private:
  enum class Mode { Silence, Tone, Echo, Script };
  void _Run();
  void _Send(const Bytes& datagram);
  Bytes _NextFrame();
  void _Release();

  std::uint32_t m_rate = 48000;
  std::uint32_t m_channels = 1;
  std::uint32_t m_ssrc = 0x51A0D10u;
  Network::PacketPipeManager m_pipes;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  Network::IJsonTcpConnectPtr m_link;
  std::shared_ptr<Network::PacketPipe> m_pipe;
  std::uint64_t m_attached = 0;
  Mode m_mode = Mode::Silence;
  double m_toneHz = 0.0;
  double m_toneDbfs = -200.0;
  std::vector<Timed> m_script;
  std::size_t m_scriptAt = 0;
  std::chrono::steady_clock::time_point m_scriptStart;
  OpusEncoder* m_encoder = nullptr;
  OpusDecoder* m_decoder = nullptr;
  std::size_t m_toneAt = 0;
  std::uint16_t m_seq = 0;
  std::uint32_t m_timestamp = 0;
  std::vector<float> m_received;
  std::size_t m_receivedPackets = 0;
  std::atomic<std::size_t> m_sent{0};
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace sim
