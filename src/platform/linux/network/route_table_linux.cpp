/*
 * Searches the text of the kernel's route tables for a usable default route. Both searches walk
 * the text line by line, skip lines with too few fields and leave the judgement of the flags to
 * Usable. The IPv4 search reads the whole table to find the lowest metric, while the IPv6 one
 * stops at the first match.
 */
#include "platform/linux/network/route_table_linux.h"

#include <net/route.h>

#include <sstream>
#include <string>

namespace korvane {
namespace {

// Text that is not hexadecimal, or overflows, makes stoul throw and counts as unusable. "0003" has
// RTF_UP (0x1) without RTF_REJECT (0x200) and passes; "0201" has both and fails.
bool Usable(const std::string& hex_flags) {
  unsigned long flags = 0;
  try {
    flags = std::stoul(hex_flags, nullptr, 16);
  } catch (const std::exception&) {
    return false;
  }
  return (flags & RTF_UP) != 0 && (flags & RTF_REJECT) == 0;
}

}  // namespace

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", hexadecimal
// fields, one heading line. The kernel takes the route of the lowest metric.
std::optional<std::string> Ipv4DefaultRouteLink(std::string_view route_table) {
  std::istringstream lines{std::string(route_table)};
  std::string line;
  std::getline(lines, line);
  std::optional<std::string> best;
  unsigned long best_metric = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags, refcnt, use, mask;
    unsigned long metric = 0;
    if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    if (destination != "00000000" || mask != "00000000" || !Usable(flags)) continue;
    // On equal metrics the earlier line stays.
    if (!best || metric < best_metric) {
      best = iface;
      best_metric = metric;
    }
  }
  return best;
}

bool HasIpv4DefaultRoute(std::string_view route_table) { return Ipv4DefaultRouteLink(route_table).has_value(); }

// "destination prefix-length source source-length next-hop metric refcnt use
// flags device", no heading.
bool HasIpv6DefaultRoute(std::string_view route_table) {
  std::istringstream lines{std::string(route_table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, source_prefix, next_hop, metric, refcnt, use, flags;
    if (!(fields >> destination >> prefix >> source >> source_prefix >> next_hop >> metric >> refcnt >> use >> flags)) {
      continue;
    }
    if (destination == std::string(32, '0') && prefix == "00" && Usable(flags)) return true;
  }
  return false;
}

}  // namespace korvane
