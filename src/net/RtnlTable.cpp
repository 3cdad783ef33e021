/*
 * Builds a table of network interfaces from raw rtnetlink messages and reports changes to the
 * notifier. StartEnumeration requests a dump of links; when its final message arrives,
 * CompleteStage requests the addresses, and the end of that dump completes the enumeration. OnRead
 * filters what is read during these stages and passes it to ParseMessages, which walks the buffer
 * and hands link and address messages to their parsers. The same parsers handle later change
 * messages, so the table stays current after the dumps.
 */
#include "net/RtnlTable.h"

#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if_arp.h>
#include <sys/socket.h>

#include <array>
#include <cstdlib>
#include <cstring>

#include "base/utfconv.h"

namespace Network::detail {

namespace {

// Sizes on the wire of the netlink message header, the link body (ifinfomsg), the address body
// (ifaddrmsg) and the attribute header (rtattr).
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kLinkBodySize = 16;
constexpr std::size_t kAddressBodySize = 8;
constexpr std::size_t kAttrHeaderSize = 4;

// Received bytes carry no alignment promise for the reader's types.
template <class T>
T Read(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// Netlink pads messages and attributes to 4 bytes: 9 becomes 12, while 12 stays 12.
std::size_t Align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Calls fn(type, payload, payload size) for each attribute in `left` bytes, stopping at the first
// one whose length does not fit.
template <class Fn>
void ForEachAttribute(const std::uint8_t* p, std::size_t left, Fn&& fn) {
  while (left >= kAttrHeaderSize) {
    const auto len = Read<std::uint16_t>(p);
    const auto type = Read<std::uint16_t>(p + 2);
    // The length includes the 4-byte header. An interface name "eth0" with its terminator has
    // length 9, a payload of 5 and a step of 12.
    if (len < kAttrHeaderSize || len > left) return;
    fn(type, p + kAttrHeaderSize, static_cast<std::size_t>(len - kAttrHeaderSize));
    const std::size_t step = Align4(len);
    // The last attribute may come without its padding; subtracting the padded step would then wrap
    // the unsigned `left`.
    if (step >= left) return;
    p += step;
    left -= step;
  }
}

const wchar_t* MessageTypeName(std::uint16_t type) {
  switch (type) {
    case NLMSG_NOOP: return L"<NOOP>";
    case NLMSG_ERROR: return L"<ERROR>";
    case NLMSG_DONE: return L"<DONE>";
    case NLMSG_OVERRUN: return L"<OVERRUN>";
    case RTM_NEWLINK: return L"<NEWLINK>";
    case RTM_DELLINK: return L"<DELLINK>";
    case RTM_NEWADDR: return L"<NEWADDR>";
    case RTM_DELADDR: return L"<DELADDR>";
    case RTM_NEWROUTE: return L"<NEWROUTE>";
    case RTM_DELROUTE: return L"<DELROUTE>";
    default: return L"";
  }
}

AddressScope ScopeOf(std::uint8_t scope) {
  switch (scope) {
    case RT_SCOPE_LINK: return AddressScopeLink;
    case RT_SCOPE_HOST: return AddressScopeHost;
    case RT_SCOPE_NOWHERE: return AddressScopeAbonent;
    // Other scopes, RT_SCOPE_SITE among them, count as global.
    default: return AddressScopeGlobal;
  }
}

AddressFamily FamilyOf(std::uint8_t family) {
  switch (family) {
    case AF_INET: return AddressFamilyV4;
    case AF_INET6: return AddressFamilyV6;
    default: return AddressFamilyUnspecified;
  }
}

std::wstring Wide(const std::string& utf8) { return text::UTF8_UTF16(utf8); }

}  // namespace

RtnlTable::RtnlTable(INetEventsNotifier& notifier, PrefixedLog log, DumpRequester requestDump)
    : m_notifier(notifier), m_log(std::move(log)), m_requestDump(std::move(requestDump)) {}

void RtnlTable::StartEnumeration() {
  m_log(4, L"enumerating links");
  m_requestDump(RTM_GETLINK);
  m_enumeratingLinks = true;
}

void RtnlTable::OnRead(const std::uint8_t* data, std::size_t size) {
  if (IsEnumerating()) {
    // The size is tested first so that no header is read past the end. Only the first header of
    // the read is compared, and a mismatch drops the whole read.
    const bool answers = size >= kHeaderSize && Read<Header>(data).seq == m_seq && Read<Header>(data).pid == m_pid;
    if (!answers) {
      m_log(4, L"seq/pid mismatch, ignoring");
      return;
    }
  }
  ParseMessages(data, size);
}

void RtnlTable::ParseMessages(const std::uint8_t* data, std::size_t size) {
  bool done = false;
  std::size_t left = size;
  const std::uint8_t* p = data;
  while (left >= kHeaderSize) {
    const auto header = Read<Header>(p);
    // A length below the header size could stop the walk from advancing, and one above `left`
    // would lead the parsers past the buffer.
    if (header.len < kHeaderSize || header.len > left) break;
    if (m_log.IsEnabled()) {
      m_log(4, std::wstring(L"Parsing ") + ((header.flags & NLM_F_MULTI) ? L"multi-part " : L"") + L"message type=" +
                   std::to_wstring(header.type) + MessageTypeName(header.type) + L" len=" +
                   std::to_wstring(header.len) + L" seq=" + std::to_wstring(header.seq) + L" pid=" +
                   std::to_wstring(header.pid));
    }
    if (header.flags & NLM_F_DUMP_INTR) {
      m_log(0, L"Netlink dump was interrupted");
      done = header.type == NLMSG_DONE;
      break;
    }
    if (header.type == NLMSG_DONE) {
      done = true;
      break;
    }
    switch (header.type) {
      case RTM_NEWLINK:
      case RTM_DELLINK: ParseLink(header, p); break;
      case RTM_NEWADDR:
      case RTM_DELADDR: ParseAddress(header, p); break;
      case NLMSG_ERROR:
        if (header.len >= kHeaderSize + sizeof(nlmsgerr)) {
          // The kernel sends a negative errno, hence the `abs` before strerror; zero is an
          // acknowledgement. -1, for example, is logged as the text of errno 1.
          const auto code = Read<std::int32_t>(p + kHeaderSize);
          if (code != 0) m_log(0, Wide(std::strerror(std::abs(code))));
          else m_log(4, L"ACK received");
        } else {
          m_log(4, L"Truncated NLMSG_ERROR");
        }
        break;
      default: break;
    }
    const std::size_t step = Align4(header.len);
    // As with attributes, the last message may lack its padding, and this test keeps `left` from
    // wrapping.
    if (step >= left) break;
    p += step;
    left -= step;
  }
  // Deferred until the walk has ended, so the next dump is requested only after the messages
  // before the end marker were applied.
  if (done) CompleteStage();
}

void RtnlTable::CompleteStage() {
  if (m_enumeratingLinks) {
    m_enumeratingLinks = false;
    m_log(4, L"Enumerating addresses");
    // Addresses come second because ParseAddress drops an address whose interface is not yet in
    // the table.
    m_requestDump(RTM_GETADDR);
    m_enumeratingAddresses = true;
  } else if (m_enumeratingAddresses) {
    m_enumeratingAddresses = false;
    m_log(4, L"Enumeration completed");
    m_notifier.NotifyEnumerationCompleted();
  }
}

void RtnlTable::ParseLink(const Header& header, const std::uint8_t* message) {
  // A body cut short is no link message.
  if (header.len < kHeaderSize + kLinkBodySize) return;
  const std::uint8_t* body = message + kHeaderSize;
  // Offsets follow ifinfomsg: family at 0, hardware type at 2, index at 4, flags at 8.
  const auto hwType = Read<std::uint16_t>(body + 2);
  const auto index = Read<std::int32_t>(body + 4);
  const auto flags = Read<std::uint32_t>(body + 8);

  InterfaceType type;
  if (hwType == ARPHRD_ETHER) {
    type = InterfaceTypeEthernet;
  } else if (hwType == ARPHRD_LOOPBACK) {
    type = InterfaceTypeLoopback;
  } else {
    m_log(4, L"unhandled interface type " + std::to_wstring(hwType));
    // Other hardware types never enter the table, so their removals and addresses have nothing to
    // act on either.
    return;
  }

  const auto found = m_interfaces.find(index);
  if (header.type == RTM_DELLINK) {
    if (found == m_interfaces.end()) return;
    const std::shared_ptr<NetInterface> iface = found->second;
    m_log(2, L"removing interface " + Wide(iface->name));
    // Listeners are told before the erase, while Find and List still return the interface.
    m_notifier.NotifyInterfaceRemoved(iface);
    m_interfaces.erase(index);
    return;
  }

  const bool isNew = found == m_interfaces.end();
  // RTM_NEWLINK also announces changes to a known link. The existing object is then updated in
  // place, so holders of the shared pointer see the new values.
  std::shared_ptr<NetInterface> iface = isNew ? std::make_shared<NetInterface>() : found->second;
  if (isNew) iface->SetIndex(index);
  iface->SetType(type);
  iface->SetFlags(flags);

  // Remains unknown when the message has no IFLA_OPERSTATE, which leaves the decision to the flags
  // in UpdateState.
  std::uint8_t operState = linux_if::OPER_STATE_UNKNOWN;
  const std::size_t attrBytes = header.len - kHeaderSize - kLinkBodySize;
  ForEachAttribute(body + kLinkBodySize, attrBytes, [&](std::uint16_t attr, const std::uint8_t* data, std::size_t len) {
    switch (attr) {
      case IFLA_ADDRESS:
        // Only a 6-byte hardware address fits; with another length the former value stays.
        if (len == 6) iface->SetEthernetAddress(ethernet::Address(data));
        break;
      case IFLA_BROADCAST:
        if (len == 6) iface->SetEthernetBroadcastAddress(ethernet::Address(data));
        break;
      case IFLA_IFNAME:
        // `strnlen` drops the terminator and stays within the payload if there is none.
        iface->SetName(
            std::string(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), len)));
        break;
      case IFLA_MTU:
        if (len == 4) {
          const auto mtu = Read<std::uint32_t>(data);
          // Has to be read before SetMtu overwrites it, since the notification carries both
          // values.
          const unsigned int old = iface->mtu;
          if (iface->SetMtu(mtu)) m_notifier.NotifyMtuChanged(iface, old, mtu);
        }
        break;
      case IFLA_OPERSTATE:
        if (len == 1) operState = data[0];
        break;
      default: break;
    }
  });

  UpdateState(iface, operState);
  // A new interface is announced only once its attributes and state are set and it is in the
  // table, so a listener can already find it there.
  if (isNew) {
    m_log(2, L"adding interface " + Wide(iface->name));
    m_interfaces.emplace(index, iface);
    m_notifier.NotifyInterfaceAdded(iface);
  }
}

// Needs the flags set beforehand, since they decide when the operational state is neither up nor
// dormant. Unknown with FLAG_LOWER_UP and without FLAG_DORMANT gives running; with IFF_UP alone it
// gives no carrier, and with no flags it gives down.
void RtnlTable::UpdateState(const std::shared_ptr<NetInterface>& iface, std::uint8_t operState) {
  InterfaceState state;
  if (operState == linux_if::OPER_STATE_UP) state = InterfaceStateRunning;
  else if (operState == linux_if::OPER_STATE_DORMANT) state = InterfaceStateDormant;
  else if ((iface->flags & linux_if::FLAG_LOWER_UP) && !(iface->flags & linux_if::FLAG_DORMANT))
    state = InterfaceStateRunning;
  else state = (iface->flags & IFF_UP) ? InterfaceStateNoCarrier : InterfaceStateDown;
  const InterfaceState old = iface->state;
  if (iface->SetState(state)) m_notifier.NotifyStateChanged(iface, old, state);
}

void RtnlTable::ParseAddress(const Header& header, const std::uint8_t* message) {
  if (header.len < kHeaderSize + kAddressBodySize) return;
  const std::uint8_t* body = message + kHeaderSize;
  const std::uint8_t family = body[0];
  // Offsets follow ifaddrmsg: family, prefix length, flags and scope take one byte each, then the
  // index starts at 4.
  const auto index = Read<std::uint32_t>(body + 4);
  const auto found = m_interfaces.find(static_cast<int>(index));
  if (found == m_interfaces.end()) {
    m_log(4, L"unknown interface index " + std::to_wstring(index));
    return;
  }
  const std::shared_ptr<NetInterface> iface = found->second;

  NetAddress address;
  address.family = FamilyOf(family);
  address.prefixLength = body[1];
  address.flags = body[2];
  address.scope = ScopeOf(body[3]);
  const std::size_t attrBytes = header.len - kHeaderSize - kAddressBodySize;
  ForEachAttribute(body + kAddressBodySize, attrBytes,
                   [&](std::uint16_t attr, const std::uint8_t* data, std::size_t len) {
                     // IPv4 takes its address from IFA_LOCAL because on point-to-point links
                     // IFA_ADDRESS names the peer. The length tests make sure that the fixed-size
                     // copies stay inside the payload.
                     if (attr == IFA_ADDRESS && family == AF_INET6 && len == 16) {
                       boost::asio::ip::address_v6::bytes_type bytes;
                       std::memcpy(bytes.data(), data, 16);
                       address.setIp(boost::asio::ip::address_v6(bytes));
                     } else if ((attr == IFA_LOCAL || attr == IFA_BROADCAST) && family == AF_INET && len == 4) {
                       boost::asio::ip::address_v4::bytes_type bytes;
                       std::memcpy(bytes.data(), data, 4);
                       if (attr == IFA_LOCAL) address.setIp(boost::asio::ip::address_v4(bytes));
                       else address.setBroadcast(boost::asio::ip::address_v4(bytes));
                     } else if (attr == IFA_FLAGS && len == 4) {
                       // Replaces the 8-bit flags of the body with the full 32-bit set; a flag
                       // such as 0x200 fits only here.
                       address.flags = Read<std::uint32_t>(data);
                     }
                   });

  if (header.type == RTM_NEWADDR) {
    // The result of the add or remove decides whether listeners hear of it.
    if (iface->AddNetworkAddress(address)) m_notifier.NotifyAddressAdded(iface, address);
  } else if (iface->RemoveNetworkAddress(address)) {
    m_notifier.NotifyAddressRemoved(iface, address);
  }
}

std::shared_ptr<NetInterface> RtnlTable::Find(const std::string& name) const {
  // The table is keyed by interface index, so a name needs a scan; null means no interface has it.
  for (const auto& [index, iface] : m_interfaces)
    if (iface->name == name) return iface;
  return nullptr;
}

std::vector<std::shared_ptr<NetInterface>> RtnlTable::List() const {
  std::vector<std::shared_ptr<NetInterface>> list;
  list.reserve(m_interfaces.size());
  // The list is a snapshot, but its entries are the table's own objects and keep changing with
  // later messages.
  for (const auto& [index, iface] : m_interfaces) list.push_back(iface);
  return list;
}

}  // namespace Network::detail
