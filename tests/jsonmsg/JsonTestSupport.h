// Helpers for the JSON transport tests: frames as bytes, a raw POSIX peer on 127.0.0.1 that
// reads and writes frames, and handler functions of a message exchange that record what they
// are given.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/JsonMsg.h"
#include "net/NetTestSupport.h"
#include "net/PacketPipe.h"
#include "support/PortGuard.h"

namespace test {

// A JSON frame's text with its zero byte.
inline std::string Z(const std::string& text) { return text + std::string(1, '\0'); }

// A binary frame as this side writes it.
inline std::string Bin(const std::string& payload) {
  const auto n = payload.size();
  return std::string("\xFF\x00", 2) + static_cast<char>(n & 0xFF) + static_cast<char>((n >> 8) & 0xFF) + payload;
}

// A plain blocking client socket connected to 127.0.0.1:port, closed with the object.
class RawPeer {
 public:
  explicit RawPeer(std::uint16_t port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port);
    connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  explicit RawPeer(int acceptedFd) : connected(acceptedFd != -1), m_fd(acceptedFd) {}
  ~RawPeer() {
    if (m_fd != -1) ::close(m_fd);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  void Write(const std::string& bytes) { WriteAll(m_fd, bytes); }
  std::string Read(std::size_t count, int limitMs = 10000) { return ReadExactly(m_fd, count, limitMs); }
  // The next JSON frame: its text (without the zero byte) and its attachment; empty text when
  // none came in time.
  std::pair<std::string, std::string> ReadJsonFrame(int limitMs = 10000) {
    std::string text;
    for (;;) {
      const std::string byte = Read(1, limitMs);
      if (byte.empty()) return {};
      if (byte[0] == '\0') break;
      text += byte;
    }
    JSON::Value value;
    std::size_t att = 0;
    if (JSON::Value::Parse(text, value)) att = value.TryGet<unsigned int>(L"att", 0u);
    return {text, att != 0 ? Read(att, limitMs) : std::string()};
  }
  // True once the other side has closed (EOF or reset), within the limit.
  bool WaitClosed(int limitMs = 10000) {
    char buf[4096];
    for (;;) {
      if (!PollFor(m_fd, POLLIN | POLLHUP, limitMs)) return false;
      const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
      if (n <= 0) return true;
    }
  }
  int Fd() const { return m_fd; }

  bool connected = false;

 private:
  int m_fd = -1;
};

// Keeps the binary packets a pipe offers it.
struct PipeCatcher : Network::IPacketPipeReceiver {
  void OnDataReceived(std::unique_ptr<Network::Packet>& packet) override {
    std::lock_guard<std::mutex> lock(mutex);
    packets.emplace_back(packet->GetDataPtr(), packet->GetDataSize());
    packet.reset();
  }
  std::vector<std::string> Packets() {
    std::lock_guard<std::mutex> lock(mutex);
    return packets;
  }
  std::mutex mutex;
  std::vector<std::string> packets;
};

// The handler functions of an exchange, recording every call.
class XchangeRecorder {
 public:
  struct End {
    Network::IJsonTcpConnectPtr connect;
    std::optional<std::wstring> error;
  };

  Network::JsonMessageXchangeInfo Info(Network::IJsonMsgFactory* factory = nullptr) {
    Network::JsonMessageXchangeInfo info;
    info.msgFactory = factory;
    info.onConnectionBegin = [this](const Network::IJsonTcpConnectPtr& c, std::uint64_t) {
      std::lock_guard<std::mutex> lock(mutex);
      begun.push_back(c);
    };
    info.onMessage = [this](const Network::IJsonTcpConnectPtr& c, const Network::JsonMsgPtr& m) {
      if (onMessage) onMessage(c, m);
      std::lock_guard<std::mutex> lock(mutex);
      messages.push_back(m);
    };
    info.onConnectionEnd = [this](const Network::IJsonTcpConnectPtr& c, const std::wstring* e) {
      std::lock_guard<std::mutex> lock(mutex);
      ends.push_back({c, e ? std::optional<std::wstring>(*e) : std::nullopt});
    };
    return info;
  }

  std::size_t Begun() {
    std::lock_guard<std::mutex> lock(mutex);
    return begun.size();
  }
  Network::IJsonTcpConnectPtr Connection(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return i < begun.size() ? begun[i] : nullptr;
  }
  std::size_t Messages() {
    std::lock_guard<std::mutex> lock(mutex);
    return messages.size();
  }
  Network::JsonMsgPtr Message(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return i < messages.size() ? messages[i] : nullptr;
  }
  std::size_t Ends() {
    std::lock_guard<std::mutex> lock(mutex);
    return ends.size();
  }
  End EndAt(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex);
    return i < ends.size() ? ends[i] : End{};
  }

  std::mutex mutex;
  std::vector<Network::IJsonTcpConnectPtr> begun;
  std::vector<Network::JsonMsgPtr> messages;
  std::vector<End> ends;
  std::function<void(const Network::IJsonTcpConnectPtr&, const Network::JsonMsgPtr&)> onMessage;
};

}  // namespace test
