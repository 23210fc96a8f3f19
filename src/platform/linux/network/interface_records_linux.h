#pragma once
// The interfaces as records of their own: every link, up or down, with its
// hardware address, state, MTU and addresses of both families.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/network/interface_snapshot_linux.h"
#include "platform/network.h"

namespace korvane {

// The MTU of the link of that name and index; nullopt when unknown.
using MtuReader = std::function<std::optional<uint32_t>(const std::string& name, uint32_t index)>;

// One record per link of the snapshot, in index order; an address whose
// label names no link (an alias "eth0:1" belongs to eth0) gets a record of
// its own so that no address is lost.
std::vector<NetworkInterface> InterfaceRecords(const InterfaceSnapshot& snapshot, const MtuReader& mtu_of);

// <net_root>/<name>/mtu, when <net_root>/<name>/ifindex is the link's index:
// the sysfs a process sees belongs to the network namespace it was mounted
// in, which need not be the process's own.
std::optional<uint32_t> SysfsMtu(const std::string& net_root, const std::string& name, uint32_t index);

// The kernel's answer for this process's own network namespace (SIOCGIFMTU).
std::optional<uint32_t> SocketMtu(const std::string& name);

}  // namespace korvane
