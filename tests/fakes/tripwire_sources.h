/*
 * Takes the place of platform sources that the work under test must leave alone. Each struct joins
 * one source interface to TripwireBase, whose name goes into the failure message. A guarded call
 * reports through ADD_FAILURE, which marks the test as failed without ending it, and then returns
 * a value-initialised result such as false, zero, an empty string or an empty optional. One run
 * can therefore report several forbidden reads. Regional() is the exception: it answers with
 * defaults and reports nothing.
 */
#pragma once
// Sources that fail the running test when any of their values is asked for:
// put in the place of the sources a piece of work must not read.

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

namespace korvane::testing {

// Each call fails the test, naming the source and the value, and gives an
// empty value so the work can go on.
#define KORVANE_TRIPWIRE(type, call)           \
  type call const override {                   \
    ADD_FAILURE() << name_ << " read: " #call; \
    return {};                                 \
  }

// Holds the one thing the macro's bodies need besides the call itself, so a struct using the macro
// must derive from this class as well as from its source interface.
class TripwireBase {
 public:
  explicit TripwireBase(std::string name) : name_(std::move(name)) {}

 protected:
  // Protected rather than private because the generated bodies belong to the derived structs and
  // read it there.
  std::string name_;
};

// The override in the macro ties each entry to a virtual function of the interface: renaming or
// retyping one there stops the build here instead of leaving a guard that is never called.
struct TripwireIdentity : IdentitySource, TripwireBase {
  TripwireIdentity() : TripwireBase("identity") {}
  // The message shows the call as it is spelled in this list, so this one reads "identity read:
  // ComputerName()".
  KORVANE_TRIPWIRE(std::string, ComputerName())
  KORVANE_TRIPWIRE(bool, Is64BitOS())
  KORVANE_TRIPWIRE(std::string, CurrentUser())
  KORVANE_TRIPWIRE(bool, IsAdministrator())
  KORVANE_TRIPWIRE(std::string, DomainName())
  KORVANE_TRIPWIRE(std::string, LocalWorkgroup())
  KORVANE_TRIPWIRE(std::string, RegisteredCompany())
  KORVANE_TRIPWIRE(std::string, RegisteredOwner())
  KORVANE_TRIPWIRE(bool, IsNetworkPresent())
  KORVANE_TRIPWIRE(std::string, IpAddress())
  KORVANE_TRIPWIRE(std::string, Comment())
  KORVANE_TRIPWIRE(uint64_t, UpTimeMilliseconds())
  KORVANE_TRIPWIRE(std::optional<uint64_t>, OsInstallTime())
  KORVANE_TRIPWIRE(OsVersion, Version())
  KORVANE_TRIPWIRE(std::string, ProductName())
  KORVANE_TRIPWIRE(std::string, ProductId())
  KORVANE_TRIPWIRE(OsTraits, Traits())
  KORVANE_TRIPWIRE(BootMode, CurrentBootMode())
  KORVANE_TRIPWIRE(bool, IsRemoteSession())
  KORVANE_TRIPWIRE(FirmwareSummary, Firmware())
  KORVANE_TRIPWIRE(OsIdentity, OsNames())
};

struct TripwireCpu : CpuSource, TripwireBase {
  TripwireCpu() : TripwireBase("cpu") {}
  KORVANE_TRIPWIRE(CpuDescription, Describe())
  KORVANE_TRIPWIRE(CpuFeatures, Features())
};

// The power source has a Status() too; only the name in front tells "memory read: Status()" from
// "power read: Status()".
struct TripwireMemory : MemorySource, TripwireBase {
  TripwireMemory() : TripwireBase("memory") {}
  KORVANE_TRIPWIRE(MemoryStatus, Status())
};

struct TripwireNetwork : NetworkSource, TripwireBase {
  TripwireNetwork() : TripwireBase("network") {}
  // The result here is an optional without a value, not one holding an empty list. The
  // preprocessor splits macro arguments at commas outside parentheses, so a type such as a map
  // with two template arguments could not be passed this way without an alias.
  KORVANE_TRIPWIRE(std::optional<std::vector<Ipv4InterfaceAddress>>, Ipv4Interfaces())
  KORVANE_TRIPWIRE(std::optional<MacAddress>, HardwareAddressOf(Ipv4))
  KORVANE_TRIPWIRE(bool, Networked())
  KORVANE_TRIPWIRE(bool, Online())
  KORVANE_TRIPWIRE(std::vector<Ipv4>, DnsServers())
  KORVANE_TRIPWIRE(std::optional<MacAddress>, MachineHardwareAddress())
  KORVANE_TRIPWIRE(std::optional<std::vector<NetworkInterface>>, Interfaces())
  KORVANE_TRIPWIRE(std::vector<std::string>, DnsServerAddresses())
};

struct TripwireDrives : DriveSource, TripwireBase {
  TripwireDrives() : TripwireBase("drives") {}
  // Parameters stay unnamed because no body uses them. The message for Space therefore shows the
  // parameter's type and not the drive that was asked for.
  KORVANE_TRIPWIRE(std::vector<DriveEntry>, Drives())
  KORVANE_TRIPWIRE(std::optional<DiskSpace>, Space(const std::string&))
  KORVANE_TRIPWIRE(std::optional<VolumeInformation>, Volume(const std::string&))
};

struct TripwireDesktop : DesktopSource, TripwireBase {
  TripwireDesktop() : TripwireBase("desktop") {}
  KORVANE_TRIPWIRE(KeyboardState, Keyboard())
  KORVANE_TRIPWIRE(ScreenInfo, Screen())
  KORVANE_TRIPWIRE(MouseInfo, Mouse())
  KORVANE_TRIPWIRE(DesktopMiscInfo, Misc())
  void PrepareMisc() const override { ADD_FAILURE() << name_ << " read: PrepareMisc()"; }
  // The void calls are written out by hand, since the macro's "return {};" does not compile in a
  // function that returns nothing.
  void PrepareDisplay() const override { ADD_FAILURE() << name_ << " read: PrepareDisplay()"; }
};

struct TripwireLocale : LocaleSource, TripwireBase {
  TripwireLocale() : TripwireBase("locale") {}
  KORVANE_TRIPWIRE(LocaleInfo, Locale())
  // Read when the platform is made; every report formats its dates with them.
  RegionalSettings Regional() const override { return {}; }
};

struct TripwireFolders : FolderSource, TripwireBase {
  TripwireFolders() : TripwireBase("folders") {}
  KORVANE_TRIPWIRE(std::string, FolderPath(SystemFolder))
};

struct TripwirePrinters : PrinterSource, TripwireBase {
  TripwirePrinters() : TripwireBase("printers") {}
  KORVANE_TRIPWIRE(std::vector<std::string>, PrinterNames())
};

struct TripwirePower : PowerSource, TripwireBase {
  TripwirePower() : TripwireBase("power") {}
  KORVANE_TRIPWIRE(PowerStatus, Status())
};

struct TripwireSoftware : SoftwareSource, TripwireBase {
  TripwireSoftware() : TripwireBase("software") {}
  KORVANE_TRIPWIRE(std::vector<InstalledApp>, MachineApps())
  KORVANE_TRIPWIRE(std::vector<InstalledApp>, UserApps())
  KORVANE_TRIPWIRE(std::vector<InstalledApp>, Wow64Apps())
  KORVANE_TRIPWIRE(std::vector<std::string>, EnvironmentEntries())
  KORVANE_TRIPWIRE(std::vector<AutoRunEntry>, MachineRuns())
  KORVANE_TRIPWIRE(std::vector<AutoRunEntry>, UserRuns())
  KORVANE_TRIPWIRE(std::vector<FolderEntry>, UserStartupFolder())
  KORVANE_TRIPWIRE(std::vector<FolderEntry>, MachineStartupFolder())
  KORVANE_TRIPWIRE(std::vector<std::string>, LegacyStartupFileLines(LegacyStartupFile))
};

struct TripwireWindows : WindowListSource, TripwireBase {
  TripwireWindows() : TripwireBase("windows") {}
  KORVANE_TRIPWIRE(WindowList, TopLevelWindows())
  void PrepareDisplay() const override { ADD_FAILURE() << name_ << " read: PrepareDisplay()"; }
};

struct TripwireFonts : FontSource, TripwireBase {
  TripwireFonts() : TripwireBase("fonts") {}
  KORVANE_TRIPWIRE(std::vector<std::string>, FontFamilies())
};

struct TripwireSmbios : SmbiosTableSource, TripwireBase {
  TripwireSmbios() : TripwireBase("smbios") {}
  KORVANE_TRIPWIRE(SmbiosTable, ReadTable())
};

// A test that needs an answer instead of a failure can use FakeVirtualizationSource, which
// implements the same interface.
struct TripwireVirtualization : VirtualizationSource, TripwireBase {
  TripwireVirtualization() : TripwireBase("virtualization") {}
  KORVANE_TRIPWIRE(VirtualizationEvidence, Evidence())
};

#undef KORVANE_TRIPWIRE

}  // namespace korvane::testing
