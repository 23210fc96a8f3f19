#include "platform/linux/network/neighbour_table_linux.h"

#include <arpa/inet.h>
#include <net/if_arp.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace korvane {

// Lines after the heading: "IP address  HW type  Flags  HW address  Mask  Device",
// flags in hexadecimal; incomplete entries lack ATF_COM and show zeros.
std::optional<MacAddress> NeighbourHardwareAddress(std::string_view arp_table, Ipv4 address) {
  std::istringstream lines{std::string(arp_table)};
  std::string line;
  std::getline(lines, line);  // heading
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string ip, hw_type, flags, hw_address;
    if (!(fields >> ip >> hw_type >> flags >> hw_address)) continue;
    in_addr in{};
    if (inet_pton(AF_INET, ip.c_str(), &in) != 1 || in.s_addr != address) continue;
    unsigned flag_bits = 0;
    if (std::sscanf(flags.c_str(), "%x", &flag_bits) != 1 || (flag_bits & ATF_COM) == 0) continue;
    MacAddress mac{};
    unsigned b[6];
    char tail = 0;
    if (std::sscanf(hw_address.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &tail) !=
        6) {
      continue;
    }
    bool all_zero = true;
    for (size_t i = 0; i < mac.size(); ++i) {
      mac[i] = static_cast<uint8_t>(b[i]);
      all_zero = all_zero && b[i] == 0;
    }
    if (!all_zero) return mac;
  }
  return std::nullopt;
}

}  // namespace korvane
