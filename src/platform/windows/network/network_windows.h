#pragma once
// Network values from Winsock (the interface list), the IP Helper (ARP and
// the DNS servers), the system metrics and the Internet connection state.

#include "platform/network.h"

namespace korvane {

class WindowsNetworkSource : public NetworkSource {
 public:
  std::optional<std::vector<Ipv4InterfaceAddress>> Ipv4Interfaces() const override;
  std::optional<MacAddress> HardwareAddressOf(Ipv4 address) const override;
  bool Networked() const override;
  bool Online() const override;
  std::vector<Ipv4> DnsServers() const override;
  std::optional<MacAddress> MachineHardwareAddress() const override;
  // The IP Helper's adapter list (adapter_addresses_windows.cpp).
  std::optional<std::vector<NetworkInterface>> Interfaces() const override;
  std::vector<std::string> DnsServerAddresses() const override;
};

}  // namespace korvane
