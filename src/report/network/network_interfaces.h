#pragma once
// The IPv4 interface list of the "Network Info" section, with the network and
// broadcast addresses worked out from each address and its mask.

#include <string>
#include <vector>

#include "platform/identity.h"
#include "platform/network.h"

namespace korvane {

struct tNetworkInterface {
  std::string ComputerName;
  std::string AddrIP;
  std::string SubnetMask;
  std::string AddrNet;                // address AND mask
  std::string AddrLimitedBroadcast;   // as the system reports it; empty when it reports none
  std::string AddrDirectedBroadcast;  // (address AND mask) OR (NOT mask)
  bool IsInterfaceUp = false;
  bool BroadcastSupport = false;
  bool IsLoopback = false;
};

using tNetworkInterfaceList = std::vector<tNetworkInterface>;

// Replaces the list's contents with one record per IPv4 address, however many
// there are. False only when the system's list cannot be asked for (the list
// is then empty); true otherwise, also when no interface is configured.
bool ListNetworkInterfaces(const NetworkSource& network, const IdentitySource& identity, tNetworkInterfaceList& list);

}  // namespace korvane
