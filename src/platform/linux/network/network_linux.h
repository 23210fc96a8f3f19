#pragma once

#include <optional>
#include <string>

#include "platform/network.h"

namespace korvane {

class LinuxNetworkSource : public NetworkSource {
 public:
  std::optional<std::vector<Ipv4InterfaceAddress>> Ipv4Interfaces() const override;
  std::optional<MacAddress> HardwareAddressOf(Ipv4 address) const override;
  bool Networked() const override;
  bool Online() const override;
  std::vector<Ipv4> DnsServers() const override;
  std::optional<MacAddress> MachineHardwareAddress() const override;
};

// The interface of the kernel's IPv4 default route; nullopt when none.
std::optional<std::string> KernelDefaultRouteLink();

}  // namespace korvane
