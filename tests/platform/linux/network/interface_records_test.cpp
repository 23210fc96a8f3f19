// Interfaces as records, and the name servers of both families, from
// snapshots, sysfs folders and resolver files the test writes.

#include "platform/linux/network/interface_records_linux.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <net/if.h>

#include <filesystem>
#include <map>

#include "fakes/test_support.h"
#include "platform/ipv4_text.h"
#include "platform/linux/network/resolver_config_linux.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;

// Non-zero on purpose: eth0 and wlan0 keep it in their records, while the all-zero MacAddress{} of
// lo and veth1 must come out as nullopt.
constexpr MacAddress kMac = {0x02, 0xAB, 0x00, 0x00, 0x00, 0x01};

// Addresses are held and compared as text, so an expected entry has to be spelled exactly as in
// the snapshot; a different spelling of the same IPv6 address would not match.
InterfaceAddress V4(const char* text, uint8_t prefix) { return {AddressFamily::kIpv4, text, prefix}; }
InterfaceAddress V6(const char* text, uint8_t prefix) { return {AddressFamily::kIpv6, text, prefix}; }

// Links listed out of index order, one down, one up without carrier, and
// addresses of both families in the order getifaddrs gives them (all IPv4
// first), one under an alias label and one of a link the list lacks.
TEST(InterfaceRecordsTest, OneRecordPerLinkWithItsAddresses) {
  InterfaceSnapshot snapshot;
  // The last field is the interface index: 2, 1, 4, 3. The records must come back in index order,
  // lo, eth0, veth1, wlan0, so a plain copy of this list would fail.
  snapshot.links = {{"eth0", IFF_UP | IFF_BROADCAST | IFF_RUNNING, kMac, 2},
                    {"lo", IFF_UP | IFF_LOOPBACK | IFF_RUNNING, MacAddress{}, 1},
                    {"wlan0", IFF_BROADCAST, kMac, 4},
                    {"veth1", IFF_UP | IFF_BROADCAST, MacAddress{}, 3}};
  snapshot.all_addresses = {{"lo", V4("127.0.0.1", 8)},
                            {"eth0", V4("192.0.2.10", 24)},
                            {"eth0:1", V4("192.0.2.11", 32)},
                            {"ghost0", V4("198.51.100.1", 30)},
                            {"lo", V6("::1", 128)},
                            {"eth0", V6("2001:db8::10", 64)},
                            {"eth0", V6("fe80::ab:ff:fe00:1", 64)},
                            {"wlan0", V6("fe80::1", 64)}};
  const std::map<std::string, uint32_t> mtus = {{"lo", 65536}, {"eth0", 1500}, {"wlan0", 2304}};
  // The MTU reader is passed in, so the test needs no real interfaces. It has no entry for veth1
  // and ghost0, and its nullopt must reach the record as an absent MTU, not as 0.
  const auto records = InterfaceRecords(snapshot, [&](const std::string& name, uint32_t) -> std::optional<uint32_t> {
    const auto it = mtus.find(name);
    if (it == mtus.end()) return std::nullopt;
    return it->second;
  });

  // Four links and ghost0 make five. This has to be fatal, because the loop below uses the
  // record's position to index the five rows of expected.
  ASSERT_EQ(records.size(), 5u);
  const struct {
    const char* name;
    uint32_t index;
    std::optional<MacAddress> mac;
    // admin_up follows IFF_UP alone, and up also needs IFF_RUNNING. eth0 has both flags and gives
    // true, true; veth1 has only IFF_UP and gives true, false; wlan0 has neither.
    bool admin_up, up, loopback;
    std::optional<uint32_t> mtu;
    std::vector<InterfaceAddress> addresses;
  } expected[] = {
      {"lo", 1, std::nullopt, true, true, true, 65536, {V4("127.0.0.1", 8), V6("::1", 128)}},
      {"eth0",
       2,
       kMac,
       true,
       true,
       false,
       1500,
       {V4("192.0.2.10", 24), V4("192.0.2.11", 32), V6("2001:db8::10", 64), V6("fe80::ab:ff:fe00:1", 64)}},
      {"veth1", 3, std::nullopt, true, false, false, std::nullopt, {}},  // switched on, no carrier; zero MAC
      {"wlan0", 4, kMac, false, false, false, 2304, {V6("fe80::1", 64)}},
      {"ghost0", 0, std::nullopt, false, false, false, std::nullopt, {V4("198.51.100.1", 30)}},
  };
  // Comparing by position checks the order of the records along with their contents.
  for (size_t i = 0; i < records.size(); ++i) {
    const NetworkInterface& r = records[i];
    const auto& e = expected[i];
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.index, e.index) << e.name;
    EXPECT_EQ(r.mac, e.mac) << e.name;
    EXPECT_EQ(r.admin_up, e.admin_up) << e.name;
    EXPECT_EQ(r.up, e.up) << e.name;
    EXPECT_EQ(r.loopback, e.loopback) << e.name;
    EXPECT_EQ(r.mtu, e.mtu) << e.name;
    EXPECT_EQ(r.addresses, e.addresses) << e.name;
    EXPECT_EQ(r.description, "") << e.name;
  }
}

// The sysfs a process sees may belong to another network namespace: its
// entry counts only when its index is the link's.
TEST(InterfaceRecordsTest, SysfsMtuOnlyOfTheSameLink) {
  // A folder laid out like sysfs: one directory per interface name, with the files ifindex and mtu
  // inside.
  testing::TempDir net;
  std::filesystem::create_directories(net.File("eth0"));
  testing::WriteFile(net.File("eth0/ifindex"), "2\n");
  testing::WriteFile(net.File("eth0/mtu"), "9000\n");
  std::filesystem::create_directories(net.File("bad0"));
  testing::WriteFile(net.File("bad0/ifindex"), "5\n");
  testing::WriteFile(net.File("bad0/mtu"), "lots\n");
  EXPECT_EQ(SysfsMtu(net.path(), "eth0", 2), 9000u);
  EXPECT_EQ(SysfsMtu(net.path(), "eth0", 7), std::nullopt);  // another namespace's eth0
  // The index does match here, so the refusal can only come from the text "lots", which is not a
  // number.
  EXPECT_EQ(SysfsMtu(net.path(), "bad0", 5), std::nullopt);
  EXPECT_EQ(SysfsMtu(net.path(), "none0", 3), std::nullopt);
  // This name has 12 characters and fits the 16 bytes of IFNAMSIZ, so it fails only if no such
  // interface exists. The next has 27 and cannot fit; it must give nullopt too.
  EXPECT_EQ(SocketMtu("korvane-none"), std::nullopt);
  EXPECT_EQ(SocketMtu("a-name-longer-than-ifnamsiz"), std::nullopt);
}

TEST(ResolverConfigTest, ServersOfBothFamiliesAsWritten) {
  const char* conf =
      "nameserver 192.0.2.53\n"
      "nameserver fe80::1%eth0\n"
      "nameserver not-an-address\n"
      "nameserver 2001:db8::53\n"
      "nameserver 198.51.100.53\n";
  EXPECT_THAT(ResolverServerTexts(conf, kResolverServerLimit),
              ElementsAre("192.0.2.53", "fe80::1%eth0", "2001:db8::53"));
  EXPECT_THAT(ResolverServerTexts(conf, SIZE_MAX),
              ElementsAre("192.0.2.53", "fe80::1%eth0", "2001:db8::53", "198.51.100.53"));

  const std::vector<std::string> upstream = {"2001:db8::1", "192.0.2.1", "192.0.2.53"};
  EXPECT_THAT(EffectiveServers({"192.0.2.53", "127.0.0.53"}, upstream),
              ElementsAre("192.0.2.53", "2001:db8::1", "192.0.2.1"));
  // With no upstream servers to put in its place, the local address stays.
  EXPECT_THAT(EffectiveServers({"127.0.0.54"}, {}), ElementsAre("127.0.0.54"));
  EXPECT_THAT(Ipv4ServersOf({"2001:db8::1", "192.0.2.1"}), ElementsAre(*ParseDottedIpv4("192.0.2.1")));
}

}  // namespace
}  // namespace korvane
