/*
 * Checks how network and Ethernet addresses and whole interfaces are parsed, compared, printed and
 * carried through JSON, and ends with a listing of the host's own interfaces. MakeAddress and
 * MakeEth0 build the sample values, and Print collects what operator<< writes. Bad input is
 * handled in different ways: enum and Ethernet texts fall back to a fixed value, a bad IP text
 * makes setIp throw, and reading an interface may return false or throw. The tests share no state,
 * but the last one depends on the machine it runs on.
 */
#include "brain/NetInterface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <boost/system/system_error.hpp>

#include "base/json/JsonException.h"
#include "brain/EnumNetworkInterfaces.h"

namespace {

using Network::NetAddress;
using Network::NetInterface;
using Network::ethernet::Address;

// The family is not derived from the IP text, so callers with an IPv6 address pass it themselves
// where it matters; otherwise it stays V4. The prefix is cut to eight bits. An IP text that does
// not parse throws out of the helper.
NetAddress MakeAddress(const std::wstring& ip, const std::wstring& broadcast, unsigned prefix,
                       Network::AddressFamily family = Network::AddressFamilyV4,
                       Network::AddressScope scope = Network::AddressScopeGlobal) {
  NetAddress a;
  a.setIp(ip);
  a.setBroadcast(broadcast);
  a.prefixLength = static_cast<std::uint8_t>(prefix);
  a.family = family;
  a.scope = scope;
  return a;
}

// The flag bits and other values here are the ones the text form test spells out as
// UP,BROADCAST,RUNNING,MULTICAST,LOWER_UP, so a change here changes that expected text. Each test
// adds its own addresses.
NetInterface MakeEth0() {
  NetInterface i;
  i.SetIndex(2);
  i.SetName("eth0");
  i.SetType(Network::InterfaceTypeEthernet);
  i.SetFlags(0x1 | 0x2 | 0x40 | 0x1000 | Network::linux_if::FLAG_LOWER_UP);
  i.SetState(Network::InterfaceStateRunning);
  i.SetMtu(1500);
  i.SetEthernetAddress(Address(0x00, 0x11, 0x22, 0x33, 0x44, 0x55));
  i.SetEthernetBroadcastAddress(Network::ethernet::GetBroadcastAddress());
  return i;
}

template <class T>
std::string Print(const T& value) {
  std::ostringstream os;
  os << value;
  return os.str();
}

TEST(NetInterfaceTest, EnumTextsFallBackToEmptyTextAndZero) {
  // An unknown type text gives Loopback, not Undefined, which is a text of its own. Code that
  // reads types cannot tell a misspelt one from a real loopback.
  EXPECT_EQ(Network::Str2InterfaceType(L"Wifi"), Network::InterfaceTypeLoopback);
  EXPECT_EQ(Network::Str2InterfaceType(L"Undefined"), Network::InterfaceTypeUndefined);
  EXPECT_EQ(Network::InterfaceType2Str(static_cast<Network::InterfaceType>(7)), L"");
  EXPECT_EQ(Network::Str2InterfaceState(L"running"), Network::InterfaceStateDown);
  EXPECT_EQ(Network::InterfaceState2Str(Network::InterfaceStateNoCarrier), L"NoCarrier");
  EXPECT_EQ(Print(Network::AddressScopeLink), "Link");
}

TEST(NetInterfaceTest, EthernetTextParsesOnlyWholeUniformSixGroupForms) {
  const Address expected(0x00, 0x11, 0x22, 0x33, 0x44, 0x55);
  EXPECT_EQ(Address::FromString("00:11:22:33:44:55"), expected);
  EXPECT_EQ(Address::FromString("00-11-22-33-44-55"), expected);
  // A group may have one digit or two, but not three, as the refused forms below show.
  EXPECT_EQ(Address::FromString("0:1:2:3:4:5"), Address(0, 1, 2, 3, 4, 5));
  EXPECT_EQ(Address::FromString("AA:bb:Cc:dD:ee:FF"), Address(0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF));
  // In order: mixed separators, five groups, a separator at the end, a group of three digits,
  // empty text and a digit that is not hexadecimal. A failed parse is reported only by the null
  // address, the same one that a default Address holds.
  for (const char* bad :
       {"00:11-22:33:44:55", "00:11:22:33:44", "00:11:22:33:44:55:", "000:11:22:33:44:55", "", "00:11:22:33:44:5g"}) {
    EXPECT_TRUE(Address::FromString(bad).IsNull()) << bad;
  }
}

TEST(NetInterfaceTest, EthernetAddressFormsKindsAndHash) {
  EXPECT_EQ(Network::ethernet::GetDefaultMulticastAddress().ToString('-'), "01-00-5e-00-17-aa");
  EXPECT_TRUE(Network::ethernet::GetDefaultMulticastAddress().IsMulticast());
  EXPECT_TRUE(Network::ethernet::GetBroadcastAddress().IsBroadcast());
  EXPECT_TRUE(Address().IsNull());
  // Multicast is the lowest bit of the first octet. 0x01 has it and 0x02 does not, though 0x02 is
  // not zero.
  EXPECT_FALSE(Address(0x02, 0, 0, 0, 0, 1).IsMulticast());
  const unsigned char raw[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  EXPECT_EQ(Print(Address(raw)), "00:11:22:33:44:55");
  // Pins the exact hash value, so a different hash function fails here even if it spreads
  // addresses well. The constant needs a 64-bit size_t.
  EXPECT_EQ(std::hash<Address>()(Address(raw)), 0xc23144151e31b6e6ULL);
}

TEST(NetInterfaceTest, AddressTextParsingKindsAndOrder) {
  NetAddress a;
  EXPECT_TRUE(a.IsIpUnspecified());
  EXPECT_EQ(a.getIpString(), "0.0.0.0");
  // A failed setIp leaves the address as it was, which the next line confirms.
  EXPECT_THROW(a.setIp(L"not an address"), boost::system::system_error);
  EXPECT_EQ(a.getIpString(), "0.0.0.0");

  a.setIp(L"127.1.2.3");
  EXPECT_TRUE(a.IsIpLoopback());
  a.setIp(L"239.0.0.1");
  EXPECT_TRUE(a.IsIpMulticast());
  a.setIp(L"::1");
  EXPECT_TRUE(a.IsIpLoopback());
  a.setIp(L"ff02::1");
  EXPECT_TRUE(a.IsIpMulticast());
  a.setIp(L"::");
  EXPECT_TRUE(a.IsIpUnspecified());

  EXPECT_TRUE(MakeAddress(L"10.0.0.2", L"0.0.0.0", 8) < MakeAddress(L"10.0.0.10", L"0.0.0.0", 8));
  EXPECT_TRUE(MakeAddress(L"255.0.0.1", L"0.0.0.0", 8) < MakeAddress(L"::1", L"::", 8));
  EXPECT_EQ(Print(MakeAddress(L"192.168.1.5", L"192.168.1.255", 24)), "192.168.1.5/24");
}

TEST(NetInterfaceTest, AddressJsonKeepsFamilyScopeAndFallsBackToZero) {
  const NetAddress v6 = MakeAddress(L"fd00::5", L"::", 64, Network::AddressFamilyV6, Network::AddressScopeAbonent);
  JSON::Value json;
  v6.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"Family"]), L"V6");
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"Scope"]), L"Abonent");
  NetAddress back;
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back.getIpString(), "fd00::5");
  EXPECT_EQ(back.family, Network::AddressFamilyV6);
  EXPECT_EQ(back.scope, Network::AddressScopeAbonent);
  EXPECT_EQ(back.prefixLength, 64);

  json[L"Family"] = L"V7";
  // 0x1FF is 511 and does not fit the eight-bit field; it is read as 255 and not refused. The
  // unknown family becomes Unspecified, and a text in place of the flags reads as 0.
  json[L"PrefixLength"] = 0x1FF;
  json[L"Flags"] = L"many";
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back.family, Network::AddressFamilyUnspecified);
  EXPECT_EQ(back.prefixLength, 0xFF);
  EXPECT_EQ(back.flags, 0u);

  // The IP is the one key without a fallback here: without it the read throws, as setIp does for
  // text that is no address.
  json.Delete(L"IP");
  EXPECT_THROW(back.SetFromJson(json), boost::system::system_error);
}

TEST(NetInterfaceTest, AddressTableRefusesUnspecifiedAndDuplicateIps) {
  NetInterface i;
  EXPECT_FALSE(i.AddNetworkAddress(NetAddress()));
  EXPECT_TRUE(i.AddNetworkAddress(MakeAddress(L"10.0.0.1", L"10.255.255.255", 8)));
  // The table is keyed by the IP text alone. The same IP with prefix 24 is a duplicate, and the
  // first entry stays with prefix 8.
  EXPECT_FALSE(i.AddNetworkAddress(MakeAddress(L"10.0.0.1", L"10.0.0.255", 24)));
  EXPECT_EQ(i.addresses.at("10.0.0.1").prefixLength, 8);
  EXPECT_TRUE(i.HasAddress("10.0.0.1"));
  EXPECT_FALSE(i.RemoveNetworkAddress(MakeAddress(L"10.0.0.2", L"0.0.0.0", 8)));
  // Removal also looks only at the IP: prefix and broadcast differ from the stored entry, and it
  // is still found.
  EXPECT_TRUE(i.RemoveNetworkAddress(MakeAddress(L"10.0.0.1", L"0.0.0.0", 0)));
  EXPECT_TRUE(i.addresses.empty());

  // The setters tell whether the value changed, so setting the same state or MTU twice gives true
  // and then false.
  EXPECT_TRUE(i.SetState(Network::InterfaceStateDown));
  EXPECT_FALSE(i.SetState(Network::InterfaceStateDown));
  EXPECT_TRUE(i.SetMtu(9000));
  EXPECT_FALSE(i.SetMtu(9000));
  i.SetFlags(0x10);
  EXPECT_TRUE(i.IsPointToPoint());
  // 0x10 is the Linux point-to-point bit. SetFlags replaces the whole set, so the bit from the
  // call before is gone.
  i.SetFlags(0x4);
  EXPECT_FALSE(i.IsPointToPoint());
}

TEST(NetInterfaceTest, InterfaceJsonRoundTripRestoresEveryField) {
  NetInterface i = MakeEth0();
  ASSERT_TRUE(i.AddNetworkAddress(MakeAddress(L"192.168.1.5", L"192.168.1.255", 24)));
  ASSERT_TRUE(
      i.AddNetworkAddress(MakeAddress(L"fe80::1", L"::", 64, Network::AddressFamilyV6, Network::AddressScopeLink)));
  JSON::Value json;
  i.GetToJson(json);
  // The hardware broadcast address is written under this key, and the round trip below relies on
  // the reader using the same spelling.
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"BroadbandAddress"]), L"ff:ff:ff:ff:ff:ff");

  NetInterface back;
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back.index, 2);
  EXPECT_EQ(back.name, "eth0");
  EXPECT_EQ(back.type, Network::InterfaceTypeEthernet);
  EXPECT_EQ(back.flags, i.flags);
  EXPECT_EQ(back.state, Network::InterfaceStateRunning);
  EXPECT_EQ(back.mtu, 1500u);
  EXPECT_EQ(back.ethernetAddress, i.ethernetAddress);
  EXPECT_EQ(back.ethernetBroadcastAddress, i.ethernetBroadcastAddress);
  ASSERT_EQ(back.addresses.size(), 2u);
  EXPECT_EQ(back.addresses.at("192.168.1.5").getBroadcastString(), "192.168.1.255");
  EXPECT_EQ(back.addresses.at("fe80::1").scope, Network::AddressScopeLink);
}

TEST(NetInterfaceTest, InterfaceJsonWithABadAddressOrMissingKeys) {
  NetInterface i = MakeEth0();
  ASSERT_TRUE(i.AddNetworkAddress(MakeAddress(L"10.0.0.1", L"10.0.0.255", 24)));
  JSON::Value json;
  i.GetToJson(json);
  JSON::Value bad;
  bad[L"IP"] = L"no address";
  bad[L"PrefixLength"] = 30;
  json[L"Addresses"][1ul] = bad;
  // The list now holds a good address, one that does not parse and a copy of the first.
  json[L"Addresses"][2ul] = json[L"Addresses"][0ul];

  NetInterface back;
  EXPECT_FALSE(back.SetFromJson(json));
  ASSERT_EQ(back.addresses.size(), 2u);
  EXPECT_TRUE(back.HasAddress("10.0.0.1"));
  EXPECT_EQ(back.addresses.at("0.0.0.0").prefixLength, 0);

  // Missing keys take their defaults; a missing address list throws after the other fields.
  JSON::Value sparse;
  sparse[L"Name"] = L"lo";
  // Starts from a filled interface so that falling back is visible: the index goes from 2 to -1
  // and the type from Ethernet to Loopback.
  NetInterface other = MakeEth0();
  EXPECT_THROW(other.SetFromJson(sparse), JSON::Exception);
  EXPECT_EQ(other.index, -1);
  EXPECT_EQ(other.name, "lo");
  EXPECT_EQ(other.type, Network::InterfaceTypeLoopback);
  EXPECT_EQ(other.state, Network::InterfaceStateDown);
  EXPECT_TRUE(other.ethernetAddress.IsNull());
}

TEST(NetInterfaceTest, TextFormListsFlagsLinkAndAddresses) {
  NetInterface i = MakeEth0();
  ASSERT_TRUE(i.AddNetworkAddress(MakeAddress(L"192.168.1.5", L"192.168.1.255", 24)));
  EXPECT_EQ(Print(i),
            "2: eth0: <UP,BROADCAST,RUNNING,MULTICAST,LOWER_UP> state Running mtu 1500\n"
            "    link/Ethernet 00:11:22:33:44:55 brd ff:ff:ff:ff:ff:ff\n"
            "    inet 192.168.1.5/24 brd 192.168.1.255 scope Global\n");

  NetInterface odd;
  // 0x3 is UP and BROADCAST. The bit 0x80000 has no name in the printer and comes out as a
  // hexadecimal number after the named flags.
  odd.SetFlags(0x80000 | 0x3);
  odd.SetMtu(68);
  // Compares only the first line of the text. A default interface has index 0, whereas a missing
  // index in JSON gives -1.
  EXPECT_EQ(Print(odd).substr(0, Print(odd).find('\n')), "0: : <UP,BROADCAST,80000> state Undefined mtu 68");
  odd.SetFlags(0x3);
  EXPECT_NE(Print(odd).find("<UP,BROADCAST>"), std::string::npos);
}

TEST(NetInterfaceTest, HostInterfaceListHasNumericIpv4Entries) {
  // The entry put in beforehand shows that the listing appends. It also keeps the list non-empty
  // on a host that reports no interfaces.
  std::vector<os::IfAddr> list{{"keep", "1.2.3.4", "255.0.0.0"}};
  ASSERT_TRUE(os::EnumareteNetworkInterfaces(list));
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.front().name, "keep");  // appended, not cleared
  for (const os::IfAddr& e : list) {
    NetAddress a;
    // Widening character by character is enough because a numeric address is plain ASCII. A host
    // name in this field would make setIp throw.
    EXPECT_NO_THROW(a.setIp(std::wstring(e.address.begin(), e.address.end())));
    EXPECT_TRUE(a.getIp().is_v4());
  }
}

}  // namespace
