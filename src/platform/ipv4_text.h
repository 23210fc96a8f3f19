#pragma once
// IPv4 addresses as dotted decimal text.

#include <optional>
#include <string>
#include <string_view>

#include "platform/network.h"

namespace korvane {

// "192.168.1.10".
std::string DottedIpv4(Ipv4 address);
// Four decimal octets joined by dots; nullopt for anything else.
std::optional<Ipv4> ParseDottedIpv4(std::string_view text);

}  // namespace korvane
