/*
 * Turns an interface snapshot into one record per link and then hands each address to the record
 * whose name matches its label. The MTU is obtained through a callback, so the assembly does not
 * depend on where it comes from. Two readers suited to that callback are here as well: one checks
 * and reads sysfs files, the other asks the kernel through a socket.
 */
#include "platform/linux/network/interface_records_linux.h"

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

NetworkInterface RecordOf(const LinkInfo& link, const MtuReader& mtu_of) {
  NetworkInterface record;
  record.name = link.name;
  record.index = link.index;
  record.mac = UsableHardwareAddress(link);
  record.admin_up = (link.flags & IFF_UP) != 0;
  // The kernel keeps IFF_RUNNING in step with the operational state (up, or
  // unknown for links without a carrier of their own such as lo and dummy).
  record.up = record.admin_up && (link.flags & IFF_RUNNING) != 0;
  record.loopback = (link.flags & IFF_LOOPBACK) != 0;
  record.mtu = mtu_of(link.name, link.index);
  return record;
}

}  // namespace

std::vector<NetworkInterface> InterfaceRecords(const InterfaceSnapshot& snapshot, const MtuReader& mtu_of) {
  std::vector<NetworkInterface> records;
  records.reserve(snapshot.links.size());
  for (const LinkInfo& link : snapshot.links) records.push_back(RecordOf(link, mtu_of));
  // Sorting has to precede the address loop: records made there for unmatched labels are given no
  // index and must stay behind the links.
  std::stable_sort(records.begin(), records.end(),
                   [](const NetworkInterface& a, const NetworkInterface& b) { return a.index < b.index; });
  for (const LabelledAddress& a : snapshot.all_addresses) {
    // "eth0:1" becomes "eth0"; without a colon find returns npos and the whole label is kept.
    const std::string name = a.label.substr(0, a.label.find(':'));
    auto holder = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.name == name; });
    if (holder == records.end()) {
      // push_back may move the records and invalidate holder, so the iterator is taken anew from
      // the end. Later addresses with the same label then find this record.
      records.push_back({});
      holder = std::prev(records.end());
      holder->name = name;
    }
    holder->addresses.push_back(a.value);
  }
  // IPv4 before IPv6; the system's order within each.
  for (NetworkInterface& record : records) {
    std::stable_partition(record.addresses.begin(), record.addresses.end(),
                          [](const InterfaceAddress& a) { return a.family == AddressFamily::kIpv4; });
  }
  return records;
}

std::optional<uint32_t> SysfsMtu(const std::string& net_root, const std::string& name, uint32_t index) {
  const std::string folder = net_root + "/" + name + "/";
  const std::optional<long long> sysfs_index = ReadNumberFile(folder + "ifindex");
  // A different index means that the folder describes another link that merely shares the name, so
  // its MTU must not be used.
  if (!sysfs_index || *sysfs_index != static_cast<long long>(index)) return std::nullopt;
  const std::optional<long long> mtu = ReadNumberFile(folder + "mtu");
  // The range is checked before the cast, which would otherwise silently cut a larger value to 32
  // bits.
  if (!mtu || *mtu < 0 || *mtu > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(*mtu);
}

std::optional<uint32_t> SocketMtu(const std::string& name) {
  // IFNAMSIZ includes the terminating zero, so a name must be shorter than that to fit ifr_name.
  // The zeroed request supplies the terminator that memcpy does not copy.
  if (name.empty() || name.size() >= IFNAMSIZ) return std::nullopt;
  // The socket is just a handle for the ioctl; nothing is sent or connected.
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  ifreq request{};
  std::memcpy(request.ifr_name, name.data(), name.size());
  const bool ok = ::ioctl(fd, SIOCGIFMTU, &request) == 0;
  ::close(fd);
  if (!ok || request.ifr_mtu < 0) return std::nullopt;
  return static_cast<uint32_t>(request.ifr_mtu);
}

}  // namespace korvane
