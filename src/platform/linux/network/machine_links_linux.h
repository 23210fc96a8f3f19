#pragma once
// Which of the machine's network interfaces stand for the machine itself:
// for its address when its name resolves only to loopback, for its hardware
// address, and for whether it has a network at all.

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/network/interface_snapshot_linux.h"

namespace korvane {

// A link other than loopback is up (administratively; a cable is not needed).
bool HasNetworkLink(const InterfaceSnapshot& snapshot);

// The links that are up and not loopback, best first: the one holding the
// default route, then the others in interface-index order.
std::vector<const LinkInfo*> MachineLinks(const InterfaceSnapshot& snapshot,
                                          const std::optional<std::string>& default_route_link);

// The first IPv4 address the link holds (under its own name or an alias label).
std::optional<Ipv4> FirstIpv4Of(const InterfaceSnapshot& snapshot, const LinkInfo& link);

// The machine's IPv4 address: the first address its name resolves to that is
// not loopback (127.0.0.0/8); when the name resolves only to loopback, that of
// the first machine link that holds one. nullopt when the name resolves to
// nothing or no link has an address.
std::optional<Ipv4> HostIpv4Address(const std::vector<Ipv4>& resolved, const InterfaceSnapshot& snapshot,
                                    const std::optional<std::string>& default_route_link);

// The machine's hardware address, by the rule of time-based UUIDs: the first
// machine link that holds an IPv4 address and has a non-zero hardware address.
std::optional<MacAddress> MachineHardwareAddressOf(const InterfaceSnapshot& snapshot,
                                                   const std::optional<std::string>& default_route_link);

}  // namespace korvane
