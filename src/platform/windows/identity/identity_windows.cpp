/*
 * Answers questions about the computer, its Windows version, the user and the firmware from Win32
 * calls and the registry. The constructor queries the version once, and Version, ProductName,
 * Traits and OsNames work from that copy; registry values are read anew at each call. Functions
 * that older systems lack are looked up in kernel32.dll at run time, with a fallback when they are
 * absent. Callers see failures as an empty text, (Unknown), false or no value, but a failing WOW64
 * query throws.
 */
#include "platform/windows/identity/identity_windows.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <lm.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/windows/support/registry_windows.h"
#include "text/code_set.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

constexpr char kVersionKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion";
constexpr char kBiosKey[] = "HARDWARE\\DESCRIPTION\\System\\BIOS";

// The installation's own values: read from the 64-bit view, which a 32-bit
// build under WOW64 would not see by default.
constexpr REGSAM kNativeView = KEY_WOW64_64KEY;

// The version query. Both programs declare in their manifests every Windows
// they know, so Windows 8.1, 10 and 11 answer with their own version and
// build rather than 6.2 build 9200.
OsVersion QueryVersion() {
  OsVersion version;
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // dwOSVersionInfoSize tells the call which structure it was given. If the extended one is
  // refused, the plain one, whose fields come first in both, is tried.
  version.have_extended_info = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)) != 0;
  if (!version.have_extended_info) {
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return version;
  }
#pragma GCC diagnostic pop
  version.win32_platform_id = info.dwPlatformId;
  version.kernel_name = "Windows";
  version.major = info.dwMajorVersion;
  version.minor = info.dwMinorVersion;
  version.build = info.dwBuildNumber;
  version.service_pack = WideBufferToUtf8(info.szCSDVersion, std::size(info.szCSDVersion));
  if (version.have_extended_info) {
    version.service_pack_major = info.wServicePackMajor;
    version.service_pack_minor = info.wServicePackMinor;
    version.suite_mask = info.wSuiteMask;
    version.is_server = info.wProductType != VER_NT_WORKSTATION;
  } else {
    const RegistryKey key(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", kNativeView);
    version.is_server = key.Text("ProductType").value_or("WINNT") != "WINNT";
  }
  // GetProductInfo exists from Vista on; look it up rather than link it.
  using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);
  const auto get_product_info = reinterpret_cast<GetProductInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetProductInfo")));
  version.have_product_info = get_product_info != nullptr;
  DWORD product = 0;
  // On failure product_info is not assigned, while have_product_info still tells that the function
  // exists.
  if (get_product_info != nullptr && get_product_info(info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor,
                                                      info.wServicePackMinor, &product)) {
    version.product_info = product;
  }
  return version;
}

// (Unknown) stands for a key that cannot be opened; a key without the value gives an empty text.
std::string VersionKeyText(const char* name) {
  const RegistryKey key(HKEY_LOCAL_MACHINE, kVersionKey, kNativeView);
  if (!key.IsOpen()) return "(Unknown)";
  return key.Text(name).value_or("");
}

// Unlike VersionKeyText it does not check the key first, so it relies on Text giving no value when
// the key is not open.
std::string VersionKeyTextOrEmpty(const char* name) {
  const RegistryKey key(HKEY_LOCAL_MACHINE, kVersionKey, kNativeView);
  return key.Text(name).value_or("");
}

// The native machine's name: IsWow64Process2 (Windows 10 1709 on) tells it
// even to an x64 program emulated on ARM64; GetNativeSystemInfo otherwise.
std::string NativeMachineName() {
  struct MachineName {
    USHORT machine;     // IsWow64Process2's IMAGE_FILE_MACHINE_…
    WORD architecture;  // GetNativeSystemInfo's PROCESSOR_ARCHITECTURE_…
    const char* name;
  };
  static constexpr MachineName kMachines[] = {
      {IMAGE_FILE_MACHINE_I386, PROCESSOR_ARCHITECTURE_INTEL, "x86"},
      {IMAGE_FILE_MACHINE_AMD64, PROCESSOR_ARCHITECTURE_AMD64, "AMD64"},
      {0xAA64 /* ARM64 */, 12 /* ARM64 */, "ARM64"},
      {IMAGE_FILE_MACHINE_ARMNT, PROCESSOR_ARCHITECTURE_ARM, "ARM"},
      {IMAGE_FILE_MACHINE_IA64, PROCESSOR_ARCHITECTURE_IA64, "IA64"},
  };
  const std::optional<USHORT> native = NativeMachineOfProcess();
  SYSTEM_INFO info{};
  // Filled only when IsWow64Process2 gave no answer; otherwise info stays zero, which equals the
  // x86 architecture code, so the loop must compare the machine column instead.
  if (!native) GetNativeSystemInfo(&info);
  for (const MachineName& entry : kMachines) {
    if (native ? entry.machine == *native : entry.architecture == info.wProcessorArchitecture) return entry.name;
  }
  return {};
}

// The token of the thread, or of the process when the thread has none.
HANDLE OpenOwnToken() {
  HANDLE token = nullptr;
  // A thread has a token of its own only while impersonating. TRUE makes the access check use the
  // process's identity, not the impersonated one. The caller owns the handle returned and must
  // close it.
  if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return token;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return token;
  return nullptr;
}

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// Two calls: the first fails on purpose and yields the size, the second fills the buffer. The
// structure holds pointers into the same buffer, so the vector must live as long as they are used.
std::vector<BYTE> TokenData(HANDLE token, TOKEN_INFORMATION_CLASS what) {
  DWORD size = 0;
  GetTokenInformation(token, what, nullptr, 0, &size);
  std::vector<BYTE> data(size);
  if (size == 0 || !GetTokenInformation(token, what, data.data(), size, &size)) return {};
  return data;
}

// IsWow64Process, where the system has it: false without it.
bool RunsUnderWow64() {
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  const auto is_wow64 = reinterpret_cast<IsWow64ProcessFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
  if (is_wow64 == nullptr) return false;
  BOOL wow64 = FALSE;
  // Thrown rather than answered with false, which would claim a native process. IsWow64 passes the
  // exception on, as does WindowsIs64BitOS in a 32-bit build.
  if (!is_wow64(GetCurrentProcess(), &wow64)) {
    throw std::runtime_error("IsWow64Process failed: " + SystemErrorText(GetLastError()));
  }
  return wow64 != FALSE;
}

}  // namespace

// The registry keeps "Windows 10 …" as the product name of Windows 11, whose
// builds begin at 22000.
std::string ProductNameForBuild(const std::string& name, const OsVersion& version) {
  constexpr std::string_view kTen = "Windows 10";
  constexpr uint32_t kFirstElevenBuild = 22000;
  // The name must be exactly Windows 10 or go on with a space, so Windows 100 would not match.
  // Build 22631 turns Windows 10 Pro into Windows 11 Pro; build 19045 keeps its name.
  const bool ten = name.compare(0, kTen.size(), kTen) == 0 && (name.size() == kTen.size() || name[kTen.size()] == ' ');
  if (!ten || version.major != 10 || version.build < kFirstElevenBuild) return name;
  return "Windows 11" + name.substr(kTen.size());
}

// Gives the IMAGE_FILE_MACHINE code of the real machine, or nothing when the function is absent or
// fails; NativeMachineName then falls back to GetNativeSystemInfo. The process's own code is
// fetched but not used.
std::optional<unsigned short> NativeMachineOfProcess() {
  using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  const auto is_wow64_2 = reinterpret_cast<IsWow64Process2Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2")));
  USHORT process = 0;
  USHORT native = 0;
  if (is_wow64_2 == nullptr || !is_wow64_2(GetCurrentProcess(), &process, &native)) return std::nullopt;
  return native;
}

// A 64-bit build runs on a 64-bit system by construction; a 32-bit build is
// on one exactly when it runs under WOW64.
bool WindowsIs64BitOS() {
#if defined(_WIN64)
  return true;
#else
  return RunsUnderWow64();
#endif
}

WindowsIdentitySource::WindowsIdentitySource() : version_(QueryVersion()) {}

std::string WindowsIdentitySource::ComputerName() const {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = static_cast<DWORD>(std::size(name));
  if (!GetComputerNameW(name, &size)) return "(Unknown)";
  // GetComputerNameW sets size to the length without the terminator, so it can bound the view.
  return WideToUtf8(std::wstring_view(name, size));
}

bool WindowsIdentitySource::Is64BitOS() const { return WindowsIs64BitOS(); }

bool WindowsIdentitySource::IsWow64() const { return RunsUnderWow64(); }

std::string WindowsIdentitySource::CurrentUser() const {
  wchar_t name[62] = {};
  // On entry the capacity in characters; a name that does not fit makes the call fail and gives
  // (Unknown). On return it counts the terminator too, so it is not used as the text length.
  DWORD size = static_cast<DWORD>(std::size(name));
  if (!GetUserNameW(name, &size)) return "(Unknown)";
  return WideBufferToUtf8(name, std::size(name));
}

bool WindowsIdentitySource::IsAdministrator() const {
  const OwnedHandle token(OpenOwnToken());
  if (!token) return false;
  const std::vector<BYTE> data = TokenData(token.get(), TokenGroups);
  if (data.size() < sizeof(TOKEN_GROUPS)) return false;
  SID_IDENTIFIER_AUTHORITY nt_authority = SECURITY_NT_AUTHORITY;
  PSID admins = nullptr;
  // Builds S-1-5-32-544, the built-in Administrators group. This SID is the same on every Windows
  // whatever the group is called in the local language, so no name is compared. FreeSid releases
  // it after the loop.
  if (!AllocateAndInitializeSid(&nt_authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                0, &admins)) {
    return false;
  }
  // Every listed group counts, enabled or only for deny: an administrator
  // without elevation is still one.
  const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(data.data());
  bool found = false;
  for (DWORD i = 0; i < groups->GroupCount && !found; ++i) {
    found = EqualSid(groups->Groups[i].Sid, admins) != 0;
  }
  FreeSid(admins);
  return found;
}

std::string WindowsIdentitySource::DomainName() const {
  const OwnedHandle token(OpenOwnToken());
  if (!token) return {};
  const std::vector<BYTE> data = TokenData(token.get(), TokenUser);
  if (data.size() < sizeof(TOKEN_USER)) return {};
  // user points into data, so its Sid is valid only while data lives.
  const auto* user = reinterpret_cast<const TOKEN_USER*>(data.data());
  wchar_t name[256] = {};
  wchar_t domain[256] = {};
  DWORD name_size = static_cast<DWORD>(std::size(name));
  DWORD domain_size = static_cast<DWORD>(std::size(domain));
  SID_NAME_USE use{};
  if (!LookupAccountSidW(nullptr, user->User.Sid, name, &name_size, domain, &domain_size, &use)) return {};
  return WideBufferToUtf8(domain, std::size(domain));
}

std::string WindowsIdentitySource::LocalWorkgroup() const {
  WKSTA_INFO_100* info = nullptr;
  // Level 100 asks for WKSTA_INFO_100, whose langroup is the workgroup, or the domain on a joined
  // computer. The system allocates the block, so the text is copied before NetApiBufferFree.
  if (NetWkstaGetInfo(nullptr, 100, reinterpret_cast<BYTE**>(&info)) != NERR_Success || info == nullptr) {
    return {};
  }
  std::string group = info->wki100_langroup == nullptr ? "" : WideToUtf8(info->wki100_langroup);
  NetApiBufferFree(info);
  return group;
}

std::string WindowsIdentitySource::RegisteredCompany() const { return VersionKeyText("RegisteredOrganization"); }

std::string WindowsIdentitySource::RegisteredOwner() const { return VersionKeyText("RegisteredOwner"); }

// Only the lowest bit of SM_NETWORK is defined; the others are masked off.
bool WindowsIdentitySource::IsNetworkPresent() const { return (GetSystemMetrics(SM_NETWORK) & 1) != 0; }

std::string WindowsIdentitySource::IpAddress() const {
  WSADATA wsa{};
  // Winsock must be started before gethostname and getaddrinfo. A successful start is balanced by
  // WSACleanup at the end, so the code in between must not return early.
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return {};
  std::string address;
  char host[256] = {};
  if (gethostname(host, sizeof host) == 0) {
    addrinfo hints{};
    // Restricts the answers to IPv4, which makes the cast to sockaddr_in valid. With several
    // addresses the first one listed is taken.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) == 0 && found != nullptr) {
      char text[INET_ADDRSTRLEN] = {};
      const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
      if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) address = text;
      freeaddrinfo(found);
    }
  }
  WSACleanup();
  return address;
}

std::string WindowsIdentitySource::Comment() const {
  const RegistryKey key(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\lanmanserver\\parameters");
  return key.Text("srvcomment").value_or("");
}

uint64_t WindowsIdentitySource::UpTimeMilliseconds() const {
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 && QueryPerformanceCounter(&count)) {
    // Whole seconds and remainder are scaled apart, since count times 1000 could overflow. With
    // 10000000 ticks a second, 25000000 ticks give 2 * 1000 + 5000000 * 1000 / 10000000 = 2500.
    return static_cast<uint64_t>(count.QuadPart / frequency.QuadPart) * 1000 +
           static_cast<uint64_t>(count.QuadPart % frequency.QuadPart) * 1000 /
               static_cast<uint64_t>(frequency.QuadPart);
  }
  // Reached only if the performance counter cannot be used; also milliseconds since the system
  // started, in coarser steps.
  return GetTickCount64();
}

std::optional<uint64_t> WindowsIdentitySource::OsInstallTime() const {
  const RegistryKey key(HKEY_LOCAL_MACHINE, kVersionKey, kNativeView);
  // InstallDate counts seconds since 1 January 1970 UTC; the 32-bit value is widened, not
  // converted.
  const std::optional<uint32_t> seconds = key.Number("InstallDate");
  if (!seconds) return std::nullopt;
  return *seconds;
}

OsVersion WindowsIdentitySource::Version() const { return version_; }

std::string WindowsIdentitySource::ProductName() const {
  return ProductNameForBuild(VersionKeyTextOrEmpty("ProductName"), version_);
}

std::string WindowsIdentitySource::ProductId() const { return VersionKeyTextOrEmpty("ProductId"); }

OsTraits WindowsIdentitySource::Traits() const {
  OsTraits traits;
  // The Plus! question belongs to the 9x family; the NT family answers true.
  traits.plus_available = version_.win32_platform_id == VER_PLATFORM_WIN32_NT;
  // User Account Control starts with version 6, so older systems are not asked; a missing
  // EnableLUA counts as off.
  if (version_.win32_platform_id == VER_PLATFORM_WIN32_NT && version_.major >= 6) {
    const RegistryKey key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
    traits.uac_active = key.Number("EnableLUA").value_or(0) != 0;
  }
  traits.pen_extensions = GetSystemMetrics(SM_PENWINDOWS) != 0;
  traits.media_center = GetSystemMetrics(SM_MEDIACENTER) != 0;
  traits.tablet_pc = GetSystemMetrics(SM_TABLETPC) != 0;
  return traits;
}

BootMode WindowsIdentitySource::CurrentBootMode() const {
  // SM_CLEANBOOT: 0 normal, 1 safe mode, 2 safe mode with network.
  constexpr BootMode kModes[] = {BootMode::kNormal, BootMode::kSafeMode, BootMode::kSafeModeNetwork};
  const int mode = GetSystemMetrics(SM_CLEANBOOT);
  // A value outside the table, such as 3, gives kUnknown instead of reading past the array.
  return mode >= 0 && mode < static_cast<int>(std::size(kModes)) ? kModes[mode] : BootMode::kUnknown;
}

bool WindowsIdentitySource::IsRemoteSession() const { return GetSystemMetrics(SM_REMOTESESSION) != 0; }

OsIdentity WindowsIdentitySource::OsNames() const {
  OsIdentity names;
  const RegistryKey key(HKEY_LOCAL_MACHINE, kVersionKey, kNativeView);
  const std::string version =
      std::to_string(version_.major) + "." + std::to_string(version_.minor) + "." + std::to_string(version_.build);
  names.id = "windows";
  names.version_id = version;
  names.pretty_name = ProductNameForBuild(key.Text("ProductName").value_or(""), version_);
  names.update_revision = key.Number("UBR").value_or(0);
  // Version 10.0.22631 with UBR 4317 gives 10.0.22631.4317; without a UBR value the last part is
  // 0.
  names.kernel_release = version + "." + std::to_string(names.update_revision);
  names.machine = NativeMachineName();
  names.edition = key.Text("EditionID").value_or("");
  names.display_version = key.Text("DisplayVersion").value_or("");
  // Windows 10 before 20H2 has no DisplayVersion, only a ReleaseId such as 1909.
  if (names.display_version.empty()) names.display_version = key.Text("ReleaseId").value_or("");
  return names;
}

FirmwareSummary WindowsIdentitySource::Firmware() const {
  FirmwareSummary firmware;
  // HARDWARE is rebuilt at every start and is not redirected under WOW64, so no view flag is
  // needed.
  const RegistryKey bios(HKEY_LOCAL_MACHINE, kBiosKey);
  // The registry holds the firmware's texts as wide text; the report wants
  // them as 8-bit text of its code page.
  firmware.bios_vendor = CodeSet::Encode(bios.TextOrNumber("BIOSVendor").value_or(""));
  firmware.system_manufacturer = CodeSet::Encode(bios.TextOrNumber("SystemManufacturer").value_or(""));
  firmware.system_product_name = CodeSet::Encode(bios.TextOrNumber("SystemProductName").value_or(""));
  // No BIOS name on the NT family.
  const RegistryKey system(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System");
  firmware.bios_date = CodeSet::Encode(system.Text("SystemBiosDate").value_or(""));
  return firmware;
}

}  // namespace korvane
