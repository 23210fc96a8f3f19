/*
 * Chooses the links of a snapshot that can stand for the machine. One predicate on the link flags
 * serves both the yes-or-no question and the ordered list, and the address and hardware-address
 * searches walk that list, so a default-route link gets the first say in both. Nothing here asks
 * the system: the results follow from the arguments alone.
 */
#include "platform/linux/network/machine_links_linux.h"

#include <net/if.h>

#include <algorithm>

namespace korvane {
namespace {

bool IsLoopbackAddress(Ipv4 address) {
  // Network byte order: the first octet is the lowest-addressed byte.
  return (reinterpret_cast<const unsigned char*>(&address)[0]) == 127;
}

bool IsMachineLink(const LinkInfo& link) { return (link.flags & IFF_UP) != 0 && (link.flags & IFF_LOOPBACK) == 0; }

}  // namespace

bool HasNetworkLink(const InterfaceSnapshot& snapshot) {
  return std::any_of(snapshot.links.begin(), snapshot.links.end(), IsMachineLink);
}

std::vector<const LinkInfo*> MachineLinks(const InterfaceSnapshot& snapshot,
                                          const std::optional<std::string>& default_route_link) {
  std::vector<const LinkInfo*> links;
  for (const LinkInfo& link : snapshot.links) {
    // The pointers refer into snapshot.links, so the snapshot must outlive the returned vector.
    if (IsMachineLink(link)) links.push_back(&link);
  }
  if (default_route_link) {
    const auto is_default = [&](const LinkInfo* link) { return link->name == *default_route_link; };
    // Moves the default-route link to the front and keeps the others in order: eth0, eth1, wlan0
    // with wlan0 as default becomes wlan0, eth0, eth1. A name that matches no machine link changes
    // nothing.
    std::stable_partition(links.begin(), links.end(), is_default);
  }
  return links;
}

std::optional<Ipv4> FirstIpv4Of(const InterfaceSnapshot& snapshot, const LinkInfo& link) {
  for (const AddressInfo& a : snapshot.addresses) {
    // An alias label is "name:alias".
    const std::string_view label = a.label;
    // The view compares the part before the colon without copying the label; "eth0:1" counts for
    // eth0.
    if (label.substr(0, label.find(':')) == link.name) return a.value.address;
  }
  return std::nullopt;
}

std::optional<Ipv4> HostIpv4Address(const std::vector<Ipv4>& resolved, const InterfaceSnapshot& snapshot,
                                    const std::optional<std::string>& default_route_link) {
  // A name that resolves to nothing ends here, even when links hold addresses; they are consulted
  // only if all resolved addresses are loopback.
  if (resolved.empty()) return std::nullopt;
  const auto own = std::find_if_not(resolved.begin(), resolved.end(), IsLoopbackAddress);
  if (own != resolved.end()) return *own;
  for (const LinkInfo* link : MachineLinks(snapshot, default_route_link)) {
    if (const auto address = FirstIpv4Of(snapshot, *link)) return address;
  }
  return std::nullopt;
}

std::optional<MacAddress> MachineHardwareAddressOf(const InterfaceSnapshot& snapshot,
                                                   const std::optional<std::string>& default_route_link) {
  for (const LinkInfo* link : MachineLinks(snapshot, default_route_link)) {
    // A link without IPv4 is passed over even if it has a hardware address, and one without a
    // usable hardware address gives way to the next.
    if (!FirstIpv4Of(snapshot, *link)) continue;
    if (auto mac = UsableHardwareAddress(*link)) return mac;
  }
  return std::nullopt;
}

}  // namespace korvane
