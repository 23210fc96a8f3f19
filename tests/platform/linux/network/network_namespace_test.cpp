// The network section against the real kernel, in a network namespace of its
// own filled with veth interfaces. Needs root.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/child_process.h"
#include "platform/linux/identity/identity_linux.h"
#include "platform/linux/network/network_linux.h"
#include "report/sections/identity_sections.h"
#include "report/sections/network_drive_sections.h"
#include "report/section_lines.h"

namespace korvane {
namespace {

using testing::RunCommand;
using testing::RunInChild;

constexpr int kVethCount = 15;
constexpr int kPrefixes[kVethCount] = {8, 9, 12, 15, 16, 17, 20, 22, 23, 24, 25, 26, 27, 28, 30};

std::string Dotted(uint32_t host_order) {
  return std::to_string(host_order >> 24) + "." + std::to_string((host_order >> 16) & 255) + "." +
         std::to_string((host_order >> 8) & 255) + "." + std::to_string(host_order & 255);
}

// The address of veth i, in host order: 10.(i+1).(37 i).(i+5).
uint32_t VethAddress(int i) {
  return (10u << 24) | (static_cast<uint32_t>(i + 1) << 16) | ((37u * static_cast<uint32_t>(i) % 256u) << 8) |
         static_cast<uint32_t>(i + 5);
}
uint32_t Mask(int prefix) { return prefix == 0 ? 0 : ~0u << (32 - prefix); }
// One veth reports a broadcast address of its own choosing, not the directed one.
constexpr int kOddBroadcastVeth = 3;
constexpr const char* kOddBroadcast = "10.4.111.222";

// Hardware address of veth i, or of its peer.
std::string MacText(int i, char separator, bool peer = false) {
  char text[18];
  std::snprintf(text, sizeof text, "02%c4B%c%02X%c00%c00%c%02X", separator, separator, peer ? 0x57 : 0x56, separator,
                separator, separator, i + 1);
  return text;
}

class NetworkNamespace {
 public:
  NetworkNamespace() : name_("korvane-test-" + std::to_string(getpid())) {
    created_ = RunCommand({"ip", "netns", "add", name_}) == 0;
  }
  ~NetworkNamespace() {
    if (created_) RunCommand({"ip", "netns", "del", name_});
  }
  bool created() const { return created_; }
  const std::string& name() const { return name_; }
  // Runs `ip` batch commands inside the namespace.
  bool Configure(const std::string& batch, const testing::TempDir& dir) const {
    const std::string file = dir.File("ip-batch");
    testing::WriteFile(file, batch);
    return RunCommand({"ip", "-n", name_, "-batch", file}) == 0;
  }
  // Moves the calling (single-threaded, forked) process into the namespace.
  void Enter() const {
    const int fd = open(("/run/netns/" + name_).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || setns(fd, CLONE_NEWNET) != 0) throw std::runtime_error("cannot enter network namespace " + name_);
    close(fd);
  }

 private:
  std::string name_;
  bool created_ = false;
};

// The "Network Info" body written inside the namespace.
std::string NetworkInfoInside(const NetworkNamespace& ns) {
  const testing::ChildResult result = RunInChild([&] {
    ns.Enter();
    testing::ScopedReportEnvironment env;
    testing::FakePlatform fake;
    fake.identity->computer_name = "NSHOST";
    fake.platform.network = std::make_unique<LinuxNetworkSource>();
    return testing::SectionText(WriteNetworkInfoLines, fake.platform);
  });
  if (!result.succeeded) throw std::runtime_error("child failed: " + result.output);
  return result.output;
}

// The "Computer ID" and "Network Info" bodies written inside the namespace by
// the real sources, the host name resolving to 127.0.1.1 as Debian's
// /etc/hosts makes it.
std::vector<std::string> MachineLinesInside(const NetworkNamespace& ns) {
  const testing::ChildResult result = RunInChild([&] {
    ns.Enter();
    testing::ScopedReportEnvironment env;
    testing::FakePlatform fake;
    in_addr debian_host{};
    inet_pton(AF_INET, "127.0.1.1", &debian_host);
    fake.platform.identity = std::make_unique<LinuxIdentitySource>(
        [&](const std::string&) { return std::vector<Ipv4>{debian_host.s_addr}; });
    fake.platform.network = std::make_unique<LinuxNetworkSource>();
    return testing::SectionText(WriteComputerIdLines, fake.platform) +
           testing::SectionText(WriteNetworkInfoLines, fake.platform);
  });
  if (!result.succeeded) throw std::runtime_error("child failed: " + result.output);
  return testing::SplitCrLf(result.output);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class NetworkNamespaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to create a network namespace";
    ns_ = std::make_unique<NetworkNamespace>();
    if (!ns_->created()) GTEST_SKIP() << "'ip netns add' failed: no network namespaces here";
  }
  testing::TempDir dir_;
  std::unique_ptr<NetworkNamespace> ns_;
};

TEST_F(NetworkNamespaceTest, FifteenVethInterfacesAreAllListedWithTheirMasksAndBroadcasts) {
  std::ostringstream batch;
  batch << "link set lo up\n";
  for (int i = 0; i < kVethCount; ++i) {
    batch << "link add kv" << i << " type veth peer name kvp" << i << "\n";
    batch << "link set kv" << i << " address " << MacText(i, ':') << "\n";
    batch << "link set kvp" << i << " address " << MacText(i, ':', true) << "\n";
    batch << "addr add " << Dotted(VethAddress(i)) << "/" << kPrefixes[i] << " brd "
          << (i == kOddBroadcastVeth ? kOddBroadcast : "+") << " dev kv" << i << "\n";
    if (i % 2 == 0) batch << "link set kv" << i << " up\nlink set kvp" << i << " up\n";
  }
  ASSERT_TRUE(ns_->Configure(batch.str(), dir_));

  const auto lines = testing::SplitCrLf(NetworkInfoInside(*ns_));
  // Three lines, loopback and fifteen blocks, the dashes and the other MAC.
  ASSERT_EQ(lines.size(), 3u + 12u * (1 + kVethCount) + 2u);
  EXPECT_EQ(lines[0], "Networked: True");
  EXPECT_EQ(lines[1], "On Line: False");
  EXPECT_EQ(lines[4], "Interface: 0");
  EXPECT_EQ(lines[6], "IP-Address: 127.0.0.1");
  EXPECT_EQ(lines[7], "MAC Address: ");
  EXPECT_EQ(lines[14], "Loopback Interface: True");
  for (int i = 0; i < kVethCount; ++i) {
    const uint32_t address = VethAddress(i), mask = Mask(kPrefixes[i]);
    const std::string directed = Dotted((address & mask) | ~mask);
    const std::string expected[12] = {
        "-------------",
        "Interface: " + std::to_string(i + 1),
        "Name: NSHOST",
        "IP-Address: " + Dotted(address),
        "MAC Address: " + MacText(i, ':'),
        "Subnet Mask: " + Dotted(mask),
        "Net Address: " + Dotted(address & mask),
        "Limited Broadcast Address : " + (i == kOddBroadcastVeth ? std::string(kOddBroadcast) : directed),
        "Directed Broadcast Address: " + directed,
        std::string("Interface Up: ") + (i % 2 == 0 ? "True" : "False"),
        "Broadcast Supported: True",
        "Loopback Interface: False",
    };
    for (int k = 0; k < 12; ++k) EXPECT_EQ(lines[3 + 12 * (i + 1) + k], expected[k]) << "veth " << i;
  }
  // The kernel numbers a veth's peer first, but kvp0 holds no address: the
  // first link that is up and holds one is kv0.
  EXPECT_EQ(lines.back(), "Other MAC Address: " + MacText(0, '-'));
}

TEST_F(NetworkNamespaceTest, DefaultRouteMakesTheMachineOnLine) {
  ASSERT_TRUE(
      ns_->Configure("link add kv0 type veth peer name kvp0\naddr add 10.9.0.1/24 dev kv0\n"
                     "link set kv0 up\nlink set kvp0 up\n",
                     dir_));
  EXPECT_NE(NetworkInfoInside(*ns_).find("On Line: False\r\n"), std::string::npos);
  ASSERT_TRUE(ns_->Configure("route add default via 10.9.0.254 dev kv0\n", dir_));
  EXPECT_NE(NetworkInfoInside(*ns_).find("On Line: True\r\n"), std::string::npos);
}

TEST_F(NetworkNamespaceTest, LoopbackAloneIsNotNetworked) {
  ASSERT_TRUE(ns_->Configure("link set lo up\n", dir_));
  const auto lines = testing::SplitCrLf(NetworkInfoInside(*ns_));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Networked: False");
  EXPECT_EQ(lines.back(), "Other MAC Address: ");
  // A name that stands only for loopback, and no other interface: no address.
  EXPECT_TRUE(HasLine(MachineLinesInside(*ns_), "IP Address: "));
}

// A link that is down (kv0), one that is up (kv1) and eth0 holding the
// default route, each with an address; the peers are up without one.
TEST_F(NetworkNamespaceTest, MachineAddressAndMacComeFromTheDefaultRouteInterface) {
  std::ostringstream batch;
  const char* names[] = {"kv0", "kv1", "eth0"};
  const char* addresses[] = {"10.1.0.1/24", "10.2.0.1/24", "192.0.2.2/24"};
  batch << "link set lo up\n";
  for (int i = 0; i < 3; ++i) {
    batch << "link add " << names[i] << " type veth peer name kvp" << i << "\n"
          << "link set " << names[i] << " address " << MacText(i, ':') << "\n"
          << "link set kvp" << i << " address " << MacText(i, ':', true) << "\n"
          << "addr add " << addresses[i] << " dev " << names[i] << "\n";
    if (i > 0) batch << "link set " << names[i] << " up\nlink set kvp" << i << " up\n";
  }
  batch << "route add default via 192.0.2.1 dev eth0\n";
  ASSERT_TRUE(ns_->Configure(batch.str(), dir_));
  auto lines = MachineLinesInside(*ns_);
  EXPECT_TRUE(HasLine(lines, "IP Address: 192.0.2.2"));
  EXPECT_EQ(lines.back(), "Other MAC Address: " + MacText(2, '-'));

  // Without a default route: the first link that is up and holds an address.
  ASSERT_TRUE(ns_->Configure("route del default\n", dir_));
  lines = MachineLinesInside(*ns_);
  EXPECT_TRUE(HasLine(lines, "IP Address: 10.2.0.1"));
  EXPECT_EQ(lines.back(), "Other MAC Address: " + MacText(1, '-'));
}

// Links that exist but are all down: no network, and both lines say so.
TEST_F(NetworkNamespaceTest, NetworkPresenceAndNetworkedAgree) {
  ASSERT_TRUE(
      ns_->Configure("link set lo up\nlink add kv0 type veth peer name kvp0\naddr add 10.1.0.1/24 dev kv0\n", dir_));
  auto lines = MachineLinesInside(*ns_);
  EXPECT_TRUE(HasLine(lines, "Is Network Present: False"));
  EXPECT_TRUE(HasLine(lines, "Networked: False"));
  ASSERT_TRUE(ns_->Configure("link set kv0 up\n", dir_));
  lines = MachineLinesInside(*ns_);
  EXPECT_TRUE(HasLine(lines, "Is Network Present: True"));
  EXPECT_TRUE(HasLine(lines, "Networked: True"));
}

// The interface records written inside the namespace, as JSON of the
// fields `ip -j addr show` has too.
nlohmann::json InterfaceRecordsInside(const NetworkNamespace& ns) {
  const testing::ChildResult result = RunInChild([&] {
    ns.Enter();
    const auto records = LinuxNetworkSource().Interfaces();
    if (!records) throw std::runtime_error("no interface list");
    nlohmann::json list = nlohmann::json::array();
    for (const NetworkInterface& r : *records) {
      nlohmann::json addresses = nlohmann::json::array();
      for (const InterfaceAddress& a : r.addresses) {
        addresses.push_back({a.family == AddressFamily::kIpv4 ? "inet" : "inet6", a.address, a.prefix_length});
      }
      char mac[18] = "";
      if (r.mac) {
        std::snprintf(mac, sizeof mac, "%02x:%02x:%02x:%02x:%02x:%02x", (*r.mac)[0], (*r.mac)[1], (*r.mac)[2],
                      (*r.mac)[3], (*r.mac)[4], (*r.mac)[5]);
      }
      list.push_back({{"ifname", r.name},
                      {"ifindex", r.index},
                      {"mac", mac},
                      {"admin_up", r.admin_up},
                      {"up", r.up},
                      {"loopback", r.loopback},
                      {"mtu", r.mtu.value_or(0)},
                      {"addresses", addresses}});
    }
    return list.dump();
  });
  if (!result.succeeded) throw std::runtime_error("child failed: " + result.output);
  return nlohmann::json::parse(result.output);
}

bool HasFlag(const nlohmann::json& link, const char* flag) {
  const auto& flags = link.at("flags");
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// Links that are up, switched on without a carrier (the peer is down) and
// switched off, each with addresses of both families and an MTU of its own;
// every field compared with what iproute2 reads over netlink.
TEST_F(NetworkNamespaceTest, InterfaceRecordsMatchIpAddrShow) {
  ASSERT_TRUE(
      ns_->Configure("link set lo up\n"
                     "link add kv0 type veth peer name kvp0\n"
                     "link set kv0 address 02:4b:56:00:00:01 mtu 9000\n"
                     "addr add 10.1.0.1/24 dev kv0\n"
                     "addr add 10.1.0.9/32 dev kv0 label kv0:extra\n"
                     "addr add 2001:db8:1::1/64 dev kv0 nodad\n"
                     // No link-local addresses: the kernel would add them while the two readings run.
                     "link set kv0 addrgenmode none\n"
                     "link set kv0 up\n"
                     "link add kv1 type veth peer name kvp1\n"
                     "link set kv1 address 02:4b:56:00:00:02 mtu 1280\n"
                     "addr add 2001:db8:2::1/126 dev kv1 nodad\n"
                     "addr add 10.2.0.1/30 dev kv1\n"
                     "link set kv1 addrgenmode none\n"
                     "link set kvp1 addrgenmode none\n"
                     "link set kv1 up\n"
                     "link set kvp1 up\n"
                     "link add kv2 type veth peer name kvp2\n"
                     "addr add 10.3.0.1/16 dev kv2\n"
                     "addr add 2001:db8:3::1/48 dev kv2 nodad\n",
                     dir_));
  const nlohmann::json ours = InterfaceRecordsInside(*ns_);
  const std::optional<std::string> ip_output = testing::CommandOutput({"ip", "-n", ns_->name(), "-j", "addr", "show"});
  ASSERT_TRUE(ip_output.has_value());
  const nlohmann::json links = nlohmann::json::parse(*ip_output);
  ASSERT_EQ(ours.size(), links.size()) << ours.dump() << "\n" << links.dump();
  for (size_t i = 0; i < links.size(); ++i) {
    const nlohmann::json& link = links[i];
    const nlohmann::json& record = ours[i];
    const std::string name = link.at("ifname");
    EXPECT_EQ(record.at("ifname"), name);
    EXPECT_EQ(record.at("ifindex"), link.at("ifindex")) << name;
    EXPECT_EQ(record.at("mtu"), link.at("mtu")) << name;
    EXPECT_EQ(record.at("loopback"), HasFlag(link, "LOOPBACK")) << name;
    EXPECT_EQ(record.at("admin_up"), HasFlag(link, "UP")) << name;
    const std::string operstate = link.at("operstate");
    EXPECT_EQ(record.at("up"), HasFlag(link, "UP") && (operstate == "UP" || operstate == "UNKNOWN")) << name;
    EXPECT_EQ(record.at("mac"), HasFlag(link, "LOOPBACK") ? "" : link.at("address").get<std::string>()) << name;
    nlohmann::json addresses = nlohmann::json::array();
    for (const auto& a : link.at("addr_info")) addresses.push_back({a.at("family"), a.at("local"), a.at("prefixlen")});
    EXPECT_EQ(record.at("addresses"), addresses) << name;
  }
  // What the case is about, said outright.
  const auto record = [&](const char* name) {
    for (const auto& r : ours) {
      if (r.at("ifname") == name) return r;
    }
    return nlohmann::json();
  };
  EXPECT_EQ(record("kv0").at("admin_up"), true);
  EXPECT_EQ(record("kv0").at("up"), false);  // no carrier: its peer is down
  EXPECT_EQ(record("kv0").at("mtu"), 9000);
  EXPECT_EQ(record("kv1").at("up"), true);
  EXPECT_EQ(record("kv2").at("admin_up"), false);
  EXPECT_EQ(record("kv2").at("addresses").size(), 2u);
  EXPECT_EQ(record("lo").at("mac"), "");
}

}  // namespace
}  // namespace korvane
