/*
 * Declares the Linux implementation of the NetworkSource interface, a set of const queries in
 * which an empty optional stands for a missing answer.
 */
#pragma once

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

}  // namespace korvane
