#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/network.h"

namespace korvane {

class LinuxNetworkSource : public NetworkSource {
 public:
  // `sys_class_net`: where sysfs lists the links, read for an MTU the kernel's
  // socket call does not give; tests put a folder of their own.
  explicit LinuxNetworkSource(std::string sys_class_net = "/sys/class/net")
      : sys_class_net_(std::move(sys_class_net)) {}
  std::optional<std::vector<Ipv4InterfaceAddress>> Ipv4Interfaces() const override;
  std::optional<MacAddress> HardwareAddressOf(Ipv4 address) const override;
  bool Networked() const override;
  bool Online() const override;
  std::vector<Ipv4> DnsServers() const override;
  std::optional<MacAddress> MachineHardwareAddress() const override;
  std::optional<std::vector<NetworkInterface>> Interfaces() const override;
  std::vector<std::string> DnsServerAddresses() const override;

 private:
  std::string sys_class_net_;
};

// The interface of the kernel's IPv4 default route; nullopt when none.
std::optional<std::string> KernelDefaultRouteLink();

}  // namespace korvane
