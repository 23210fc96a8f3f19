/*
 * Every query goes to Windows anew and nothing is kept in the source object between calls. The
 * interface list is read through a socket, so Winsock has to be started before the socket is made
 * and stopped after it is closed. The DNS servers come from GetNetworkParams, with the registry as
 * the fallback when that call gives no usable answer. The machine's own hardware address is cut
 * out of freshly made UUIDs.
 */
#include "platform/windows/network/network_windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <rpc.h>
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstring>

#include "platform/ipv4_text.h"
#include "platform/windows/support/registry_windows.h"

namespace korvane {
namespace {

// Winsock started for the lifetime of one query.
class WinsockSession {
 public:
  // The result is kept because WSACleanup may only balance a start that succeeded. A failed start
  // is not reported here: the socket call that follows it fails instead.
  WinsockSession() { started_ = WSAStartup(MAKEWORD(2, 0), &data_) == 0; }
  ~WinsockSession() {
    if (started_) WSACleanup();
  }
  WinsockSession(const WinsockSession&) = delete;
  WinsockSession& operator=(const WinsockSession&) = delete;

 private:
  WSADATA data_{};
  bool started_ = false;
};

// The value stays in network byte order, as the socket structure holds it.
Ipv4 AddressOf(const sockaddr_gen& address) { return address.AddressIn.sin_addr.s_addr; }

// The node field of a time-based UUID: the machine's hardware address.
std::optional<MacAddress> UuidNode() {
  UUID uuid{};
  const RPC_STATUS status = UuidCreateSequential(&uuid);
  // RPC_S_UUID_LOCAL_ONLY: the node is random, not a hardware address.
  if (status != RPC_S_OK) return std::nullopt;
  MacAddress node{};
  // Data4 holds two bytes of clock sequence and then the six bytes of the node, hence the offset
  // of 2.
  std::memcpy(node.data(), uuid.Data4 + 2, node.size());
  return node;
}

// Where the IP Helper cannot answer: the TCP/IP service's own values, the
// first that is set; addresses separated by blanks or commas.
std::vector<Ipv4> RegistryDnsServers() {
  constexpr char kParameters[] = "System\\CurrentControlSet\\Services\\Tcpip\\Parameters";
  const struct {
    std::string key;
    const char* value;
  } places[] = {
      {std::string(kParameters) + "\\Temporary", "NameServer"},
      {kParameters, "NameServer"},
      {kParameters, "DhcpNameServer"},
  };
  std::vector<Ipv4> servers;
  for (const auto& place : places) {
    const RegistryKey key(HKEY_LOCAL_MACHINE, place.key);
    const std::string list = key.Text(place.value).value_or("");
    size_t start = list.find_first_not_of(" ,");
    while (start != std::string::npos) {
      const size_t end = list.find_first_of(" ,", start);
      const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (const std::optional<Ipv4> address = ParseDottedIpv4(item)) servers.push_back(*address);
      start = end == std::string::npos ? end : list.find_first_not_of(" ,", end);
    }
    // A place whose text holds no address that parses counts as not set, and the next one is
    // tried.
    if (!servers.empty()) break;
  }
  return servers;
}

}  // namespace

std::optional<std::vector<Ipv4InterfaceAddress>> WindowsNetworkSource::Ipv4Interfaces() const {
  const WinsockSession winsock;
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return std::nullopt;
  std::vector<Ipv4InterfaceAddress> list;
  // Room for 13 records first; the buffer doubles until the whole list fits,
  // so that no interface is lost on a machine with many addresses.
  std::vector<INTERFACE_INFO> records(13);
  DWORD returned = 0;
  bool ok = false;
  // Doubling from 13 gives 26, 52 and so on up to 3328 records; the next size, 6656, is over the
  // limit and ends the loop with ok still false.
  while (records.size() <= 4096) {
    const DWORD size = static_cast<DWORD>(records.size() * sizeof(INTERFACE_INFO));
    if (WSAIoctl(s, SIO_GET_INTERFACE_LIST, nullptr, 0, records.data(), size, &returned, nullptr, nullptr) == 0) {
      ok = true;
      break;
    }
    if (WSAGetLastError() != WSAEFAULT && WSAGetLastError() != WSAENOBUFS) break;
    records.resize(records.size() * 2);
  }
  if (ok) {
    const size_t count = std::min<size_t>(returned / sizeof(INTERFACE_INFO), records.size());
    for (size_t i = 0; i < count; ++i) {
      const INTERFACE_INFO& record = records[i];
      Ipv4InterfaceAddress entry;
      entry.address = AddressOf(record.iiAddress);
      entry.netmask = AddressOf(record.iiNetmask);
      entry.broadcast = AddressOf(record.iiBroadcastAddress);
      entry.up = (record.iiFlags & IFF_UP) != 0;
      entry.broadcast_support = (record.iiFlags & IFF_BROADCAST) != 0;
      entry.loopback = (record.iiFlags & IFF_LOOPBACK) != 0;
      list.push_back(entry);
    }
  }
  // The socket is closed while winsock is still alive, since its destructor runs on return. A
  // failed query leaves the list empty; nullopt is returned only when there is no socket.
  closesocket(s);
  return list;
}

std::optional<MacAddress> WindowsNetworkSource::HardwareAddressOf(Ipv4 address) const {
  ULONG buffer[2] = {};
  // On entry the room offered in bytes, on return the length of the address found.
  ULONG length = 6;
  if (SendARP(address, 0, buffer, &length) != NO_ERROR || length < 6) return std::nullopt;
  MacAddress mac{};
  std::memcpy(mac.data(), buffer, mac.size());
  return mac;
}

bool WindowsNetworkSource::Networked() const { return GetSystemMetrics(SM_NETWORK) != 0; }

bool WindowsNetworkSource::Online() const {
  DWORD flags = 0;
  return InternetGetConnectedState(&flags, 0) && flags != INTERNET_CONNECTION_OFFLINE;
}

std::vector<Ipv4> WindowsNetworkSource::DnsServers() const {
  std::vector<Ipv4> servers;
  ULONG size = 0;
  std::vector<BYTE> buffer;
  // The first call only asks for the size. Any other outcome leaves the buffer empty, which the
  // next test turns into the registry fallback.
  if (GetNetworkParams(nullptr, &size) == ERROR_BUFFER_OVERFLOW && size > 0) buffer.resize(size);
  auto* params = reinterpret_cast<FIXED_INFO*>(buffer.data());
  if (buffer.empty() || GetNetworkParams(params, &size) != ERROR_SUCCESS) return RegistryDnsServers();
  for (const IP_ADDR_STRING* entry = &params->DnsServerList; entry != nullptr; entry = entry->Next) {
    const char* text = entry->IpAddress.String;
    // The length is bounded by the field, so text without a terminator is not read past its end.
    const std::optional<Ipv4> address =
        ParseDottedIpv4(std::string_view(text, strnlen(text, sizeof entry->IpAddress.String)));
    if (address) servers.push_back(*address);
  }
  return servers;
}

std::optional<MacAddress> WindowsNetworkSource::MachineHardwareAddress() const {
  // Two UUIDs made one after the other must agree on the node.
  const std::optional<MacAddress> first = UuidNode();
  const std::optional<MacAddress> second = UuidNode();
  if (!first || !second || *first != *second) return std::nullopt;
  return first;
}

}  // namespace korvane
