#include "report/network/ipv4_text.h"

#include <arpa/inet.h>

namespace korvane {

std::string DottedIpv4(Ipv4 address) {
  in_addr in{};
  in.s_addr = address;
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &in, text, sizeof text);
  return text;
}

std::optional<Ipv4> ParseDottedIpv4(std::string_view text) {
  in_addr in{};
  // inet_pton wants a terminated string and accepts only the strict form.
  if (text.size() >= INET_ADDRSTRLEN) return std::nullopt;
  const std::string terminated(text);
  if (inet_pton(AF_INET, terminated.c_str(), &in) != 1) return std::nullopt;
  return in.s_addr;
}

}  // namespace korvane
