/*
 * Collects into one IdentityValues the values that could give away the machine or its user. Some
 * are asked of the platform directly, the rest are taken from the fields of the recorded report
 * that are marked as identifying. The sections must therefore be recorded before
 * GatherMachineIdentity runs, or their values are missed.
 */
#include "report/machine_identity.h"

#include <algorithm>

#include "platform/ipv4_text.h"

namespace korvane {
namespace {

// Sections whose identifying fields are free text (environment values,
// window titles), not values of the machine: they are replaced where they
// stand, but not looked for elsewhere, where a value such as "1" or
// "/bin/bash" would shred the report.
constexpr std::string_view kFreeTextSections[] = {"environment", "running_process"};

// Environment variables that name the user the program runs for (also the
// one behind sudo) and the host.
constexpr std::string_view kIdentityVariables[] = {"USER", "LOGNAME", "USERNAME", "SUDO_USER", "HOSTNAME"};

// The buffer fits exactly: six pairs of digits and five colons make 17 characters, plus the
// terminator.
void AddMac(IdentityValues& identity, const MacAddress& mac) {
  char text[18];
  std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  identity.Add(text);
}

void AddPlatformValues(const Platform& platform, IdentityValues& identity) {
  const IdentitySource& id = *platform.identity;
  // Kept because its first label is added as well: "pc7.example.org" also gives "pc7". Without a
  // dot, find returns npos and substr yields the whole name.
  const std::string fqdn = id.FullyQualifiedName();
  for (const std::string& value :
       {id.ComputerName(), fqdn, fqdn.substr(0, fqdn.find('.')), id.CurrentUser(), id.DomainName(), id.LocalWorkgroup(),
        id.RegisteredOwner(), id.RegisteredCompany(), id.IpAddress(), id.Comment()}) {
    identity.Add(value);
  }
  identity.SetHome(platform.folders->FolderPath(SystemFolder::kProfile));
  for (const std::string& entry : platform.software->EnvironmentEntries()) {
    // The first equals sign divides name and value, so a value may contain others. An entry that
    // starts with one has an empty name and matches no variable.
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view name = std::string_view(entry).substr(0, equals);
    if (std::find(std::begin(kIdentityVariables), std::end(kIdentityVariables), name) != std::end(kIdentityVariables)) {
      identity.Add(std::string_view(entry).substr(equals + 1));
    }
  }
  const NetworkSource& network = *platform.network;
  // A failed query counts as an empty list, so the remaining sources are still gathered.
  for (const Ipv4InterfaceAddress& address : network.Ipv4Interfaces().value_or(std::vector<Ipv4InterfaceAddress>{})) {
    if (address.loopback) continue;
    identity.Add(DottedIpv4(address.address));
    if (const auto mac = network.HardwareAddressOf(address.address)) AddMac(identity, *mac);
  }
  if (const auto mac = network.MachineHardwareAddress()) AddMac(identity, *mac);
  // Every interface, up or down, with the addresses of both families.
  for (const NetworkInterface& interface : network.Interfaces().value_or(std::vector<NetworkInterface>{})) {
    // Loopback addresses are the same on every machine and identify none.
    if (interface.loopback) continue;
    if (interface.mac) AddMac(identity, *interface.mac);
    for (const InterfaceAddress& address : interface.addresses) identity.Add(address.address);
  }
  for (const DriveEntry& drive : platform.drives->Drives()) {
    // A drive whose volume cannot be read is passed over.
    if (const auto volume = platform.drives->Volume(drive.entry)) {
      identity.Add(volume->label);
      identity.AddNumber(volume->serial);
    }
  }
}

void AddReportValues(const RecordedReport& report, IdentityValues& identity) {
  report.ForEachField([&](std::string_view section, const Field& field) {
    // Unmarked fields are skipped, and so are marked ones in the free-text sections.
    if (!(field.marks & kIdentifying) ||
        std::find(std::begin(kFreeTextSections), std::end(kFreeTextSections), section) != std::end(kFreeTextSections)) {
      return;
    }
    // Handles four types; a field value of another type adds nothing.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string_view>) {
            identity.Add(v);
          } else if constexpr (std::is_same_v<T, Bytes>) {
            identity.Add(v.data);
          } else if constexpr (std::is_same_v<T, uint64_t>) {
            identity.AddNumber(v);
          } else if constexpr (std::is_same_v<T, int64_t>) {
            // Zero and negative numbers are left out; converted to unsigned, -1 would become
            // 18446744073709551615.
            if (v > 0) identity.AddNumber(static_cast<uint64_t>(v));
          }
        },
        field.value.get());
  });
}

}  // namespace

IdentityValues GatherMachineIdentity(const Platform& platform, const RecordedReport& report) {
  IdentityValues identity;
  AddPlatformValues(platform, identity);
  AddReportValues(report, identity);
  return identity;
}

}  // namespace korvane
