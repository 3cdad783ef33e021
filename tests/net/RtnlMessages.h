// Builds the bytes of one netlink read for the interface-table tests: messages with their
// headers, bodies and attributes, each padded to four bytes.
#pragma once

#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

// Calls are chained: Link, Addr, Done or Error starts a message, and the attribute calls after it
// extend that message. An attribute needs a message before it, since every append rewrites the
// length field at the start of the current message.
class RtnlMessages {
 public:
  // Every message gets this sequence number and port id.
  explicit RtnlMessages(std::uint32_t seq = 0, std::uint32_t pid = 0) : m_seq(seq), m_pid(pid) {}

  RtnlMessages& Link(std::uint16_t type, int index, std::uint16_t hwType, std::uint32_t flags,
                     std::uint16_t nlFlags = 0) {
    ifinfomsg body{};
    body.ifi_type = hwType;
    body.ifi_index = index;
    body.ifi_flags = flags;
    return Message(type, nlFlags, &body, sizeof body);
  }
  // A new Ethernet link with a name, an MTU and an operational state.
  RtnlMessages& EthLink(int index, const std::string& name, std::uint32_t flags, std::uint32_t mtu, std::uint8_t oper) {
    // Each call adds to the link just started, so the three attributes end up inside it.
    return Link(RTM_NEWLINK, index, 1, flags).Name(name).U32(IFLA_MTU, mtu).U8(IFLA_OPERSTATE, oper);
  }
  RtnlMessages& Addr(std::uint16_t type, std::uint8_t family, std::uint8_t prefix, std::uint8_t flags,
                     std::uint8_t scope, std::uint32_t index) {
    ifaddrmsg body{};
    body.ifa_family = family;
    body.ifa_prefixlen = prefix;
    body.ifa_flags = flags;
    body.ifa_scope = scope;
    body.ifa_index = index;
    return Message(type, 0, &body, sizeof body);
  }
  // The body is a four-byte zero status. The multi-part flag is the default because this message
  // ends a dump.
  RtnlMessages& Done(std::uint16_t nlFlags = NLM_F_MULTI) {
    const std::int32_t zero = 0;
    return Message(NLMSG_DONE, nlFlags, &zero, sizeof zero);
  }
  // The request header inside the body stays zero. The code is stored as given, so a caller
  // imitating the kernel passes a negative errno, or 0 for an acknowledgement.
  RtnlMessages& Error(std::int32_t code) {
    nlmsgerr body{};
    body.error = code;
    return Message(NLMSG_ERROR, 0, &body, sizeof body);
  }

  // Attributes of the last message.
  RtnlMessages& Attr(std::uint16_t type, const void* data, std::size_t len) {
    // The length covers the four-byte attribute header and the data, but not the padding. The name
    // "eth0" is 5 bytes with its terminator, giving a length of 9 and 12 bytes in the buffer.
    const std::uint16_t rtaLen = static_cast<std::uint16_t>(4 + len);
    Append(&rtaLen, 2);
    Append(&type, 2);
    Append(data, len);
    Pad();
    return *this;
  }
  RtnlMessages& Name(const std::string& name) { return Attr(IFLA_IFNAME, name.c_str(), name.size() + 1); }
  RtnlMessages& U32(std::uint16_t type, std::uint32_t value) { return Attr(type, &value, 4); }
  RtnlMessages& U8(std::uint16_t type, std::uint8_t value) { return Attr(type, &value, 1); }
  RtnlMessages& Ip4(std::uint16_t type, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    const std::uint8_t bytes[4] = {a, b, c, d};
    return Attr(type, bytes, 4);
  }
  // Bytes after the last message that are no message.
  RtnlMessages& Junk(std::size_t count) {
    // Inserted directly rather than through Append, so the last message's length doesn't count
    // these bytes.
    m_bytes.insert(m_bytes.end(), count, 0xAB);
    return *this;
  }

  // The pointer is good only until the next call that adds bytes, as the buffer may move.
  const std::uint8_t* Data() const { return m_bytes.data(); }
  std::size_t Size() const { return m_bytes.size(); }

 private:
  RtnlMessages& Message(std::uint16_t type, std::uint16_t flags, const void* body, std::size_t size) {
    // Must be set before the first Append, which measures the message from here and fills in the
    // header's length.
    m_start = m_bytes.size();
    nlmsghdr header{};
    header.nlmsg_type = type;
    header.nlmsg_flags = flags;
    header.nlmsg_seq = m_seq;
    header.nlmsg_pid = m_pid;
    Append(&header, sizeof header);
    Append(body, size);
    Pad();
    return *this;
  }
  void Append(const void* data, std::size_t len) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + len);
    // A link is 16 bytes of header plus 16 of body, so 32. Adding the name "eth0" makes it 41, and
    // a following U32 attribute makes it 52, since the 3 bytes of padding between them now count.
    const auto total = static_cast<std::uint32_t>(m_bytes.size() - m_start);
    std::memcpy(m_bytes.data() + m_start, &total, 4);
  }
  // Padding after the last attribute stays out of the message's length until something more is
  // appended. Aligning the whole buffer aligns each message too, as long as no odd amount of junk
  // came before.
  void Pad() {
    while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
  }

  std::uint32_t m_seq;
  std::uint32_t m_pid;
  std::size_t m_start = 0;
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace test
