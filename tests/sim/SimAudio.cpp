/*
 * Makes and measures test tones, converts raw 16-bit files, and runs an RTP peer that speaks Opus
 * over a JSON link. Outgoing audio is made on the peer's own thread: _Run paces it, _NextFrame
 * encodes it and _Send posts it. Incoming packets arrive through OnDataReceived, which decodes
 * them into a buffer that the tests read and, in echo mode, sends them back itself. m_mutex guards
 * the state the two sides share, and m_changed wakes both the sending thread and a waiting test.
 * The codecs exist only after SetFormat, so it comes before Attach.
 */
#include "sim/SimAudio.h"

#include "sim/SimFixture.h"

#include <cpprest/json.h>
#include <opus/opus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr auto kFrameTime = std::chrono::milliseconds(10);
constexpr std::size_t kKeepSeconds = 60;
// LoadAudioFixture does not parse this text, so its SamplingRate and Channels have to agree with
// the defaults of AudioFixture; change them together.
const wchar_t kDefaultConnect[] =
    L"\"RecvDelay\":40,\"RecvDelayMax\":200,\"SamplingRate\":48000,\"Channels\":1,\"RtpAudioPacketLengthMs\":20";

// Samples per channel in one 10 ms frame: 480 at 48000 Hz.
std::size_t FrameSamples(std::uint32_t rate) { return rate / 100; }

}  // namespace

ToneLevel MeasureTone(const std::vector<float>& s, std::uint32_t channels, std::uint32_t rate) {
  ToneLevel out;
  // Fewer than two frames cannot show a crossing; the defaults, 0 Hz and -200 dBFS, are returned.
  // The check also keeps the divisions below from dividing by zero.
  if (channels == 0 || rate == 0 || s.size() < channels * 2) return out;
  const std::size_t frames = s.size() / channels;
  double energy = 0.0;
  std::size_t crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    const double v = s[f * channels];
    energy += v * v;
    if (f > 0) {
      const double before = s[(f - 1) * channels];
      // Zero counts as positive, so a wave passing exactly through it is counted once: in -0.1, 0,
      // 0.1 only the first step is a crossing.
      if ((before < 0.0 && v >= 0.0) || (before >= 0.0 && v < 0.0)) {
        if (crossings == 0) first = f;
        last = f;
        ++crossings;
      }
    }
  }
  const double rms = std::sqrt(energy / static_cast<double>(frames));
  // The logarithm of zero is minus infinity, so digital silence gets a fixed floor instead.
  out.dbfs = rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
  // Neighbouring crossings are half a period apart, so n of them span n - 1 half periods. At 48000
  // Hz, 101 crossings over 2400 frames give 100 / 2 * 48000 / 2400 = 1000 Hz. Measuring between
  // the first and last crossing keeps the partial periods at the ends out of the result.
  if (crossings > 1 && last > first)
    out.hz = static_cast<double>(crossings - 1) / 2.0 * rate / static_cast<double>(last - first);
  return out;
}

std::vector<float> Tone(double hz, double dbfs, std::uint32_t rate, std::uint32_t channels, std::size_t frames,
                        std::size_t from) {
  std::vector<float> out(frames * channels);
  // The RMS of a sine is its peak divided by the square root of 2. For -12 dBFS the RMS is about
  // 0.251 and the peak about 0.355; above about -3 dBFS the peak passes 1.0, and WriteS16File
  // would clip it.
  const double amplitude = std::sqrt(2.0) * std::pow(10.0, dbfs / 20.0);
  for (std::size_t f = 0; f < frames; ++f) {
    // The phase comes from the absolute sample number, so frames made one after another with a
    // growing `from` join without a jump.
    const auto v = static_cast<float>(amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(from + f) / rate));
    for (std::uint32_t c = 0; c < channels; ++c) out[f * channels + c] = v;
  }
  return out;
}

std::vector<float> ReadS16File(const std::string& path, std::size_t from, std::size_t frames) {
  // One read of the range: tests poll growing files of minutes of audio several times a second.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // The file was opened at its end, so the position is its size. Halving it drops an odd last
  // byte, such as half a sample of a file still being written.
  const auto total = static_cast<std::size_t>(in.tellg()) / 2;
  if (from >= total) return {};
  // `from` is below total here, so the subtraction cannot wrap, and the default SIZE_MAX becomes
  // the rest of the file.
  const std::size_t n = std::min(frames, total - from);
  std::vector<char> bytes(n * 2);
  in.seekg(static_cast<std::streamoff>(from * 2));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A read that came up short is cut to the whole samples it did deliver: 5 bytes leave 4.
  bytes.resize(static_cast<std::size_t>(in.gcount()) / 2 * 2);
  std::vector<float> out(bytes.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Each byte goes through an unsigned type first; a negative char would otherwise spread its
    // sign over the high byte. The bytes 00 80 give -32768 and so -1.0.
    const auto v =
        static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                  (static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * i + 1])) << 8));
    out[i] = static_cast<float>(v) / 32768.0f;
  }
  return out;
}

std::size_t S16FileFrames(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // This counts single samples, so a stereo file gives twice its number of frames.
  return ec ? 0 : static_cast<std::size_t>(size / 2);
}

bool WriteS16File(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (float v : samples) {
    // The upper limit lies one step below 1.0, because 1.0 would scale to 32768, which 16 bits
    // cannot hold. Full scale becomes 32767 and -1.0 becomes -32768.
    const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    const char pair[2] = {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
    out.write(pair, 2);
  }
  return static_cast<bool>(out);
}

bool LoadAudioFixture(const std::string& file, AudioFixture& out, std::string* error) {
  // Filled apart from `out`, which is assigned only on success; after a failure the caller's value
  // is unchanged.
  AudioFixture fixture;
  fixture.connect = kDefaultConnect;
  try {
    const web::json::value root = ReadFixtureJson(file);
    if (root.has_object_field("audio")) {
      const auto& audio = root.at("audio");
      if (audio.has_object_field("connect")) {
        const auto& connect = audio.at("connect");
        const std::string members = connect.serialize();
        // The members alone: the server writes them beside the envelope.
        fixture.connect = std::wstring(members.begin() + 1, members.end() - 1);
        // Rate and channels come from the same object the server announces, so the peer's codec
        // follows it. One that is missing or not an integer keeps its default.
        if (connect.has_integer_field("SamplingRate"))
          fixture.rate = static_cast<std::uint32_t>(connect.at("SamplingRate").as_integer());
        if (connect.has_integer_field("Channels"))
          fixture.channels = static_cast<std::uint32_t>(connect.at("Channels").as_integer());
      }
      // The word is not checked here; MakeAudioPeer leaves the peer on silence for anything but
      // "tone" and "echo".
      if (audio.has_string_field("play")) fixture.play = audio.at("play").as_string();
      if (audio.has_number_field("toneHz")) fixture.toneHz = audio.at("toneHz").as_double();
      if (audio.has_number_field("toneDbfs")) fixture.toneDbfs = audio.at("toneDbfs").as_double();
    }
  } catch (const std::exception& e) {
    if (error) *error = file + ": " + e.what();
    return false;
  }
  out = std::move(fixture);
  return true;
}

int AudioTool(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string tool = argv[1];
  const auto number = [](const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // The whole text must be a finite number: "12x", an empty argument, "inf" and "nan" are
    // refused.
    return end != text && *end == '\0' && std::isfinite(out);
  };
  if (tool == "--write-tone") {
    double hz = 0, dbfs = 0, seconds = 0, rate = 0;
    // Bad arguments return 2, and a tone that could not be written returns 1, so a script can tell
    // them apart.
    if (argc != 7 || !number(argv[3], hz) || !number(argv[4], dbfs) || !number(argv[5], seconds) ||
        !number(argv[6], rate) || rate < 8000 || rate > 192000 || seconds <= 0 || seconds > 3600) {
      std::fprintf(stderr, "usage: intercom_sim --write-tone FILE HZ DBFS SECONDS RATE\n");
      return 2;
    }
    const auto r = static_cast<std::uint32_t>(rate);
    return WriteS16File(argv[2], Tone(hz, dbfs, r, 1, static_cast<std::size_t>(seconds * rate))) ? 0 : 1;
  }
  if (tool == "--measure") {
    double rate = 0;
    if (argc != 4 || !number(argv[3], rate) || rate < 8000 || rate > 192000) {
      std::fprintf(stderr, "usage: intercom_sim --measure FILE RATE\n");
      return 2;
    }
    const std::vector<float> samples = ReadS16File(argv[2]);
    const ToneLevel level = MeasureTone(samples, 1, static_cast<std::uint32_t>(rate));
    std::printf("%.1f s, %.1f dBFS, %.0f Hz\n", static_cast<double>(samples.size()) / rate, level.dbfs, level.hz);
    return 0;
  }
  return -1;
}

std::unique_ptr<AudioPeer> MakeAudioPeer(const AudioFixture& fixture) {
  auto peer = std::make_unique<AudioPeer>();
  // The peer's thread is already running, but it sends nothing until Attach gives it a link.
  peer->SetFormat(fixture.rate, fixture.channels);
  if (fixture.play == "tone") peer->PlayTone(fixture.toneHz, fixture.toneDbfs);
  if (fixture.play == "echo") peer->PlayEcho();
  return peer;
}

// m_thread is declared last in the class, so the members _Run uses are built before the thread
// starts. Keep it last.
AudioPeer::AudioPeer() : m_thread([this] { _Run(); }) {}

AudioPeer::~AudioPeer() {
  {
    // Set under the lock, so the thread cannot check the flag, miss the notification and then go
    // to sleep.
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  // The order matters: the thread uses the encoder and deliveries use the decoder, so both must
  // have ended before the codecs are destroyed.
  m_thread.join();
  _Release();
  if (m_encoder != nullptr) opus_encoder_destroy(m_encoder);
  if (m_decoder != nullptr) opus_decoder_destroy(m_decoder);
}

void AudioPeer::SetFormat(std::uint32_t rate, std::uint32_t channels) {
  std::lock_guard lock(m_mutex);
  m_rate = rate;
  m_channels = channels;
  // Replaced under the lock, so neither a frame being encoded nor a delivery can hold a destroyed
  // codec. If opus refuses the format the pointer is null: nothing is then encoded or decoded.
  if (m_encoder != nullptr) opus_encoder_destroy(m_encoder);
  if (m_decoder != nullptr) opus_decoder_destroy(m_decoder);
  int error = 0;
  m_encoder =
      opus_encoder_create(static_cast<opus_int32>(rate), static_cast<int>(channels), OPUS_APPLICATION_VOIP, &error);
  m_decoder = opus_decoder_create(static_cast<opus_int32>(rate), static_cast<int>(channels), &error);
}

void AudioPeer::PlaySilence() {
  std::lock_guard lock(m_mutex);
  // Silence is still sent, as encoded zero samples every 10 ms. No wake-up is needed, since the
  // thread looks at the mode again when it next wakes.
  m_mode = Mode::Silence;
}

void AudioPeer::PlayTone(double hz, double dbfs) {
  std::lock_guard lock(m_mutex);
  m_mode = Mode::Tone;
  m_toneHz = hz;
  m_toneDbfs = dbfs;
}

void AudioPeer::PlayEcho() {
  std::lock_guard lock(m_mutex);
  m_mode = Mode::Echo;
}

void AudioPeer::PlayScript(const RtpScript& script) {
  {
    std::lock_guard lock(m_mutex);
    m_script.clear();
    for (Timed& t : script.Timeline())
      if (t.socket == 0) m_script.push_back(std::move(t));
    m_scriptAt = 0;
    // The atNs times of the script's packets count from this moment.
    m_scriptStart = std::chrono::steady_clock::now();
    m_mode = Mode::Script;
  }
  // The thread may be sleeping until its next frame; waking it lets the first packet leave at its
  // own time.
  m_changed.notify_all();
}

RtpScript AudioPeer::ToneScript(double hz, double dbfs, std::size_t frames) const {
  std::lock_guard lock(m_mutex);
  const std::size_t samples = FrameSamples(m_rate);
  RtpScript script(kOpusPayloadType, m_ssrc, 1, 0, 10'000'000);
  std::vector<std::uint8_t> packet(1500);
  // Uses the same encoder as the live stream, hence the lock, and its state carries over between
  // the two. Without an encoder the script stays empty.
  for (std::size_t k = 0; k < frames && m_encoder != nullptr; ++k) {
    const std::vector<float> pcm = Tone(hz, dbfs, m_rate, m_channels, samples, k * samples);
    const opus_int32 bytes = opus_encode_float(m_encoder, pcm.data(), static_cast<int>(samples), packet.data(),
                                               static_cast<opus_int32>(packet.size()));
    if (bytes > 0) script.Add(Bytes(packet.begin(), packet.begin() + bytes), static_cast<std::uint32_t>(samples));
  }
  return script;
}

void AudioPeer::Attach(const Network::IJsonTcpConnectPtr& link) {
  if (!link) return;
  // An earlier link is let go first, so the peer serves one link at a time; a null link has
  // returned above and leaves the earlier one in place.
  _Release();
  const std::wstring name = L"SimAudioIn#" + std::to_wstring(++m_attached);
  const auto user = reinterpret_cast<std::uintptr_t>(this);
  auto pipe = m_pipes.GetPipe(name, user);
  // The receiver is added before the link learns of the pipe, so the first frame already finds it.
  // The peer's address is the key under which _Release removes it again.
  pipe->AddReceiver(user, this);
  link->SetRecvBinPipe(m_pipes, name);
  std::lock_guard lock(m_mutex);
  m_pipe = std::move(pipe);
  m_link = link;
}

void AudioPeer::_Release() {
  // Both are moved out under the lock and released without it. Release waits for a running
  // delivery, and OnDataReceived needs m_mutex, so holding it here would deadlock. A second call
  // finds nothing left to release.
  std::shared_ptr<Network::PacketPipe> pipe;
  Network::IJsonTcpConnectPtr link;
  {
    std::lock_guard lock(m_mutex);
    pipe = std::move(m_pipe);
    link = std::move(m_link);
  }
  if (link) link->ClearBinPipes();
  // Waits for a delivery in progress: nothing calls this peer once it returns.
  if (pipe) pipe->Release(reinterpret_cast<std::uintptr_t>(this));
}

void AudioPeer::_Send(const Bytes& datagram) {
  // Callers must not hold m_mutex, which is taken here to copy the link; posting then happens
  // outside it. Both the sending thread and the echo come through here, hence the atomic counter.
  Network::IJsonTcpConnectPtr link;
  {
    std::lock_guard lock(m_mutex);
    link = m_link;
  }
  if (!link) return;
  auto packet = std::make_shared<Network::Packet>(datagram.size());
  packet->Append(reinterpret_cast<const char*>(datagram.data()), datagram.size());
  link->Post(packet).Silent();
  ++m_sent;
}

void AudioPeer::OnDataReceived(std::unique_ptr<Network::Packet>& packet) {
  std::unique_ptr<Network::Packet> taken = std::move(packet);
  if (!taken) return;
  const auto* data = reinterpret_cast<const std::uint8_t*>(taken->GetDataPtr());
  const Bytes datagram(data, data + taken->GetDataSize());
  const std::optional<ParsedRtp> rtp = ParseRtp(datagram);
  if (!rtp || rtp->fields.payloadType != kOpusPayloadType) return;
  bool echo = false;
  {
    std::lock_guard lock(m_mutex);
    echo = m_mode == Mode::Echo;
    if (m_decoder != nullptr) {
      // Room for 120 ms, the longest Opus packet: 12 frames of 480 samples, 5760 per channel at
      // 48000 Hz.
      std::vector<float> pcm(FrameSamples(m_rate) * 12 * m_channels);
      const int frames = opus_decode_float(m_decoder, rtp->payload.data(), static_cast<opus_int32>(rtp->payload.size()),
                                           pcm.data(), static_cast<int>(pcm.size() / m_channels), 0);
      if (frames > 0) {
        m_received.insert(m_received.end(), pcm.begin(), pcm.begin() + frames * static_cast<int>(m_channels));
        const std::size_t keep = kKeepSeconds * m_rate * m_channels;
        // Trimming starts past 75 seconds and cuts back to 60. Erasing at the front moves
        // everything kept, so this happens about every 15 seconds of audio instead of with each
        // packet.
        if (m_received.size() > keep + keep / 4)
          m_received.erase(m_received.begin(), m_received.end() - static_cast<std::ptrdiff_t>(keep));
      }
    }
    // Counts Opus packets even when they fail to decode, so it can grow while the audio does not.
    ++m_receivedPackets;
  }
  m_changed.notify_all();
  // Done after the lock is released, since _Send takes it again. The payload goes back as it came,
  // with its sequence number and timestamp, so gaps and reordering are echoed too.
  if (echo) {
    RtpFields fields = rtp->fields;
    fields.ssrc = m_ssrc;
    _Send(BuildRtp(fields, rtp->payload));
  }
}

std::vector<float> AudioPeer::Received() const {
  std::lock_guard lock(m_mutex);
  return m_received;
}

std::size_t AudioPeer::PacketsReceived() const {
  std::lock_guard lock(m_mutex);
  return m_receivedPackets;
}

void AudioPeer::ClearReceived() {
  std::lock_guard lock(m_mutex);
  m_received.clear();
  m_receivedPackets = 0;
}

bool AudioPeer::WaitForFrames(std::size_t frames, std::chrono::milliseconds limit) const {
  std::unique_lock lock(m_mutex);
  // Counts the samples still kept, per channel: 100 frames of stereo need 200. As the buffer is
  // trimmed past 75 seconds, a longer wait can only time out.
  return m_changed.wait_for(lock, limit, [&] { return m_received.size() >= frames * m_channels; });
}

Bytes AudioPeer::_NextFrame() {
  // Under the lock: the encoder and the stream's numbers are the sending thread's.
  const std::size_t samples = FrameSamples(m_rate);
  std::vector<float> pcm = m_mode == Mode::Tone ? Tone(m_toneHz, m_toneDbfs, m_rate, m_channels, samples, m_toneAt)
                                                : std::vector<float>(samples * m_channels, 0.0f);
  // Silence advances the tone's position as well, so the position follows the frames made, not the
  // mode.
  m_toneAt += samples;
  Bytes payload(1500);
  const opus_int32 bytes = m_encoder == nullptr ? 0
                                                : opus_encode_float(m_encoder, pcm.data(), static_cast<int>(samples),
                                                                    payload.data(), static_cast<opus_int32>(1500));
  // A frame that failed to encode uses up no sequence number or timestamp, so the receiver sees no
  // gap.
  if (bytes <= 0) return {};
  payload.resize(static_cast<std::size_t>(bytes));
  const Bytes datagram = BuildRtp({kOpusPayloadType, false, m_seq, m_timestamp, m_ssrc}, payload);
  ++m_seq;
  m_timestamp += static_cast<std::uint32_t>(samples);
  return datagram;
}

void AudioPeer::_Run() {
  auto next = std::chrono::steady_clock::now() + kFrameTime;
  std::unique_lock lock(m_mutex);
  while (!m_stop) {
    if (m_mode == Mode::Script) {
      if (m_scriptAt >= m_script.size()) {
        m_mode = Mode::Silence;
        continue;
      }
      const auto due = m_scriptStart + std::chrono::nanoseconds(m_script[m_scriptAt].atNs);
      // True means a stop or a change of mode, which the loop then looks at afresh; false means
      // the packet is due. A time already past returns at once.
      if (m_changed.wait_until(lock, due, [&] { return m_stop || m_mode != Mode::Script; })) continue;
      // Copied, and the index moved on, before unlocking: PlayScript may replace the script during
      // the send.
      const Bytes datagram = m_script[m_scriptAt++].bytes;
      lock.unlock();
      _Send(datagram);
      lock.lock();
      // Without this the schedule would still stand where the script began, and the loop would
      // send a burst of frames to catch up.
      next = std::chrono::steady_clock::now() + kFrameTime;
      continue;
    }
    if (m_changed.wait_until(lock, next, [&] { return m_stop || m_mode == Mode::Script; })) continue;
    // Counted from the planned time, not from now, so late wake-ups do not add up to drift.
    next += kFrameTime;
    // An echo is sent by the receiving side. Without a link no frame is made, so the sequence
    // number and tone position stand still.
    if (m_mode == Mode::Echo || !m_link) continue;
    const Bytes datagram = _NextFrame();
    lock.unlock();
    if (!datagram.empty()) _Send(datagram);
    lock.lock();
  }
}

}  // namespace sim
