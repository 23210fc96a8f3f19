#pragma once
// Computer identity, operating-system and firmware summary values.

#include <cstdint>
#include <optional>
#include <string>

namespace korvane {

// The operating system's version, as taken once when the program starts.
struct OsVersion {
  // The Win32 platform identifier (0 Win32s, 1 the 9x family, 2 the NT
  // family); absent on a system that is not Windows.
  std::optional<uint32_t> win32_platform_id;
  // The kernel's own name ("Linux"); names the platform when there is no
  // Win32 platform identifier.
  std::string kernel_name;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string service_pack;  // empty when there is none
  uint32_t service_pack_major = 0;
  uint32_t service_pack_minor = 0;
  bool have_extended_info = false;
  uint32_t suite_mask = 0;
  bool have_product_info = false;
  uint32_t product_info = 0;
  bool is_server = false;
};

// Traits of a Windows installation that other systems do not have; all false
// there.
struct OsTraits {
  bool plus_available = false;
  bool uac_active = false;
  bool pen_extensions = false;
  bool media_center = false;
  bool tablet_pc = false;
};

enum class BootMode { kUnknown, kNormal, kSafeMode, kSafeModeNetwork };

// The firmware description the system keeps. Texts are the firmware's own
// bytes; empty when missing.
struct FirmwareSummary {
  std::string bios_vendor;
  std::string system_manufacturer;
  std::string system_product_name;
  std::string bios_name;
  std::string bios_date;  // as stored, e.g. "06/15/2009"; empty when missing
};

// The operating system as it names itself, for the structured document;
// each text empty (and the number 0) where the system does not say.
struct OsIdentity {
  std::string id;                // "debian", "ubuntu", "windows"
  std::string version_id;        // "12", "22.04"; Windows: "10.0.22631"
  std::string pretty_name;       // "Debian GNU/Linux 12 (bookworm)", "Windows 11 Pro"
  std::string kernel_release;    // "6.1.0-18-amd64"; Windows: "10.0.22631.3007"
  std::string kernel_version;    // the kernel's build text ("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 ...")
  std::string machine;           // the native machine: "x86_64", "aarch64"; Windows: "AMD64", "ARM64", "x86"
  std::string edition;           // Windows: the edition id ("Professional"); empty elsewhere
  std::string display_version;   // Windows: "23H2"; empty elsewhere
  uint32_t update_revision = 0;  // Windows: the update build revision (UBR); 0 elsewhere
};

class IdentitySource {
 public:
  virtual ~IdentitySource() = default;
  // The computer's name, as the report and the default report file use it;
  // "(Unknown)" when it cannot be read.
  virtual std::string ComputerName() const = 0;
  // The machine's fully qualified name ("host.corp.example") where the
  // system knows one; else the computer name.
  virtual std::string FullyQualifiedName() const { return ComputerName(); }
  // Whether the operating system is 64-bit, whatever this program's own build.
  virtual bool Is64BitOS() const = 0;
  // Whether this process runs under the 32-bit emulation of a 64-bit system.
  // Linux has no such layer and reports the system's word size, as for
  // Is64BitOS; Windows asks IsWow64Process.
  virtual bool IsWow64() const { return Is64BitOS(); }

  // The user the program runs as, without domain; "(Unknown)" when it cannot
  // be looked up.
  virtual std::string CurrentUser() const = 0;
  virtual bool IsAdministrator() const = 0;
  // The domain of the account the program runs under; empty when unknown.
  virtual std::string DomainName() const = 0;
  virtual std::string LocalWorkgroup() const = 0;
  virtual std::string RegisteredCompany() const = 0;
  virtual std::string RegisteredOwner() const = 0;
  // A network interface other than loopback is up: the same answer as the
  // network section's "Networked".
  virtual bool IsNetworkPresent() const = 0;
  // The first IPv4 address the host name resolves to; where the name stands
  // only for loopback, the address of the machine's own interface; empty when
  // none.
  virtual std::string IpAddress() const = 0;
  virtual std::string Comment() const = 0;
  virtual uint64_t UpTimeMilliseconds() const = 0;
  // Seconds since 1970-01-01 00:00 UTC; absent when the system does not
  // record when it was installed.
  virtual std::optional<uint64_t> OsInstallTime() const = 0;

  virtual OsVersion Version() const = 0;
  virtual std::string ProductName() const = 0;
  virtual std::string ProductId() const = 0;
  virtual OsTraits Traits() const = 0;
  virtual BootMode CurrentBootMode() const = 0;
  virtual bool IsRemoteSession() const = 0;

  virtual FirmwareSummary Firmware() const = 0;
  // The system's own names for itself and its kernel.
  virtual OsIdentity OsNames() const { return {}; }
};

}  // namespace korvane
