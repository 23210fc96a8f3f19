#pragma once
// Whether the kernel's routing tables hold a usable default route.

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// /proc/net/route: the interface of the IPv4 default route the kernel uses
// (up, not a reject route, lowest metric); nullopt when there is none.
std::optional<std::string> Ipv4DefaultRouteLink(std::string_view route_table);
// /proc/net/route: an IPv4 route to 0.0.0.0/0 that is up and not a reject route.
bool HasIpv4DefaultRoute(std::string_view route_table);
// /proc/net/ipv6_route: a route to ::/0 that is up and not a reject route.
bool HasIpv6DefaultRoute(std::string_view route_table);

}  // namespace korvane
