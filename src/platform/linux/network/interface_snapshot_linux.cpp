/*
 * Walks the getifaddrs list once and sorts its entries by address family. Packet entries become
 * links; IPv4 and IPv6 entries become labelled text addresses; IPv4 entries are also kept in
 * binary form with netmask, flags and broadcast. Links and addresses are stored apart and share no
 * pointer, so the lookups join them by comparing an address's label with the link names.
 */
#include "platform/linux/network/interface_snapshot_linux.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <arpa/inet.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace korvane {
namespace {

std::optional<Ipv4> Ipv4Of(const sockaddr* address) {
  // The null check lets callers pass optional fields such as ifa_netmask directly. The result
  // stays in network byte order.
  if (address == nullptr || address->sa_family != AF_INET) return std::nullopt;
  sockaddr_in in{};
  std::memcpy(&in, address, sizeof in);
  return in.sin_addr.s_addr;
}

LinkInfo LinkOf(const std::string& name, unsigned flags, const sockaddr* address) {
  sockaddr_ll ll{};
  // Copying into a local structure avoids reading through a pointer of another type. The caller
  // must have checked that the address is present and of family AF_PACKET.
  std::memcpy(&ll, address, sizeof ll);
  LinkInfo link{name, flags, std::nullopt, static_cast<uint32_t>(ll.sll_ifindex)};
  if (ll.sll_halen == 6) {
    MacAddress mac{};
    std::copy_n(ll.sll_addr, mac.size(), mac.begin());
    link.mac = mac;
  }
  return link;
}

// The leading one bits of a mask in network byte order.
uint8_t PrefixLength(const unsigned char* mask, size_t size) {
  int ones = 0;
  for (size_t i = 0; i < size; ++i) {
    ones += std::countl_one(mask[i]);
    if (mask[i] != 0xFF) break;
  }
  return static_cast<uint8_t>(ones);
}

// The address of an AF_INET or AF_INET6 entry as text with its prefix length.
std::optional<InterfaceAddress> FamilyAddressOf(const ifaddrs& entry) {
  char text[INET6_ADDRSTRLEN] = {};
  InterfaceAddress address;
  if (entry.ifa_addr->sa_family == AF_INET) {
    // Both start zeroed, so an entry without a netmask gets prefix length 0.
    sockaddr_in in{}, mask{};
    std::memcpy(&in, entry.ifa_addr, sizeof in);
    if (entry.ifa_netmask != nullptr) std::memcpy(&mask, entry.ifa_netmask, sizeof mask);
    if (inet_ntop(AF_INET, &in.sin_addr, text, sizeof text) == nullptr) return std::nullopt;
    address.prefix_length = PrefixLength(reinterpret_cast<const unsigned char*>(&mask.sin_addr), 4);
  } else if (entry.ifa_addr->sa_family == AF_INET6) {
    sockaddr_in6 in6{}, mask6{};
    std::memcpy(&in6, entry.ifa_addr, sizeof in6);
    if (entry.ifa_netmask != nullptr) std::memcpy(&mask6, entry.ifa_netmask, sizeof mask6);
    if (inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text) == nullptr) return std::nullopt;
    address.family = AddressFamily::kIpv6;
    address.prefix_length = PrefixLength(mask6.sin6_addr.s6_addr, 16);
  } else {
    return std::nullopt;
  }
  address.address = text;
  return address;
}

}  // namespace

std::optional<InterfaceSnapshot> ReadInterfaceSnapshot() {
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return std::nullopt;
  // Frees the list on every way out, including an exception. The snapshot holds copies of names
  // and addresses, so nothing in it refers to the freed memory.
  std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, freeifaddrs);

  InterfaceSnapshot snapshot;
  for (const ifaddrs* entry = raw; entry != nullptr; entry = entry->ifa_next) {
    // getifaddrs may list an interface without an address; the family checks below need one.
    if (entry->ifa_addr == nullptr) continue;
    const std::string name = entry->ifa_name != nullptr ? entry->ifa_name : "";
    if (entry->ifa_addr->sa_family == AF_PACKET) {
      snapshot.links.push_back(LinkOf(name, entry->ifa_flags, entry->ifa_addr));
      continue;
    }
    // An IPv4 entry goes into both address lists. An IPv6 entry is stored here and then leaves the
    // loop body at the check for an IPv4 address.
    if (auto any = FamilyAddressOf(*entry)) snapshot.all_addresses.push_back({name, std::move(*any)});
    const auto address = Ipv4Of(entry->ifa_addr);
    if (!address) continue;
    AddressInfo info{name, {}};
    info.value.address = *address;
    // The kernel always gives IPv4 addresses a mask; 0 stands in should one lack it.
    info.value.netmask = Ipv4Of(entry->ifa_netmask).value_or(0);
    info.value.up = (entry->ifa_flags & IFF_UP) != 0;
    info.value.broadcast_support = (entry->ifa_flags & IFF_BROADCAST) != 0;
    info.value.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // The same field holds a point-to-point peer when there is no broadcast.
    if (info.value.broadcast_support) info.value.broadcast = Ipv4Of(entry->ifa_broadaddr);
    snapshot.addresses.push_back(std::move(info));
  }
  return snapshot;
}

// The pointer refers into links, so it is valid only while the snapshot lives and that vector is
// unchanged.
const LinkInfo* InterfaceSnapshot::LinkNamed(const std::string& name) const {
  for (const LinkInfo& link : links) {
    if (link.name == name) return &link;
  }
  return nullptr;
}

const LinkInfo* InterfaceSnapshot::HolderOf(Ipv4 address) const {
  for (const AddressInfo& a : addresses) {
    // A match whose label leads to no link does not end the search; a later entry with the same
    // address may still lead to one.
    if (a.value.address != address) continue;
    // An alias label is "name:alias"; its link is the part before the colon.
    if (const LinkInfo* link = LinkNamed(a.label)) return link;
    // This comes second so that a link whose full name equals the label, colon included, is
    // preferred.
    if (const LinkInfo* link = LinkNamed(a.label.substr(0, a.label.find(':')))) return link;
  }
  return nullptr;
}

std::optional<MacAddress> UsableHardwareAddress(const LinkInfo& link) {
  if ((link.flags & IFF_LOOPBACK) != 0 || !link.mac) return std::nullopt;
  // All six bytes must be zero to count as no address; 00:00:00:00:00:01 is still returned.
  if (std::all_of(link.mac->begin(), link.mac->end(), [](uint8_t b) { return b == 0; })) return std::nullopt;
  return link.mac;
}

}  // namespace korvane
