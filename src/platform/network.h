#pragma once
// Network interfaces, their addresses and the name servers.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvane {

// IPv4 addresses are held as the system holds them: 32 bits in network byte
// order (the first octet in the lowest-addressed byte).
using Ipv4 = uint32_t;
using MacAddress = std::array<uint8_t, 6>;

// One IPv4 address of an interface, with what the system says about it.
struct Ipv4InterfaceAddress {
  Ipv4 address = 0;
  Ipv4 netmask = 0;
  // The broadcast address the system reports; none for an interface without
  // broadcasts (loopback, point-to-point).
  std::optional<Ipv4> broadcast;
  bool up = false;
  bool broadcast_support = false;
  bool loopback = false;
};

class NetworkSource {
 public:
  virtual ~NetworkSource() = default;
  // Every IPv4 address of every interface, in the order the system lists
  // them; nullopt when the list cannot be asked for at all.
  virtual std::optional<std::vector<Ipv4InterfaceAddress>> Ipv4Interfaces() const = 0;
  // The hardware address that belongs to an IPv4 address: the local
  // interface's own, or a neighbour's; nullopt when none is known.
  virtual std::optional<MacAddress> HardwareAddressOf(Ipv4 address) const = 0;
  // A network interface other than loopback is up: the same answer as the
  // identity's network presence.
  virtual bool Networked() const = 0;
  // A default route exists.
  virtual bool Online() const = 0;
  // The IPv4 name servers the resolver uses, in its order.
  virtual std::vector<Ipv4> DnsServers() const = 0;
  // A hardware address of this machine: that of the interface a time-based
  // UUID would take its node from; nullopt when none.
  virtual std::optional<MacAddress> MachineHardwareAddress() const = 0;
};

}  // namespace korvane
