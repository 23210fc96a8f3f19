#pragma once
// One reading of the system's interface list (getifaddrs): the links with
// their flags and hardware addresses, and every IPv4 and IPv6 address.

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
  uint32_t index = 0;  // the interface index; initialised so that links written without it stay complete
};

struct AddressInfo {
  // The address's label: the interface name, or "name:alias".
  std::string label;
  Ipv4InterfaceAddress value;
};

// An address of either family under its label.
struct LabelledAddress {
  std::string label;
  InterfaceAddress value;
};

struct InterfaceSnapshot {
  std::vector<LinkInfo> links;
  std::vector<AddressInfo> addresses;          // IPv4, as the report's interface blocks use them
  std::vector<LabelledAddress> all_addresses;  // IPv4 and IPv6, in the system's order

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
