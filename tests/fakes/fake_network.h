/*
 * Simulates the network queries from public fields, with a map lookup for the hardware address of
 * an IPv4 address. No field is derived from another: listing an interface doesn't make the machine
 * networked or online.
 */
#pragma once

#include <map>
#include <string>
#include <optional>
#include <vector>

#include "platform/network.h"

namespace korvane::testing {

struct FakeNetworkSource : NetworkSource {
  // nullopt: the interface list cannot be asked for.
  std::optional<std::vector<Ipv4InterfaceAddress>> interfaces = std::vector<Ipv4InterfaceAddress>{};
  // Filled by the test; an address without an entry has no known hardware address.
  std::map<Ipv4, MacAddress> hardware_addresses;
  bool networked = false;
  bool online = false;
  std::vector<Ipv4> dns_servers;
  std::optional<MacAddress> machine_hardware_address;
  // nullopt: the interface list cannot be asked for.
  std::optional<std::vector<NetworkInterface>> interface_records = std::vector<NetworkInterface>{};
  std::vector<std::string> dns_server_addresses;

  std::optional<std::vector<Ipv4InterfaceAddress>> Ipv4Interfaces() const override { return interfaces; }
  std::optional<MacAddress> HardwareAddressOf(Ipv4 address) const override {
    // Uses find because the method is const and a lookup must not add an entry.
    const auto found = hardware_addresses.find(address);
    if (found == hardware_addresses.end()) return std::nullopt;
    return found->second;
  }
  bool Networked() const override { return networked; }
  bool Online() const override { return online; }
  std::vector<Ipv4> DnsServers() const override { return dns_servers; }
  std::optional<MacAddress> MachineHardwareAddress() const override { return machine_hardware_address; }
  std::optional<std::vector<NetworkInterface>> Interfaces() const override { return interface_records; }
  std::vector<std::string> DnsServerAddresses() const override { return dns_server_addresses; }
};

}  // namespace korvane::testing
