/*
 * Plays the identity of a made-up machine: each query returns the public field behind it, with
 * nothing computed or cached, so a test can change a value at any time. The defaults describe a
 * 64-bit Linux PC with an ordinary user, a network and an uptime of zero. The fields are
 * independent, so a test that changes one has to adjust the related ones itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/identity.h"

namespace korvane::testing {

struct FakeIdentitySource : IdentitySource {
  std::string computer_name = "TESTPC";
  bool is_64bit_os = true;
  std::string current_user = "tester";
  bool is_administrator = false;
  // Equal to computer_name by default, but not tied to it: renaming the machine leaves this as it
  // was.
  std::string domain_name = "TESTPC";
  std::string local_workgroup;
  std::string registered_company;
  std::string registered_owner;
  bool is_network_present = true;
  // From a documentation range (RFC 5737), and the same address that FakePlatform gives to eth0.
  std::string ip_address = "192.0.2.10";
  std::string comment;
  uint64_t up_time_ms = 0;
  // Unset means that the install time is unknown.
  std::optional<uint64_t> os_install_time;
  OsVersion version = LinuxVersion();
  std::string product_name;
  std::string product_id;
  OsTraits traits;
  BootMode boot_mode = BootMode::kNormal;
  bool is_remote_session = false;
  FirmwareSummary firmware;
  OsIdentity os_names;

  // Static, so that it can initialise `version` before the object is complete. Fields not set here
  // keep the defaults of OsVersion.
  static OsVersion LinuxVersion() {
    OsVersion v;
    v.kernel_name = "Linux";
    v.major = 6;
    v.minor = 1;
    return v;
  }

  std::string ComputerName() const override { return computer_name; }
  bool Is64BitOS() const override { return is_64bit_os; }
  std::string CurrentUser() const override { return current_user; }
  bool IsAdministrator() const override { return is_administrator; }
  std::string DomainName() const override { return domain_name; }
  std::string LocalWorkgroup() const override { return local_workgroup; }
  std::string RegisteredCompany() const override { return registered_company; }
  std::string RegisteredOwner() const override { return registered_owner; }
  bool IsNetworkPresent() const override { return is_network_present; }
  std::string IpAddress() const override { return ip_address; }
  std::string Comment() const override { return comment; }
  uint64_t UpTimeMilliseconds() const override { return up_time_ms; }
  std::optional<uint64_t> OsInstallTime() const override { return os_install_time; }
  OsVersion Version() const override { return version; }
  std::string ProductName() const override { return product_name; }
  std::string ProductId() const override { return product_id; }
  OsTraits Traits() const override { return traits; }
  BootMode CurrentBootMode() const override { return boot_mode; }
  bool IsRemoteSession() const override { return is_remote_session; }
  FirmwareSummary Firmware() const override { return firmware; }
  OsIdentity OsNames() const override { return os_names; }
};

}  // namespace korvane::testing
