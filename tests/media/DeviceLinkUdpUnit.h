// A device-link unit on 127.0.0.2 over a plain UDP socket: JSON text, a zero byte, "ack" for
// every message but "ack", and answers from a table of reply makers (name -> reply fields, or
// nothing). Records everything it received. Its thread polls with a short timeout and stops
// with the object.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/json/JsonValue.h"
#include "net/SockAddr.h"

namespace mediatest {

class UdpUnit {
 public:
  struct Received {
    std::wstring name;
    JSON::Value msg;
    sockaddr_in from;
  };
  struct Answer {
    std::wstring name;
    JSON::Value fields;
  };
  // Nothing: no answer.
  using Reply = std::function<std::optional<Answer>(const JSON::Value& request)>;

  explicit UdpUnit(const char* ip = "127.0.0.2") {
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    inet_pton(AF_INET, ip, &a.sin_addr);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_addr = a;
    m_thread = std::thread([this] { Loop(); });
  }
  ~UdpUnit() {
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
  }

  std::uint16_t Port() const { return ntohs(m_addr.sin_port); }
  std::wstring Ip() const {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &m_addr.sin_addr, text, sizeof text);
    return std::wstring(text, text + std::strlen(text));
  }
  Network::SockAddr Addr() const { return Network::SockAddr(Ip().c_str(), Port()); }

  // Sends a message of that name with the given fields (an object) and a fresh id.
  void Send(const std::wstring& name, JSON::Value fields, const sockaddr_in& to) {
    fields.SetTypeObject();
    fields[L"msg"] = name;
    fields[L"msg_id"] = static_cast<unsigned int>(++m_nextId);
    std::string wire = fields.GetUtf8String();
    wire.push_back('\0');
    ::sendto(m_fd, wire.data(), wire.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  // To the peer that sent last.
  void SendToPeer(const std::wstring& name, JSON::Value fields) { Send(name, std::move(fields), Peer()); }

  void SetReply(const std::wstring& name, Reply reply) {
    std::lock_guard lock(m_lock);
    m_replies[name] = std::move(reply);
  }
  // A fixed answer of `answerName` with `fields` to every `name`.
  void AnswerWith(const std::wstring& name, const std::wstring& answerName, const JSON::Value& fields) {
    SetReply(name, [answerName, fields](const JSON::Value&) {
      return std::optional<Answer>(Answer{answerName, fields});
    });
  }
  void SetAck(bool on) { m_ack = on; }

  std::vector<Received> Messages(const std::wstring& name) {
    std::lock_guard lock(m_lock);
    std::vector<Received> out;
    for (const Received& r : m_received)
      if (r.name == name) out.push_back(r);
    return out;
  }
  // Waits (bounded as a hang guard) for the count of messages of that name.
  bool WaitFor(const std::wstring& name, std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Messages(name).size() < count) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  sockaddr_in Peer() {
    std::lock_guard lock(m_lock);
    return m_peer;
  }

 private:
  void Loop() {
    char buffer[65536];
    while (!m_stop) {
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n <= 0) continue;
      JSON::Value msg;
      if (!JSON::Value::Parse(std::string(buffer, strnlen(buffer, static_cast<std::size_t>(n))), msg)) continue;
      const std::wstring name = msg.TryGet<std::wstring>(L"msg", L"");
      if (name == L"ack") continue;
      Reply reply;
      {  // recorded before the ack: a sender that saw the ack finds it here
        std::lock_guard lock(m_lock);
        m_received.push_back({name, msg, from});
        m_peer = from;
        if (auto it = m_replies.find(name); it != m_replies.end()) reply = it->second;
      }
      if (m_ack) {
        JSON::Value ack;
        ack[L"ack_msg_id"] = msg.TryGet<unsigned int>(L"msg_id", 0u);
        Send(L"ack", std::move(ack), from);
      }
      if (!reply) continue;
      if (std::optional<Answer> answer = reply(msg)) Send(answer->name, std::move(answer->fields), from);
    }
  }

  int m_fd = -1;
  sockaddr_in m_addr{};
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ack{true};
  std::atomic<std::uint32_t> m_nextId{1000};
  std::mutex m_lock;
  std::map<std::wstring, Reply> m_replies;
  std::vector<Received> m_received;
  sockaddr_in m_peer{};
};

}  // namespace mediatest
