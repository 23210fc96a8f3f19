#include "platform/linux/network/network_linux.h"

#include <cstdint>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/network/interface_snapshot_linux.h"
#include "platform/linux/network/machine_links_linux.h"
#include "platform/linux/network/neighbour_table_linux.h"
#include "platform/linux/network/resolver_config_linux.h"
#include "platform/linux/network/route_table_linux.h"
#include "platform/linux/support/text_file_linux.h"

namespace korvane {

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
    if (const LinkInfo* holder = snapshot->HolderOf(address)) return UsableHardwareAddress(*holder);
  }
  const auto arp = ReadWholeFile("/proc/net/arp");
  return arp ? NeighbourHardwareAddress(*arp, address) : std::nullopt;
}

bool LinuxNetworkSource::Networked() const {
  const auto snapshot = ReadInterfaceSnapshot();
  return snapshot && HasNetworkLink(*snapshot);
}

bool LinuxNetworkSource::Online() const {
  const auto v4 = ReadWholeFile("/proc/net/route");
  if (v4 && HasIpv4DefaultRoute(*v4)) return true;
  const auto v6 = ReadWholeFile("/proc/net/ipv6_route");
  return v6 && HasIpv6DefaultRoute(*v6);
}

std::vector<Ipv4> LinuxNetworkSource::DnsServers() const {
  const auto resolv_conf = ReadWholeFile("/etc/resolv.conf");
  if (!resolv_conf) return {};
  const std::vector<Ipv4> configured = ResolverIpv4Servers(*resolv_conf, kResolverServerLimit);
  std::vector<Ipv4> upstream;
  for (Ipv4 address : configured) {
    if (!IsLocalStubResolver(address)) continue;
    // systemd-resolved asks every server it lists, not only the first three.
    if (const auto upstream_conf = ReadWholeFile("/run/systemd/resolve/resolv.conf")) {
      upstream = ResolverIpv4Servers(*upstream_conf, SIZE_MAX);
    }
    break;
  }
  return EffectiveIpv4Servers(configured, upstream);
}

std::optional<MacAddress> LinuxNetworkSource::MachineHardwareAddress() const {
  const auto snapshot = ReadInterfaceSnapshot();
  return snapshot ? MachineHardwareAddressOf(*snapshot, KernelDefaultRouteLink()) : std::nullopt;
}

std::optional<std::string> KernelDefaultRouteLink() {
  const auto table = ReadWholeFile("/proc/net/route");
  return table ? Ipv4DefaultRouteLink(*table) : std::nullopt;
}

}  // namespace korvane
