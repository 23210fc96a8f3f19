#pragma once
// The name servers of the system's resolver configuration.

#include <string_view>
#include <vector>

#include "platform/network.h"

namespace korvane {

// The IPv4 servers among the first `limit` "nameserver" entries of a
// resolv.conf text, in order.
std::vector<Ipv4> ResolverIpv4Servers(std::string_view resolv_conf, size_t limit);

// The servers the resolver uses: the configured ones, with a local stub
// resolver (systemd-resolved's) replaced by the upstream servers it asks.
// Without an upstream list the stub's own address stays.
std::vector<Ipv4> EffectiveIpv4Servers(const std::vector<Ipv4>& configured, const std::vector<Ipv4>& upstream);

// Where the C library stops reading name servers (MAXNS).
constexpr size_t kResolverServerLimit = 3;

bool IsLocalStubResolver(Ipv4 address);

}  // namespace korvane
