#pragma once
// Network interfaces, their addresses and the name servers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

enum class AddressFamily { kIpv4, kIpv6 };

// One address of an interface, as text the family's usual way ("192.0.2.10",
// "2001:db8::1", "fe80::1" without its zone).
struct InterfaceAddress {
  AddressFamily family = AddressFamily::kIpv4;
  std::string address;
  uint8_t prefix_length = 0;  // the on-link prefix: 24 for 255.255.255.0
  bool operator==(const InterfaceAddress&) const = default;
};

// One network interface, whether up or down, with every address it holds.
struct NetworkInterface {
  std::string name;  // the system's name of it: "eth0"; Windows: "Ethernet 2"
  // Windows: the adapter's description ("Intel(R) Ethernet Connection");
  // empty where the system gives none (Linux).
  std::string description;
  uint32_t index = 0;  // the system's interface index; 0 when unknown
  // None for loopback and for interfaces without a six-byte (Ethernet-like)
  // hardware address or with an all-zero one.
  std::optional<MacAddress> mac;
  bool admin_up = false;  // switched on (IFF_UP; Windows: AdminStatus up)
  bool up = false;        // able to carry traffic (IFF_RUNNING; Windows: OperStatus up)
  bool loopback = false;
  std::optional<uint32_t> mtu;              // bytes; nullopt when unknown
  std::vector<InterfaceAddress> addresses;  // IPv4 first, each family in the system's order
  bool operator==(const NetworkInterface&) const = default;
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
  // Every interface of the system, those that are down included, in the
  // order of their index; nullopt when the list cannot be asked for.
  virtual std::optional<std::vector<NetworkInterface>> Interfaces() const = 0;
  // The name servers the resolver uses, IPv4 and IPv6, as text in its order
  // ("192.0.2.53", "2001:db8::53", "fe80::1%eth0" with the zone the
  // configuration gives).
  virtual std::vector<std::string> DnsServerAddresses() const = 0;
  // A hardware address of this machine: that of the interface a time-based
  // UUID would take its node from; nullopt when none.
  virtual std::optional<MacAddress> MachineHardwareAddress() const = 0;
};

}  // namespace korvane
