/*
 * Picks the name servers out of a resolv.conf text and works out which servers are asked when a
 * local stub stands in front of them. The rules work on address texts: ResolverServerTexts filters
 * the lines, and EffectiveServers swaps stubs for their upstream servers. The IPv4 variants wrap
 * these and convert at the edges, so both forms follow the same rules. Nothing here reads a file;
 * callers pass in the text and the upstream list.
 */
#include "platform/linux/network/resolver_config_linux.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "platform/ipv4_text.h"

namespace korvane {
namespace {

// systemd-resolved's stub and its proxy stub.
constexpr std::string_view kStubResolvers[] = {"127.0.0.53", "127.0.0.54"};

// Only the IPv6 test drops a zone: "fe80::1%eth0" is tested as "fe80::1", since inet_pton takes no
// zone. Without a '%', find gives npos and substr keeps the whole text.
bool IsServerAddress(const std::string& value) {
  in_addr in{};
  in6_addr in6{};
  return inet_pton(AF_INET, value.c_str(), &in) == 1 ||
         inet_pton(AF_INET6, value.substr(0, value.find('%')).c_str(), &in6) == 1;
}

std::vector<std::string> TextsOf(const std::vector<Ipv4>& addresses) {
  std::vector<std::string> texts;
  texts.reserve(addresses.size());
  for (Ipv4 address : addresses) texts.push_back(DottedIpv4(address));
  return texts;
}

}  // namespace

std::vector<std::string> ResolverServerTexts(std::string_view resolv_conf, size_t limit) {
  std::vector<std::string> servers;
  std::istringstream lines{std::string(resolv_conf)};
  std::string line;
  while (servers.size() < limit && std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string keyword, value;
    if (!(fields >> keyword >> value) || keyword != "nameserver") continue;
    // A rejected address uses up none of the limit's places.
    if (IsServerAddress(value)) servers.push_back(value);
  }
  return servers;
}

std::vector<Ipv4> Ipv4ServersOf(const std::vector<std::string>& texts) {
  std::vector<Ipv4> addresses;
  for (const std::string& text : texts) {
    if (const std::optional<Ipv4> address = ParseDottedIpv4(text)) addresses.push_back(*address);
  }
  return addresses;
}

// An IPv6 server takes one of the places too.
std::vector<Ipv4> ResolverIpv4Servers(std::string_view resolv_conf, size_t limit) {
  return Ipv4ServersOf(ResolverServerTexts(resolv_conf, limit));
}

bool IsLocalStubResolver(std::string_view address) {
  return std::find(std::begin(kStubResolvers), std::end(kStubResolvers), address) != std::end(kStubResolvers);
}

bool IsLocalStubResolver(Ipv4 address) { return IsLocalStubResolver(DottedIpv4(address)); }

std::vector<std::string> EffectiveServers(const std::vector<std::string>& configured,
                                          const std::vector<std::string>& upstream) {
  std::vector<std::string> servers;
  auto add = [&servers](const std::string& address) {
    // Texts are compared as written, so two spellings of one IPv6 address both stay.
    if (std::find(servers.begin(), servers.end(), address) == servers.end()) servers.push_back(address);
  };
  for (const std::string& address : configured) {
    // The upstream servers take the stub's place in the order: {stub, A} with upstream {B, A}
    // gives {B, A}.
    if (IsLocalStubResolver(address) && !upstream.empty()) {
      std::for_each(upstream.begin(), upstream.end(), add);
    } else {
      add(address);
    }
  }
  return servers;
}

std::vector<Ipv4> EffectiveIpv4Servers(const std::vector<Ipv4>& configured, const std::vector<Ipv4>& upstream) {
  return Ipv4ServersOf(EffectiveServers(TextsOf(configured), TextsOf(upstream)));
}

}  // namespace korvane
