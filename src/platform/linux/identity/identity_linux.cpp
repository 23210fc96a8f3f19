/*
 * Collects what the program reports about the machine and its user: names, account, domain,
 * address, uptime, operating system and session kind. Apart from the kernel version, which the
 * constructor stores, each answer is read from the system when asked for, so it follows later
 * changes. The methods mostly gather raw text or values and hand them to parsing functions that do
 * not touch the system. Account questions use the effective user id, so under a set-user-id start
 * they describe the user whose rights apply.
 */
#include "platform/linux/identity/identity_linux.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <map>
#include <system_error>
#include <vector>

#include "platform/linux/identity/account_linux.h"
#include "platform/linux/identity/os_release_linux.h"
#include "platform/linux/network/interface_snapshot_linux.h"
#include "platform/linux/network/machine_links_linux.h"
#include "platform/linux/network/network_linux.h"
#include "platform/linux/identity/session_linux.h"
#include "platform/linux/support/text_file_linux.h"
#include "platform/linux/identity/workgroup_linux.h"
#include "platform/ipv4_text.h"

namespace korvane {
namespace {

// The full host name; empty when it cannot be read.
std::string HostName() {
  // The array starts zeroed and its last byte is withheld from the call, so the name is terminated
  // in any case.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

// A variable set to an empty string counts as absent here, whereas EnvironmentText gives the same
// empty text for both cases.
bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The login manager's REMOTE mark for this process's session, when it has one.
std::optional<bool> LoginManagerRemoteMark() {
  const std::string session = EnvironmentText("XDG_SESSION_ID");
  // The id comes from the environment and becomes part of a path, so it is checked before it is
  // joined to the directory.
  if (!IsSafeSessionId(session)) return std::nullopt;
  const std::optional<std::string> record = ReadWholeFile("/run/systemd/sessions/" + session);
  if (!record) return std::nullopt;
  const auto values = ParseKeyValueText(*record);
  const auto it = values.find("REMOTE");
  // Absent means the login manager gave no answer, which callers can tell apart from false, a
  // session recorded with any value but "1".
  if (it == values.end()) return std::nullopt;
  return it->second == "1";
}

}  // namespace

// The version fields are set only after both the read and the parse have returned, so a failed
// read leaves them all at their defaults and the object is still constructed.
LinuxIdentitySource::LinuxIdentitySource(HostResolver resolver) : resolver_(std::move(resolver)) {
  try {
    const KernelInfo kernel = ReadKernelInfo();
    const KernelRelease release = ParseKernelRelease(kernel.release);
    version_.kernel_name = kernel.name;
    version_.major = release.major;
    version_.minor = release.minor;
    version_.build = release.patch;
  } catch (const std::system_error&) {
    // uname does not fail on Linux; should it, the version lines show zeros.
  }
}

std::string LinuxIdentitySource::ComputerName() const {
  const std::string host = HostName();
  if (host.empty()) return "(Unknown)";
  // Only the first label is kept: "desk.example.com" gives "desk". Without a dot find returns npos
  // and substr keeps the whole name.
  return host.substr(0, host.find('.'));
}

// The kernel's machine name tells its word size; a 32-bit build on a 64-bit
// kernel still answers true.
bool LinuxIdentitySource::Is64BitOS() const { return Is64BitMachine(ReadKernelInfo().machine); }

std::string LinuxIdentitySource::CurrentUser() const {
  const std::optional<UserAccount> account = LookUpAccount(geteuid());
  return account ? account->name : "(Unknown)";
}

bool LinuxIdentitySource::IsAdministrator() const {
  const uid_t uid = geteuid();
  // The first call, with size 0, only asks for the number of groups; the second fills the array. A
  // failure's -1 is raised to 0 so it cannot become a huge size.
  std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
  const int count = getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<size_t>(std::max(count, 0)));
  // POSIX leaves open whether getgroups includes the effective group, so it is added; a duplicate
  // does no harm to the membership search.
  groups.push_back(getegid());
  return IsAdministratorAccount(uid, LookUpAccount(uid), groups);
}

std::string LinuxIdentitySource::DomainName() const {
  const std::optional<UserAccount> account = LookUpAccount(geteuid());
  if (!account) return {};
  if (std::optional<std::string> domain = DomainOfUserName(account->name)) return *domain;
  // An account name without a domain part is local, so the computer itself stands as its domain.
  // An unknown account gives an empty string instead.
  return ComputerName();
}

std::string LinuxIdentitySource::LocalWorkgroup() const {
  // Samba's configured workgroup comes first; the NIS domain is asked for only when the file
  // cannot be read or yields no workgroup.
  if (const std::optional<std::string> smb_conf = ReadWholeFile("/etc/samba/smb.conf")) {
    std::string workgroup = SambaWorkgroup(*smb_conf);
    if (!workgroup.empty()) return workgroup;
  }
  char nis_domain[256] = {};
  if (getdomainname(nis_domain, sizeof nis_domain - 1) != 0) return {};
  return NisDomainOrEmpty(nis_domain);
}

bool LinuxIdentitySource::IsNetworkPresent() const {
  const auto snapshot = ReadInterfaceSnapshot();
  // A snapshot that could not be read counts as no network.
  return snapshot && HasNetworkLink(*snapshot);
}

std::vector<Ipv4> ResolveHostIpv4(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the resolver would list each address once per type, giving duplicates.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return {};
  std::vector<Ipv4> addresses;
  for (const addrinfo* it = found; it != nullptr; it = it->ai_next) {
    // Entries too short for an IPv4 socket address are skipped, since the copy below reads that
    // many bytes.
    if (it->ai_addr == nullptr || it->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in address{};
    std::memcpy(&address, it->ai_addr, sizeof address);
    // s_addr is in network byte order and is stored that way.
    addresses.push_back(address.sin_addr.s_addr);
  }
  freeaddrinfo(found);
  return addresses;
}

// Distributions map the host name to 127.0.1.1 in /etc/hosts; the machine's
// own interface then says more than the resolver.
std::string LinuxIdentitySource::IpAddress() const {
  const std::string host = HostName();
  if (host.empty()) return {};
  // The resolver may query name servers, so this call can take as long as their timeouts. With the
  // default one, a failed lookup gives an empty list and the choice below still runs.
  const std::vector<Ipv4> resolved = resolver_(host);
  const auto snapshot = ReadInterfaceSnapshot();
  const std::optional<Ipv4> address =
      HostIpv4Address(resolved, snapshot.value_or(InterfaceSnapshot{}), KernelDefaultRouteLink());
  return address ? DottedIpv4(*address) : std::string();
}

std::string LinuxIdentitySource::Comment() const {
  const std::optional<std::string> text = ReadWholeFile("/etc/machine-info");
  // A missing file and a missing key both give an empty comment.
  return text ? ValueOf(ParseKeyValueText(*text), "PRETTY_HOSTNAME") : std::string();
}

// Time since boot, suspended time included.
uint64_t LinuxIdentitySource::UpTimeMilliseconds() const {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  // Seconds are widened to 64 bits before the multiplication, and the nanoseconds are cut to whole
  // milliseconds: 12 s and 345678901 ns give 12000 + 345 = 12345.
  return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
}

std::optional<uint64_t> InstallTimeFromBirthTime(bool has_birth_time, int64_t birth_seconds) {
  if (!has_birth_time || birth_seconds <= 0) return std::nullopt;
  return static_cast<uint64_t>(birth_seconds);
}

std::optional<uint64_t> LinuxIdentitySource::OsInstallTime() const {
  struct statx root {};
  if (statx(AT_FDCWD, "/", 0, STATX_BTIME, &root) != 0) return std::nullopt;
  // statx can succeed without a birth time; the returned mask tells whether the file system filled
  // that field.
  return InstallTimeFromBirthTime((root.stx_mask & STATX_BTIME) != 0, root.stx_btime.tv_sec);
}

std::string LinuxIdentitySource::ProductName() const { return OsIdentityOf(ReadOsRelease(), {}).pretty_name; }

std::string ProductIdFromOsRelease(std::string_view os_release) {
  const OsIdentity os = OsIdentityOf(os_release, {});
  std::string id = os.id;
  // The blank goes in only when both parts exist: "debian" and "12" give "debian 12", while either
  // part alone is returned as it is.
  if (!id.empty() && !os.version_id.empty()) id += ' ';
  return id + os.version_id;
}

std::string LinuxIdentitySource::ProductId() const { return ProductIdFromOsRelease(ReadOsRelease()); }

OsIdentity LinuxIdentitySource::OsNames() const {
  KernelInfo kernel;
  try {
    kernel = ReadKernelInfo();
  } catch (const std::system_error&) {
    // uname does not fail on Linux; should it, the kernel's names stay empty.
  }
  // The os-release names are returned even when the kernel's could not be read.
  return OsIdentityOf(ReadOsRelease(), kernel);
}

BootMode LinuxIdentitySource::CurrentBootMode() const {
  const std::optional<std::string> command_line = ReadWholeFile("/proc/cmdline");
  // Only an unreadable command line is answered here; otherwise the text decides the mode.
  if (!command_line) return BootMode::kUnknown;
  return BootModeFromCommandLine(*command_line);
}

bool LinuxIdentitySource::IsRemoteSession() const {
  SessionClues clues;
  // One non-empty SSH variable is enough.
  clues.ssh = EnvironmentHas("SSH_CONNECTION") || EnvironmentHas("SSH_CLIENT") || EnvironmentHas("SSH_TTY");
  clues.display = EnvironmentText("DISPLAY");
  clues.host_name = HostName();
  clues.login_remote = LoginManagerRemoteMark();
  // Qualified because the plain name would find this member function, which takes no arguments,
  // and not the free function that weighs the clues.
  return korvane::IsRemoteSession(clues);
}

// The kernel's world-readable copy of the firmware's identification strings.
FirmwareSummary LinuxIdentitySource::Firmware() const {
  const std::string dmi = "/sys/class/dmi/id/";
  FirmwareSummary summary;
  summary.bios_vendor = ReadFirstLine(dmi + "bios_vendor");
  summary.system_manufacturer = ReadFirstLine(dmi + "sys_vendor");
  summary.system_product_name = ReadFirstLine(dmi + "product_name");
  summary.bios_date = ReadFirstLine(dmi + "bios_date");
  return summary;
}

}  // namespace korvane
