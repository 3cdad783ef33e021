// The simulated server's RTP side: UDP sockets on 127.0.0.x that record every datagram they get
// (per address, with its source, in arrival order) and play scripted RTP streams.
// Its header and fragment code is its own, written from the wire layout, so that a fault in the
// console's RTP code cannot hide in both ends.
//
// A script is a list of packets (sequence number, timestamp, payload) with what happens to them
// on the way: loss, reordering by a number of packet slots, a network's copies coming late,
// jumps of the numbers, pauses, fragments in any order, datagrams from a foreign sender. Its
// timeline is the merged arrival order on both networks with a time for each datagram, which a
// test can use to drive the receiver's clock.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

// ---- wire layout -----------------------------------------------------------------------------

struct RtpFields {
  std::uint8_t payloadType = 0;
  bool marker = false;
  std::uint16_t seq = 0;
  std::uint32_t timestamp = 0;
  std::uint32_t ssrc = 0;
};

// Version 2, no padding, no CSRC; with a fragment, the extension bit and the fragment's 8 bytes
// (0x0001, 0x0000, index, count; big-endian) come before the data.
struct RtpFragmentFields {
  std::uint16_t index = 0;
  std::uint16_t count = 0;
};

Bytes BuildRtp(const RtpFields& fields, const Bytes& payload, std::optional<RtpFragmentFields> fragment = std::nullopt);

struct ParsedRtp {
  RtpFields fields;
  std::optional<RtpFragmentFields> fragment;
  Bytes payload;
};
// Empty for anything but a version-2 datagram of 12 bytes or more without padding or CSRC.
std::optional<ParsedRtp> ParseRtp(const Bytes& datagram);

// Interleaved signed 16-bit samples, least significant byte first, and back.
Bytes PcmS16(const std::vector<std::int16_t>& samples);
std::vector<std::int16_t> PcmS16Samples(const Bytes& payload);

// ---- scripts ---------------------------------------------------------------------------------

struct Timed {
  std::size_t socket = 0;  // the playing peer's socket: 0 and 1 are the networks
  std::int64_t atNs = 0;   // from the start of the script
  Bytes bytes;
};

class RtpScript {
 public:
  RtpScript(std::uint8_t payloadType, std::uint32_t ssrc, std::uint16_t firstSeq, std::uint32_t firstTimestamp,
            std::int64_t packetNs);

  // One packet; the timestamp then moves on by `samples`. Returns its index.
  std::size_t Add(const Bytes& payload, std::uint32_t samples);
  // A frame in fragments of up to `chunk` bytes under one timestamp, sent in `order` (indices
  // of the fragments; empty: in order). Returns the index of the first.
  std::size_t AddFragments(const Bytes& frame, std::size_t chunk, std::uint32_t samples,
                           const std::vector<std::uint16_t>& order = {});
  // The following packets' numbers and timestamps are shifted (forward or backward).
  void Jump(std::int32_t seqDelta, std::int64_t timestampDelta);
  // The next packet comes that much later.
  void Pause(std::int64_t ns);

  // Lost on both networks, or on one.
  void Lose(std::size_t index);
  void LoseOn(std::size_t net, std::size_t index);
  // Arrives `slots` packets later (after the packet then due) on both networks.
  void Delay(std::size_t index, std::size_t slots);
  // Every copy on that network comes `slots` packets after the other network's.
  void Skew(std::size_t net, std::size_t slots);
  // Only the first network carries the stream (the second is left out).
  void SingleNetwork() { m_networks = 1; }
  // A datagram from the foreign socket (2) at the time of packet `afterIndex`.
  void AddForeign(std::size_t afterIndex, const Bytes& datagram);

  std::size_t PacketCount() const { return m_packets.size(); }
  const ParsedRtp& PacketAt(std::size_t index) const { return m_packets[index].rtp; }
  Bytes DatagramAt(std::size_t index) const;
  // Every datagram in arrival order; ties keep network 0 first.
  std::vector<Timed> Timeline() const;

 private:
  struct Entry {
    ParsedRtp rtp;
    std::int64_t atNs = 0;
    bool lost[2] = {false, false};
    std::size_t delay = 0;
  };
  std::int64_t _SlotTime(std::size_t slot) const;

  RtpFields m_next;
  std::int64_t m_packetNs;
  std::int64_t m_nextNs = 0;
  std::vector<Entry> m_packets;
  std::size_t m_skew[2] = {0, 0};
  std::size_t m_networks = 2;
  std::vector<std::pair<std::size_t, Bytes>> m_foreign;
};

// ---- the peer --------------------------------------------------------------------------------

struct Received {
  std::size_t socket = 0;
  std::string from;
  std::uint16_t fromPort = 0;
  Bytes bytes;
};

struct Endpoint {
  std::string host;
  std::uint16_t port = 0;
};

class RtpPeer {
 public:
  // One UDP socket per address, each on a port of the system's choosing; a thread records.
  explicit RtpPeer(const std::vector<std::string>& addresses);
  ~RtpPeer();
  RtpPeer(const RtpPeer&) = delete;
  RtpPeer& operator=(const RtpPeer&) = delete;

  bool Ok() const { return m_ok; }
  Endpoint At(std::size_t socket) const { return {m_addresses[socket], m_ports[socket]}; }

  bool SendFrom(std::size_t socket, const Endpoint& to, const Bytes& bytes) const;
  // Sends the timeline in order, each datagram from its socket to targets[socket]; no pacing.
  // With `lockstep` (the recording peer the targets belong to), each datagram is sent only once
  // the one before it was recorded there, so the recording across its sockets keeps send order.
  bool Play(const std::vector<Timed>& timeline, const std::vector<Endpoint>& targets,
            const RtpPeer* lockstep = nullptr) const;

  // What arrived, per socket in arrival order; across sockets in the order read.
  std::vector<Received> ReceivedOn(std::size_t socket) const;
  std::vector<Received> ReceivedAll() const;
  // Waits until at least `count` datagrams arrived in all (a hang guard, not a timing check).
  bool WaitForCount(std::size_t count, std::chrono::milliseconds guard = std::chrono::seconds(10)) const;
  std::size_t Count() const;
  void Clear();

 private:
  void _Run();

  std::vector<std::string> m_addresses;
  std::vector<std::uint16_t> m_ports;
  std::vector<int> m_fds;
  int m_wake[2] = {-1, -1};
  bool m_ok = false;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_cv;
  std::vector<Received> m_received;
  std::thread m_thread;
};

}  // namespace sim
