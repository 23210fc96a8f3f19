/*
 * Checks how hardware addresses, default routes, name servers and the machine's own address are
 * worked out, using table text and interface snapshots written in the tests, so the network of the
 * machine running them plays no part. The first tests feed kernel tables and resolver files to the
 * parsers as strings. The later ones fill an InterfaceSnapshot with links and labelled addresses,
 * then ask which link holds an address and which link speaks for the machine. The name of the
 * default route's link, which the route parser yields, is passed in by hand there, so each choice
 * can be tested with and without a default route.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <net/if.h>

#include "platform/linux/network/interface_snapshot_linux.h"
#include "platform/linux/network/machine_links_linux.h"
#include "platform/linux/network/neighbour_table_linux.h"
#include "platform/linux/network/resolver_config_linux.h"
#include "platform/linux/network/route_table_linux.h"

namespace korvane {
namespace {

using ::testing::ElementsAre;

// Gives the address in network byte order, as inet_pton stores it. A mistyped literal fails the
// test and prints its text.
Ipv4 Ip(const char* dotted) {
  in_addr in{};
  EXPECT_EQ(inet_pton(AF_INET, dotted, &in), 1) << dotted;
  return in.s_addr;
}

constexpr MacAddress kMac = {0x02, 0xAB, 0x00, 0x00, 0x00, 0x01};

TEST(NeighbourTableTest, OnlyCompleteNonZeroEntriesOfTheAddressCount) {
  const char* table =
      "IP address       HW type     Flags       HW address            Mask     Device\n"
      "10.0.0.1         0x1         0x0         00:00:00:00:00:00     *        eth0\n"
      "10.0.0.2         0x1         0x2         02:ab:00:00:00:01     *        eth0\n"
      "10.0.0.3         0x1         0x6         02:AB:00:00:00:01     *        eth1\n"
      "10.0.0.4         0x1         0x2         00:00:00:00:00:00     *        eth0\n"
      "10.0.0.5         0x1         0x2         garbage               *        eth0\n";
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.1")), std::nullopt);  // incomplete
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.2")), kMac);
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.3")), kMac);  // permanent and complete
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.4")), std::nullopt);
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.5")), std::nullopt);
  EXPECT_EQ(NeighbourHardwareAddress(table, Ip("10.0.0.9")), std::nullopt);
  EXPECT_EQ(NeighbourHardwareAddress("", Ip("10.0.0.2")), std::nullopt);
}

TEST(RouteTableTest, Ipv4DefaultRouteMustBeUpAndNotReject) {
  const std::string heading = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  const std::string link_only = "eth0\t0002000A\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
  EXPECT_TRUE(
      HasIpv4DefaultRoute(heading + link_only + "eth0\t00000000\t0102000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"));
  EXPECT_FALSE(HasIpv4DefaultRoute(heading + link_only));
  // The flags decide here: 0002 lacks the up bit 0001, and 0201 in the next case is up but carries
  // the reject bit 0200. The accepted row above has 0003.
  EXPECT_FALSE(HasIpv4DefaultRoute(heading + "eth0\t00000000\t0102000A\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"));
  EXPECT_FALSE(HasIpv4DefaultRoute(heading + "lo\t00000000\t00000000\t0201\t0\t0\t0\t00000000\t0\t0\t0\n"));
  EXPECT_FALSE(HasIpv4DefaultRoute(""));

  // The kernel takes the default route of the lowest metric.
  EXPECT_EQ(Ipv4DefaultRouteLink(heading + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n" +
                                 "eth0\t00000000\t0102000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"),
            "eth0");
  // A link with an ordinary route does not stand in for a missing default route.
  EXPECT_EQ(Ipv4DefaultRouteLink(heading + link_only), std::nullopt);
}

TEST(RouteTableTest, Ipv6DefaultRouteMustBeUpAndNotReject) {
  const std::string zero(32, '0');
  const std::string gateway = "fe800000000000000000000000000001";
  // Builds one line in the column order of the kernel's IPv6 route table. The prefix length is
  // hex, so "40" means /64 and "00" together with a zero destination means the default route. The
  // zero string also fills the source column.
  auto row = [&](const std::string& dest, const char* prefix, const char* flags, const char* dev) {
    return dest + " " + prefix + " " + zero + " 00 " + gateway + " 00000400 00000001 00000000 " + flags + " " + dev +
           "\n";
  };
  // The default row comes second, so the search must go past the /64 row. Its flags 00450003 have
  // the up bit set and the reject bit 200 clear; 00200200 below is the reverse.
  EXPECT_TRUE(HasIpv6DefaultRoute(row("20010db8000000000000000000000000", "40", "00000001", "eth0") +
                                  row(zero, "00", "00450003", "eth0")));
  // The kernel's "unreachable" default on lo.
  EXPECT_FALSE(HasIpv6DefaultRoute(row(zero, "00", "00200200", "lo")));
  EXPECT_FALSE(HasIpv6DefaultRoute(row("20010db8000000000000000000000000", "40", "00000001", "eth0")));
}

TEST(ResolverConfigTest, Ipv4ServersInOrderUpToTheResolversLimit) {
  const char* conf =
      "# nameserver 1.1.1.1\n"
      "search example.org\n"
      "nameserver 192.168.1.1\n"
      "nameserver fe80::1%eth0\n"
      "nameserver 9.9.9.9 # comment\n"
      "nameserver 8.8.8.8\n";
  EXPECT_THAT(ResolverIpv4Servers(conf, kResolverServerLimit), ElementsAre(Ip("192.168.1.1"), Ip("9.9.9.9")));
  EXPECT_THAT(ResolverIpv4Servers(conf, SIZE_MAX), ElementsAre(Ip("192.168.1.1"), Ip("9.9.9.9"), Ip("8.8.8.8")));
  EXPECT_TRUE(ResolverIpv4Servers("options edns0\n", kResolverServerLimit).empty());
}

TEST(ResolverConfigTest, LocalStubGivesWayToItsUpstreamServers) {
  const std::vector<Ipv4> upstream = {Ip("10.0.0.1"), Ip("10.0.0.2")};
  EXPECT_THAT(EffectiveIpv4Servers({Ip("127.0.0.53")}, upstream), ElementsAre(Ip("10.0.0.1"), Ip("10.0.0.2")));
  EXPECT_THAT(EffectiveIpv4Servers({Ip("10.0.0.2"), Ip("127.0.0.53")}, upstream),
              ElementsAre(Ip("10.0.0.2"), Ip("10.0.0.1")));
  // Without an upstream list the stub is what the resolver asks.
  EXPECT_THAT(EffectiveIpv4Servers({Ip("127.0.0.53")}, {}), ElementsAre(Ip("127.0.0.53")));
  // Another local server is not systemd-resolved's stub.
  EXPECT_THAT(EffectiveIpv4Servers({Ip("127.0.0.1")}, upstream), ElementsAre(Ip("127.0.0.1")));
}

TEST(InterfaceSnapshotTest, AddressBelongsToItsLinkAndAliasLabelsFindTheirLink) {
  InterfaceSnapshot snapshot;
  // Three ways to have no usable hardware address: zero on loopback, none at all on tun0, and zero
  // on dummy0, which is not loopback.
  snapshot.links = {{"lo", IFF_UP | IFF_LOOPBACK, MacAddress{}},
                    {"eth0", IFF_UP | IFF_BROADCAST, kMac},
                    {"tun0", IFF_UP | IFF_POINTOPOINT, std::nullopt},
                    {"dummy0", IFF_UP, MacAddress{}}};
  auto add = [&](const char* label, const char* ip) {
    AddressInfo info;
    info.label = label;
    info.value.address = Ip(ip);
    snapshot.addresses.push_back(info);
  };
  add("lo", "127.0.0.1");
  add("eth0", "192.168.1.10");
  add("eth0:backup", "192.168.1.11");
  add("tun0", "10.8.0.2");
  add("dummy0", "10.9.0.1");

  struct Case {
    const char* ip;
    std::optional<MacAddress> mac;
  };
  const Case cases[] = {{"127.0.0.1", std::nullopt},
                        {"192.168.1.10", kMac},
                        {"192.168.1.11", kMac},
                        {"10.8.0.2", std::nullopt},
                        {"10.9.0.1", std::nullopt}};
  for (const Case& c : cases) {
    // The holder is dereferenced below, so a missing one has to end the test here.
    const LinkInfo* holder = snapshot.HolderOf(Ip(c.ip));
    ASSERT_NE(holder, nullptr) << c.ip;
    EXPECT_EQ(UsableHardwareAddress(*holder), c.mac) << c.ip;
  }
  EXPECT_EQ(snapshot.HolderOf(Ip("192.168.1.1")), nullptr);
}

// The machine as Debian sets it up: the host name maps to 127.0.1.1, eth0
// holds the real address; a pseudo device (ifb0) is down, docker0 up.
class MachineLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters. docker0 stands before eth0, so the fallback to the first usable link
    // gives a different answer from the default route. Tests also reach into the lists by
    // position: links[0] and addresses[0] are lo, links[3] is eth0 and addresses[2] is docker0's.
    snapshot_.links = {{"lo", IFF_UP | IFF_LOOPBACK, MacAddress{}},
                       {"ifb0", IFF_BROADCAST, kIfbMac},
                       {"docker0", IFF_UP | IFF_BROADCAST, kDockerMac},
                       {"eth0", IFF_UP | IFF_BROADCAST, kMac},
                       {"wg0", IFF_UP | IFF_POINTOPOINT, std::nullopt}};
    Add("lo", "127.0.0.1");
    Add("ifb0", "10.99.0.1");
    Add("docker0", "172.17.0.1");
    Add("eth0", "192.0.2.2");
    Add("wg0", "10.7.0.2");
  }
  void Add(const char* label, const char* ip) {
    AddressInfo info;
    info.label = label;
    info.value.address = Ip(ip);
    snapshot_.addresses.push_back(info);
  }
  // ifb0 has a real hardware address and an IP address, so being down is the only thing that rules
  // it out.
  static constexpr MacAddress kIfbMac = {0x12, 0xAF, 0x60, 0xEE, 0x27, 0x15};
  static constexpr MacAddress kDockerMac = {0x02, 0x42, 0xAC, 0x11, 0x00, 0x01};
  InterfaceSnapshot snapshot_;
};

TEST_F(MachineLinksTest, LoopbackNameGivesTheDefaultRouteInterfacesAddress) {
  const struct {
    std::vector<const char*> resolved;
    std::optional<std::string> default_link;
    std::optional<const char*> expected;
  } cases[] = {
      {{"127.0.1.1"}, "eth0", "192.0.2.2"},
      {{"127.0.1.1", "127.0.0.1"}, std::nullopt, "172.17.0.1"},  // first link that is up
      {{"127.0.1.1", "198.51.100.7"}, "eth0", "198.51.100.7"},   // the name's own address wins
      {{"198.51.100.7", "127.0.1.1"}, "eth0", "198.51.100.7"},
      {{}, "eth0", std::nullopt},  // a name that does not resolve
  };
  for (const auto& c : cases) {
    std::vector<Ipv4> resolved;
    for (const char* ip : c.resolved) resolved.push_back(Ip(ip));
    // A resolved address outside loopback wins wherever it stands in the list. Only when all are
    // loopback does the snapshot decide, by the default link or else the first suitable link. An
    // empty list gives nothing, even with eth0 at hand.
    const std::optional<Ipv4> address = HostIpv4Address(resolved, snapshot_, c.default_link);
    EXPECT_EQ(address, c.expected ? std::optional<Ipv4>(Ip(*c.expected)) : std::nullopt)
        << (c.resolved.empty() ? "" : c.resolved[0]);
  }
  InterfaceSnapshot loopback_only;
  loopback_only.links = {snapshot_.links[0]};
  loopback_only.addresses = {snapshot_.addresses[0]};
  EXPECT_EQ(HostIpv4Address({Ip("127.0.1.1")}, loopback_only, std::nullopt), std::nullopt);
}

TEST_F(MachineLinksTest, HardwareAddressOfTheFirstLinkThatIsUpAndHoldsAnAddress) {
  EXPECT_EQ(MachineHardwareAddressOf(snapshot_, "eth0"), kMac);
  EXPECT_EQ(MachineHardwareAddressOf(snapshot_, std::nullopt), kDockerMac);  // ifb0 is down
  // docker0 stays up but holds no address now, so the choice moves on to eth0. The edits add up
  // within this test; the next one gets a fresh fixture.
  snapshot_.addresses.erase(snapshot_.addresses.begin() + 2);                // docker0 without address
  EXPECT_EQ(MachineHardwareAddressOf(snapshot_, std::nullopt), kMac);
  snapshot_.links[3].mac = MacAddress{};  // eth0 with a zero address
  EXPECT_EQ(MachineHardwareAddressOf(snapshot_, "eth0"), std::nullopt);
}

TEST_F(MachineLinksTest, NetworkNeedsALinkOtherThanLoopbackThatIsUp) {
  EXPECT_TRUE(HasNetworkLink(snapshot_));
  // Clears only the up bit and leaves lo up, so the false below shows that loopback does not
  // count.
  for (LinkInfo& link : snapshot_.links) {
    if ((link.flags & IFF_LOOPBACK) == 0) link.flags &= ~static_cast<unsigned>(IFF_UP);
  }
  EXPECT_FALSE(HasNetworkLink(snapshot_));
}

}  // namespace
}  // namespace korvane
