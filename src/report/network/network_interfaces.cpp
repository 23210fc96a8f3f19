#include "report/network/network_interfaces.h"

#include "platform/ipv4_text.h"

namespace korvane {
namespace {

// What the identity source answers when the name cannot be read; the
// interface records leave the name empty instead.
constexpr const char kUnknownComputerName[] = "(Unknown)";

}  // namespace

bool ListNetworkInterfaces(const NetworkSource& network, const IdentitySource& identity, tNetworkInterfaceList& list) {
  list.clear();
  const auto addresses = network.Ipv4Interfaces();
  if (!addresses) return false;
  if (addresses->empty()) return true;

  std::string computer_name = identity.ComputerName();
  if (computer_name == kUnknownComputerName) computer_name.clear();

  list.reserve(addresses->size());
  for (const Ipv4InterfaceAddress& a : *addresses) {
    // Bitwise on the network-order values: each octet on its own, so the
    // byte order does not matter.
    const Ipv4 net = a.address & a.netmask;
    tNetworkInterface& record = list.emplace_back();
    record.ComputerName = computer_name;
    record.AddrIP = DottedIpv4(a.address);
    record.SubnetMask = DottedIpv4(a.netmask);
    record.AddrNet = DottedIpv4(net);
    record.AddrLimitedBroadcast = a.broadcast ? DottedIpv4(*a.broadcast) : std::string();
    record.AddrDirectedBroadcast = DottedIpv4(net | ~a.netmask);
    record.IsInterfaceUp = a.up;
    record.BroadcastSupport = a.broadcast_support;
    record.IsLoopback = a.loopback;
  }
  return true;
}

}  // namespace korvane
