#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/identity.h"
#include "platform/network.h"
#include "platform/linux/identity/kernel_release_linux.h"

namespace korvane {

// The IPv4 addresses a host name resolves to, in the resolver's order.
using HostResolver = std::function<std::vector<Ipv4>(const std::string& host)>;
std::vector<Ipv4> ResolveHostIpv4(const std::string& host);

class LinuxIdentitySource : public IdentitySource {
 public:
  // Takes the kernel's version values once, as the report shows them.
  explicit LinuxIdentitySource(HostResolver resolver = ResolveHostIpv4);

  std::string ComputerName() const override;
  bool Is64BitOS() const override;
  std::string CurrentUser() const override;
  bool IsAdministrator() const override;
  std::string DomainName() const override;
  std::string LocalWorkgroup() const override;
  std::string RegisteredCompany() const override { return {}; }
  std::string RegisteredOwner() const override { return {}; }
  bool IsNetworkPresent() const override;
  std::string IpAddress() const override;
  std::string Comment() const override;
  uint64_t UpTimeMilliseconds() const override;
  std::optional<uint64_t> OsInstallTime() const override;
  OsVersion Version() const override { return version_; }
  std::string ProductName() const override;
  std::string ProductId() const override;
  OsTraits Traits() const override { return {}; }
  BootMode CurrentBootMode() const override;
  bool IsRemoteSession() const override;
  FirmwareSummary Firmware() const override;
  OsIdentity OsNames() const override;

 private:
  HostResolver resolver_;
  OsVersion version_;
};

// The install moment from the birth time of "/"; absent when the file system
// does not record it or the stamp is zeroed (1970, as in built images).
std::optional<uint64_t> InstallTimeFromBirthTime(bool has_birth_time, int64_t birth_seconds);

// "<ID> <VERSION_ID>" of an os-release text, without a blank when one is
// missing.
std::string ProductIdFromOsRelease(std::string_view os_release);

}  // namespace korvane
