/*
 * Answers each network question by reading the system at the time of the call and passing the
 * snapshot or file text to the functions that interpret it. Interface questions begin with a new
 * snapshot, the online state with the kernel's route tables, and name servers with the resolver
 * files. No reading is kept, so two calls may see different states. When a reading fails, the
 * answer is nullopt, false or an empty list, unless a second source can be tried.
 */
#include "platform/linux/network/network_linux.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/network/interface_records_linux.h"
#include "platform/linux/network/interface_snapshot_linux.h"
#include "platform/linux/network/machine_links_linux.h"
#include "platform/linux/network/neighbour_table_linux.h"
#include "platform/linux/network/resolver_config_linux.h"
#include "platform/linux/network/route_table_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// The servers of /etc/resolv.conf (the first three, where the C library
// stops) and, when one of them is systemd-resolved's stub, the servers the
// stub asks: every one it lists.
struct ResolverLists {
  std::vector<std::string> configured;
  // Stays empty unless a configured server is the local stub and its own server file can be read.
  std::vector<std::string> upstream;
};

ResolverLists ReadResolverLists() {
  ResolverLists lists;
  const auto resolv_conf = ReadWholeFile("/etc/resolv.conf");
  if (!resolv_conf) return lists;
  lists.configured = ResolverServerTexts(*resolv_conf, kResolverServerLimit);
  const bool stub = std::any_of(lists.configured.begin(), lists.configured.end(),
                                [](const std::string& s) { return IsLocalStubResolver(std::string_view(s)); });
  if (!stub) return lists;
  if (const auto upstream_conf = ReadWholeFile("/run/systemd/resolve/resolv.conf")) {
    // SIZE_MAX lifts the limit that applies to the configured servers.
    lists.upstream = ResolverServerTexts(*upstream_conf, SIZE_MAX);
  }
  return lists;
}

}  // namespace

std::optional<std::vector<Ipv4InterfaceAddress>> LinuxNetworkSource::Ipv4Interfaces() const {
  const auto snapshot = ReadInterfaceSnapshot();
  if (!snapshot) return std::nullopt;
  std::vector<Ipv4InterfaceAddress> addresses;
  addresses.reserve(snapshot->addresses.size());
  for (const AddressInfo& a : snapshot->addresses) addresses.push_back(a.value);
  return addresses;
}

// An address of this machine has its interface's hardware address; any other
// the one the neighbour table has learnt for it.
std::optional<MacAddress> LinuxNetworkSource::HardwareAddressOf(Ipv4 address) const {
  if (const auto snapshot = ReadInterfaceSnapshot()) {
    // A local holder settles the answer even when it has no usable hardware address: an address on
    // the loopback link gives nullopt and the neighbour table is not asked.
    if (const LinkInfo* holder = snapshot->HolderOf(address)) return UsableHardwareAddress(*holder);
  }
  const auto arp = ReadWholeFile("/proc/net/arp");
  return arp ? NeighbourHardwareAddress(*arp, address) : std::nullopt;
}

bool LinuxNetworkSource::Networked() const {
  const auto snapshot = ReadInterfaceSnapshot();
  // A failed reading counts as not networked.
  return snapshot && HasNetworkLink(*snapshot);
}

bool LinuxNetworkSource::Online() const {
  const auto v4 = ReadWholeFile("/proc/net/route");
  // One default route of either family is enough; the IPv6 table is read only when IPv4 has given
  // none.
  if (v4 && HasIpv4DefaultRoute(*v4)) return true;
  const auto v6 = ReadWholeFile("/proc/net/ipv6_route");
  return v6 && HasIpv6DefaultRoute(*v6);
}

std::vector<Ipv4> LinuxNetworkSource::DnsServers() const {
  const ResolverLists lists = ReadResolverLists();
  // Both lists are put through Ipv4ServersOf before they are combined, whereas DnsServerAddresses
  // combines the texts as they stand.
  return EffectiveIpv4Servers(Ipv4ServersOf(lists.configured), Ipv4ServersOf(lists.upstream));
}

std::vector<std::string> LinuxNetworkSource::DnsServerAddresses() const {
  const ResolverLists lists = ReadResolverLists();
  return EffectiveServers(lists.configured, lists.upstream);
}

std::optional<std::vector<NetworkInterface>> LinuxNetworkSource::Interfaces() const {
  const auto snapshot = ReadInterfaceSnapshot();
  if (!snapshot) return std::nullopt;
  // The socket asks this process's own network namespace; sysfs stands in
  // where no socket may be made.
  return InterfaceRecords(*snapshot, [this](const std::string& name, uint32_t index) {
    // SocketMtu needs just the name; the index matters for SysfsMtu, which compares it with the
    // folder's own. Capturing this is sound because InterfaceRecords calls the reader only while
    // it runs.
    if (auto mtu = SocketMtu(name)) return mtu;
    return SysfsMtu(sys_class_net_, name, index);
  });
}

std::optional<MacAddress> LinuxNetworkSource::MachineHardwareAddress() const {
  const auto snapshot = ReadInterfaceSnapshot();
  // Without a default-route link the search still runs, taking the links in the snapshot's order.
  return snapshot ? MachineHardwareAddressOf(*snapshot, KernelDefaultRouteLink()) : std::nullopt;
}

std::optional<std::string> KernelDefaultRouteLink() {
  const auto table = ReadWholeFile("/proc/net/route");
  return table ? Ipv4DefaultRouteLink(*table) : std::nullopt;
}

}  // namespace korvane
