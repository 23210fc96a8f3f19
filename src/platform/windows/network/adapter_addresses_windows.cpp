// Interfaces and name servers from the IP Helper's adapter list
// (GetAdaptersAddresses): every adapter, up or down, with addresses of both
// families.

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <netioapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/network/network_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// The list in one buffer; empty when the system has no adapter, nullopt when
// it cannot be asked for. The list may grow between the calls: ask again.
std::optional<std::vector<BYTE>> AdapterList(ULONG flags) {
  ULONG size = 16 * 1024;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::vector<BYTE> buffer(size);
    const ULONG rc =
        GetAdaptersAddresses(AF_UNSPEC, flags, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    if (rc == ERROR_SUCCESS) return buffer;
    if (rc == ERROR_NO_DATA) return std::vector<BYTE>{};
    if (rc != ERROR_BUFFER_OVERFLOW) return std::nullopt;
  }
  return std::nullopt;
}

const IP_ADAPTER_ADDRESSES* FirstAdapter(const std::vector<BYTE>& list) {
  return list.empty() ? nullptr : reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(list.data());
}

// The address as text ("192.0.2.1", "fe80::1"); nullopt for another family.
std::optional<InterfaceAddress> AddressOf(const SOCKET_ADDRESS& socket_address) {
  const sockaddr* address = socket_address.lpSockaddr;
  if (address == nullptr) return std::nullopt;
  char text[INET6_ADDRSTRLEN] = {};
  InterfaceAddress result;
  if (address->sa_family == AF_INET && socket_address.iSockaddrLength >= static_cast<INT>(sizeof(sockaddr_in))) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) return std::nullopt;
  } else if (address->sa_family == AF_INET6 &&
             socket_address.iSockaddrLength >= static_cast<INT>(sizeof(sockaddr_in6))) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text) == nullptr) return std::nullopt;
    result.family = AddressFamily::kIpv6;
  } else {
    return std::nullopt;
  }
  result.address = text;
  return result;
}

bool IsLoopback(const IP_ADAPTER_ADDRESSES& adapter) { return adapter.IfType == IF_TYPE_SOFTWARE_LOOPBACK; }

std::optional<MacAddress> MacOf(const IP_ADAPTER_ADDRESSES& adapter) {
  if (IsLoopback(adapter) || adapter.PhysicalAddressLength != 6) return std::nullopt;
  MacAddress mac{};
  std::copy_n(adapter.PhysicalAddress, mac.size(), mac.begin());
  if (std::all_of(mac.begin(), mac.end(), [](uint8_t b) { return b == 0; })) return std::nullopt;
  return mac;
}

// Whether the adapter is switched on; the adapter list gives only the
// operational state, the interface table the administrative one.
bool AdminUp(const IP_ADAPTER_ADDRESSES& adapter) {
  MIB_IF_ROW2 row{};
  row.InterfaceLuid = adapter.Luid;
  if (GetIfEntry2(&row) != NO_ERROR) return adapter.OperStatus == IfOperStatusUp;
  return row.AdminStatus == NET_IF_ADMIN_STATUS_UP;
}

NetworkInterface RecordOf(const IP_ADAPTER_ADDRESSES& adapter) {
  NetworkInterface record;
  record.name = adapter.FriendlyName != nullptr ? WideToUtf8(adapter.FriendlyName) : std::string();
  record.description = adapter.Description != nullptr ? WideToUtf8(adapter.Description) : std::string();
  record.index = adapter.IfIndex != 0 ? adapter.IfIndex : adapter.Ipv6IfIndex;
  record.mac = MacOf(adapter);
  record.up = adapter.OperStatus == IfOperStatusUp;
  record.admin_up = AdminUp(adapter);
  record.loopback = IsLoopback(adapter);
  record.mtu = adapter.Mtu;
  for (const IP_ADAPTER_UNICAST_ADDRESS* u = adapter.FirstUnicastAddress; u != nullptr; u = u->Next) {
    if (auto address = AddressOf(u->Address)) {
      address->prefix_length = u->OnLinkPrefixLength;
      record.addresses.push_back(std::move(*address));
    }
  }
  std::stable_partition(record.addresses.begin(), record.addresses.end(),
                        [](const InterfaceAddress& a) { return a.family == AddressFamily::kIpv4; });
  return record;
}

}  // namespace

std::optional<std::vector<NetworkInterface>> WindowsNetworkSource::Interfaces() const {
  const auto list = AdapterList(GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER);
  if (!list) return std::nullopt;
  std::vector<NetworkInterface> records;
  for (const IP_ADAPTER_ADDRESSES* a = FirstAdapter(*list); a != nullptr; a = a->Next) records.push_back(RecordOf(*a));
  std::stable_sort(records.begin(), records.end(),
                   [](const NetworkInterface& x, const NetworkInterface& y) { return x.index < y.index; });
  return records;
}

// The servers of the adapters that are up, in adapter order, each once; an
// IPv6 server with a scope carries it as "%index", as the system writes it.
std::vector<std::string> WindowsNetworkSource::DnsServerAddresses() const {
  const auto list = AdapterList(GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_UNICAST);
  std::vector<std::string> servers;
  if (!list) return servers;
  for (const IP_ADAPTER_ADDRESSES* a = FirstAdapter(*list); a != nullptr; a = a->Next) {
    if (a->OperStatus != IfOperStatusUp) continue;
    for (const IP_ADAPTER_DNS_SERVER_ADDRESS* d = a->FirstDnsServerAddress; d != nullptr; d = d->Next) {
      const auto address = AddressOf(d->Address);
      if (!address) continue;
      std::string text = address->address;
      if (address->family == AddressFamily::kIpv6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(d->Address.lpSockaddr);
        if (in6->sin6_scope_id != 0) text += "%" + std::to_string(in6->sin6_scope_id);
      }
      if (std::find(servers.begin(), servers.end(), text) == servers.end()) servers.push_back(std::move(text));
    }
  }
  return servers;
}

}  // namespace korvane
