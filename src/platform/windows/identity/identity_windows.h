#pragma once
// Identity, operating-system and firmware summary values from the Windows
// version query (taken once, when the source is made), system metrics, the
// account token and the registry.

#include "platform/identity.h"

namespace korvane {

class WindowsIdentitySource : public IdentitySource {
 public:
  WindowsIdentitySource();
  std::string ComputerName() const override;
  bool Is64BitOS() const override;
  bool IsWow64() const override;
  std::string CurrentUser() const override;
  bool IsAdministrator() const override;
  std::string DomainName() const override;
  std::string LocalWorkgroup() const override;
  std::string RegisteredCompany() const override;
  std::string RegisteredOwner() const override;
  bool IsNetworkPresent() const override;
  std::string IpAddress() const override;
  std::string Comment() const override;
  uint64_t UpTimeMilliseconds() const override;
  std::optional<uint64_t> OsInstallTime() const override;
  OsVersion Version() const override;
  std::string ProductName() const override;
  std::string ProductId() const override;
  OsTraits Traits() const override;
  BootMode CurrentBootMode() const override;
  bool IsRemoteSession() const override;
  FirmwareSummary Firmware() const override;
  OsIdentity OsNames() const override;

 private:
  OsVersion version_;
};

// Whether the operating system is 64-bit. A 64-bit build runs only on 64-bit
// Windows; a 32-bit build asks IsWow64Process, false when the system lacks
// it; throws when the query fails.
bool WindowsIs64BitOS();

// The product name as the report shows it: the registry's "Windows 10 …" is
// "Windows 11 …" on a build of Windows 11.
std::string ProductNameForBuild(const std::string& name, const OsVersion& version);

// The machine type (IMAGE_FILE_MACHINE_…) of the system itself, from
// IsWow64Process2; nullopt where the system lacks it.
std::optional<unsigned short> NativeMachineOfProcess();

}  // namespace korvane
