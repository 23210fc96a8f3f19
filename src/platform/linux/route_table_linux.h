#pragma once
// Whether the kernel's routing tables hold a usable default route.

#include <string_view>

namespace korvane {

// /proc/net/route: an IPv4 route to 0.0.0.0/0 that is up and not a reject route.
bool HasIpv4DefaultRoute(std::string_view route_table);
// /proc/net/ipv6_route: a route to ::/0 that is up and not a reject route.
bool HasIpv6DefaultRoute(std::string_view route_table);

}  // namespace korvane
