#pragma once
// The kernel's IPv4 neighbour (ARP) table, /proc/net/arp.

#include <optional>
#include <string_view>

#include "platform/network.h"

namespace korvane {

// The hardware address of a complete entry for the address in the table's
// text; nullopt when there is none.
std::optional<MacAddress> NeighbourHardwareAddress(std::string_view arp_table, Ipv4 address);

}  // namespace korvane
