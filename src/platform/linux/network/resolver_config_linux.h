#pragma once
// The name servers of the system's resolver configuration.

#include <string>
#include <string_view>
#include <vector>

#include "platform/network.h"

namespace korvane {

// The first `limit` "nameserver" entries of a resolv.conf text that hold an
// IPv4 or IPv6 address, as written (an IPv6 zone "%eth0" kept), in order.
std::vector<std::string> ResolverServerTexts(std::string_view resolv_conf, size_t limit);

// The IPv4 addresses of a list of servers, in order.
std::vector<Ipv4> Ipv4ServersOf(const std::vector<std::string>& servers);

// The IPv4 servers among the first `limit` "nameserver" entries of a
// resolv.conf text, in order.
std::vector<Ipv4> ResolverIpv4Servers(std::string_view resolv_conf, size_t limit);

// The servers the resolver uses: the configured ones, with a local stub
// resolver (systemd-resolved's) replaced by the upstream servers it asks;
// each once. Without an upstream list the stub's own address stays.
std::vector<std::string> EffectiveServers(const std::vector<std::string>& configured,
                                          const std::vector<std::string>& upstream);
std::vector<Ipv4> EffectiveIpv4Servers(const std::vector<Ipv4>& configured, const std::vector<Ipv4>& upstream);

// Where the C library stops reading name servers (MAXNS).
constexpr size_t kResolverServerLimit = 3;

bool IsLocalStubResolver(Ipv4 address);
bool IsLocalStubResolver(std::string_view address);

}  // namespace korvane
