#pragma once
// One reading of the system's interface list (getifaddrs): the links with
// their flags and hardware addresses, and every IPv4 address.

#include <optional>
#include <string>
#include <vector>

#include "platform/network.h"

namespace korvane {

struct LinkInfo {
  std::string name;
  unsigned flags = 0;  // IFF_*
  // Only six-byte (Ethernet-like) addresses; others count as none.
  std::optional<MacAddress> mac;
};

struct AddressInfo {
  // The address's label: the interface name, or "name:alias".
  std::string label;
  Ipv4InterfaceAddress value;
};

struct InterfaceSnapshot {
  std::vector<LinkInfo> links;
  std::vector<AddressInfo> addresses;

  // The link of the first interface that holds the address; null when no
  // local interface holds it.
  const LinkInfo* HolderOf(Ipv4 address) const;
  const LinkInfo* LinkNamed(const std::string& name) const;
};

// nullopt when the system's list cannot be read.
std::optional<InterfaceSnapshot> ReadInterfaceSnapshot();

// The link's hardware address as the report shows it for its own addresses:
// none for loopback or an all-zero address.
std::optional<MacAddress> UsableHardwareAddress(const LinkInfo& link);

}  // namespace korvane
