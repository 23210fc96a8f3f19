#include "platform/linux/network/resolver_config_linux.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace korvane {
namespace {

// systemd-resolved's stub and its proxy stub.
constexpr const char* kStubResolvers[] = {"127.0.0.53", "127.0.0.54"};

}  // namespace

std::vector<Ipv4> ResolverIpv4Servers(std::string_view resolv_conf, size_t limit) {
  std::vector<Ipv4> servers;
  std::istringstream lines{std::string(resolv_conf)};
  std::string line;
  size_t entries = 0;
  while (entries < limit && std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string keyword, value;
    if (!(fields >> keyword >> value) || keyword != "nameserver") continue;
    in_addr in{};
    in6_addr in6{};
    if (inet_pton(AF_INET, value.c_str(), &in) == 1) {
      servers.push_back(in.s_addr);
      ++entries;
    } else if (inet_pton(AF_INET6, value.substr(0, value.find('%')).c_str(), &in6) == 1) {
      ++entries;  // an IPv6 server takes one of the places too
    }
  }
  return servers;
}

bool IsLocalStubResolver(Ipv4 address) {
  return std::any_of(std::begin(kStubResolvers), std::end(kStubResolvers), [address](const char* stub) {
    in_addr in{};
    return inet_pton(AF_INET, stub, &in) == 1 && in.s_addr == address;
  });
}

std::vector<Ipv4> EffectiveIpv4Servers(const std::vector<Ipv4>& configured, const std::vector<Ipv4>& upstream) {
  std::vector<Ipv4> servers;
  auto add = [&servers](Ipv4 address) {
    if (std::find(servers.begin(), servers.end(), address) == servers.end()) servers.push_back(address);
  };
  for (Ipv4 address : configured) {
    if (IsLocalStubResolver(address) && !upstream.empty()) {
      std::for_each(upstream.begin(), upstream.end(), add);
    } else {
      add(address);
    }
  }
  return servers;
}

}  // namespace korvane
