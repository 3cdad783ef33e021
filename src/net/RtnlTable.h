// The interface table of the network interface monitor as rtnetlink messages build it: walks the
// messages of one read, follows the link and address dumps, derives each interface's state and
// reports every change through the notifier. Only ever used on the monitor's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "brain/NetInterface.h"
#include "net/NetEventsNotifier.h"
#include "net/PrefixedLog.h"

namespace Network::detail {

class RtnlTable {
 public:
  // Sends a dump request of the message type (RTM_GETLINK or RTM_GETADDR).
  using DumpRequester = std::function<void(std::uint16_t type)>;

  RtnlTable(INetEventsNotifier& notifier, PrefixedLog log, DumpRequester requestDump);

  // Requests the link dump; the address dump and the completion report follow their DONEs.
  void StartEnumeration();
  bool IsEnumerating() const { return m_enumeratingLinks || m_enumeratingAddresses; }

  // One read. While a dump runs, a read whose first message does not answer the latest request
  // (its sequence number and port id) is dropped whole.
  void OnRead(const std::uint8_t* data, std::size_t size);

  // The sequence number of the next request (incremented) and the socket's port id.
  std::uint32_t NextSeq() { return ++m_seq; }
  std::uint32_t Seq() const { return m_seq; }
  void SetSeq(std::uint32_t seq) { m_seq = seq; }
  std::uint32_t Pid() const { return m_pid; }
  void SetPid(std::uint32_t pid) { m_pid = pid; }

  std::shared_ptr<NetInterface> Find(const std::string& name) const;
  std::vector<std::shared_ptr<NetInterface>> List() const;

 private:
  struct Header {
    std::uint32_t len;
    std::uint16_t type;
    std::uint16_t flags;
    std::uint32_t seq;
    std::uint32_t pid;
  };

  void ParseMessages(const std::uint8_t* data, std::size_t size);
  void ParseLink(const Header& header, const std::uint8_t* message);
  void ParseAddress(const Header& header, const std::uint8_t* message);
  void UpdateState(const std::shared_ptr<NetInterface>& iface, std::uint8_t operState);
  void CompleteStage();

  INetEventsNotifier& m_notifier;
  PrefixedLog m_log;
  DumpRequester m_requestDump;
  std::unordered_map<int, std::shared_ptr<NetInterface>> m_interfaces;
  std::uint32_t m_pid = 0;
  std::uint32_t m_seq = 0;
  bool m_enumeratingLinks = false;
  bool m_enumeratingAddresses = false;
};

}  // namespace Network::detail
