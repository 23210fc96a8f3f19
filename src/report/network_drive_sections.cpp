/*
 * Writes the network and drive sections of the report, line by line, through ctx.out. The network
 * part asks the system source for its flags, name servers and hardware addresses, and sets the
 * interface blocks of GetNetInfo between its own lines. The drive part runs through a fixed table
 * of drive kinds: for each it collects the mount names, reads the space, then asks for label, file
 * system and serial. A missing address or volume detail becomes an empty string or 0, but a drive
 * without space figures is left out whole.
 */
#include "report/network_drive_sections.h"

#include <algorithm>
#include <limits>

#include "platform/ipv4_text.h"
#include "report/network/network_interfaces.h"
#include "report/report_line.h"

namespace korvane {
namespace {

// Hexadecimal digits and the separator are ASCII, the same in every code set.
std::string FormatMac(const MacAddress& mac, char separator) {
  const std::string sep(1, separator);
  // The separator becomes part of the template, so it must not be a percent sign. Each byte gives
  // two digits: 10 is written 0A.
  const std::string tmpl = "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X";
  return Format(tmpl, {mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]}).encoded();
}

std::string JoinDotted(const std::vector<Ipv4>& addresses) {
  std::string joined;
  for (Ipv4 address : addresses) {
    // No comma goes before the first address, so an empty list gives an empty string.
    if (!joined.empty()) joined += ',';
    joined += DottedIpv4(address);
  }
  return joined;
}

// The drive passes: kind, label and whether an empty line goes before each drive.
struct DrivePass {
  DriveKind kind;
  const char* label;
  bool blank_line_before;
};
// The order of the entries is the order of the drives in the report.
constexpr DrivePass kDrivePasses[] = {
    {DriveKind::kFixed, "Fixed Drive: ", false},
    {DriveKind::kCdRom, "CD-ROM Drive: ", true},
    {DriveKind::kRemovable, "Removable Drive: ", true},
};

// Divisor for the printed sizes. Each size is rounded down on its own: 1.5 MiB free and 1.5 MiB
// used print as 1 and 1 beside a total of 3.
constexpr int64_t kMebibyte = 1048576;

// Values above the signed maximum stop there; a plain cast would turn 2^63 into a negative number.
int64_t ClampToInt64(uint64_t value) {
  return static_cast<int64_t>(std::min<uint64_t>(value, std::numeric_limits<int64_t>::max()));
}

}  // namespace

void WriteNetworkInfoLines(ReportContext& ctx) {
  const NetworkSource& network = *ctx.platform.network;
  ctx.out.WriteReportLine(ReportLine("Networked: ") << BoolText(network.Networked()));
  ctx.out.WriteReportLine(ReportLine("On Line: ") << BoolText(network.Online()));
  ctx.out.WriteReportLine(ReportLine("Dns Servers: ") << JoinDotted(network.DnsServers()));
  // Returns quietly when the interfaces cannot be listed, so the lines after it are written either
  // way.
  GetNetInfo(ctx);
  ctx.out.WriteReportLine("------------------");
  const auto mac = network.MachineHardwareAddress();
  ctx.out.WriteReportLine(ReportLine("Other MAC Address: ") << (mac ? FormatMac(*mac, '-') : std::string()));
}

void GetNetInfo(ReportContext& ctx) {
  tNetworkInterfaceList list;
  if (!ListNetworkInterfaces(*ctx.platform.network, *ctx.platform.identity, list)) return;
  for (size_t i = 0; i < list.size(); ++i) {
    const tNetworkInterface& n = list[i];
    ctx.out.WriteReportLine("-------------");
    ctx.out.WriteReportLine(ReportLine("Interface: ") << std::to_string(i));
    ctx.out.WriteReportLine(ReportLine("Name: ") << n.ComputerName);
    ctx.out.WriteReportLine(ReportLine("IP-Address: ") << n.AddrIP);
    ctx.out.WriteReportLine(ReportLine("MAC Address: ") << MacAddressForIP(*ctx.platform.network, n.AddrIP));
    ctx.out.WriteReportLine(ReportLine("Subnet Mask: ") << n.SubnetMask);
    ctx.out.WriteReportLine(ReportLine("Net Address: ") << n.AddrNet);
    ctx.out.WriteReportLine(ReportLine("Limited Broadcast Address : ") << n.AddrLimitedBroadcast);
    ctx.out.WriteReportLine(ReportLine("Directed Broadcast Address: ") << n.AddrDirectedBroadcast);
    ctx.out.WriteReportLine(ReportLine("Interface Up: ") << BoolText(n.IsInterfaceUp));
    ctx.out.WriteReportLine(ReportLine("Broadcast Supported: ") << BoolText(n.BroadcastSupport));
    ctx.out.WriteReportLine(ReportLine("Loopback Interface: ") << BoolText(n.IsLoopback));
  }
}

// The result is empty both for text that is no dotted address and for an address without a known
// hardware address; the caller still prints its label.
std::string MacAddressForIP(const NetworkSource& network, std::string_view address) {
  const auto ip = ParseDottedIpv4(address);
  if (!ip) return {};
  const auto mac = network.HardwareAddressOf(*ip);
  return mac ? FormatMac(*mac, ':') : std::string();
}

void GetDriveInformation(ReportContext& ctx) {
  const DriveSource& source = *ctx.platform.drives;
  for (const DrivePass& pass : kDrivePasses) {
    std::vector<std::string> drives;
    ListDrivesOfType(source, static_cast<int32_t>(pass.kind), drives);
    for (const std::string& drive : drives) {
      int64_t free_space = 0, used_space = 0, total_space = 0;
      // Checked before the blank line is written, so a skipped drive leaves no gap in the report.
      if (!DriveSpace(source, drive, free_space, used_space, total_space)) continue;
      if (pass.blank_line_before) ctx.out.WriteReportLine("");
      // A mount point is a file name: the system's own bytes, already in the
      // user's code set, so it is copied unchanged.
      ctx.out.WriteReportLine(ReportLine(pass.label)
                              << Bytes{drive} << " = Free Space: " << std::to_string(free_space / kMebibyte)
                              << ", Used Space: " << std::to_string(used_space / kMebibyte)
                              << ", Total Space: " << std::to_string(total_space / kMebibyte));
      ctx.out.WriteReportLine(ReportLine("Volume Name: ") << DriveVolumeName(source, drive));
      ctx.out.WriteReportLine(ReportLine("File System Name: ") << DriveFileSystemName(source, drive));
      ctx.out.WriteReportLine(ReportLine("Hard Disk Serial: ") << std::to_string(DriveVolumeSerial(source, drive)));
    }
  }
}

void ListDrivesOfType(const DriveSource& source, int32_t DriveType, std::vector<std::string>& Drives) {
  // Names already in the caller's list keep their places; only those added from this position on
  // are sorted.
  const size_t first_new = Drives.size();
  for (const DriveEntry& drive : source.Drives()) {
    if (static_cast<int32_t>(drive.kind) == DriveType) Drives.push_back(drive.entry);
  }
  std::sort(Drives.begin() + static_cast<std::ptrdiff_t>(first_new), Drives.end());
}

bool DriveSpace(const DriveSource& source, const std::string& DriveLetter, int64_t& FreeSpace, int64_t& UsedSpace,
                int64_t& TotalSpace) {
  // Zeroed first, so that a failed query leaves 0 in all three outputs.
  FreeSpace = UsedSpace = TotalSpace = 0;
  const auto space = source.Space(DriveLetter);
  if (!space) return false;
  TotalSpace = ClampToInt64(space->total_bytes);
  // Free space is capped at the total so that the subtraction cannot go negative: 120 free of 100
  // counts as 100 free and 0 used.
  FreeSpace = ClampToInt64(std::min(space->free_bytes, space->total_bytes));
  UsedSpace = TotalSpace - FreeSpace;
  return true;
}

std::string DriveVolumeName(const DriveSource& source, const std::string& DriveLetter) {
  const auto volume = source.Volume(DriveLetter);
  return volume ? volume->label : std::string();
}

std::string DriveFileSystemName(const DriveSource& source, const std::string& DriveLetter) {
  const auto volume = source.Volume(DriveLetter);
  return volume ? volume->file_system : std::string();
}

// A result of 0 can mean an unreadable volume as well as a serial that is 0.
uint32_t DriveVolumeSerial(const DriveSource& source, const std::string& DriveLetter) {
  const auto volume = source.Volume(DriveLetter);
  return volume ? volume->serial : 0;
}

}  // namespace korvane
