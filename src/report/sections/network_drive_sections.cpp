/*
 * Writes the network and drive parts of the report by querying the platform's network and drive
 * sources and passing labelled values to a ReportBody. The network part prints its summary lines
 * and calls GetNetInfo in between for the interface blocks. The drive part walks a fixed table of
 * passes and, for each drive kind, lists the drives, measures them and prints those whose space
 * can be read. What List and Record return is held in local variables, so the lines of a list or
 * record are written while its object is alive.
 */
#include "report/sections/network_drive_sections.h"

#include <algorithm>
#include <limits>

#include "platform/ipv4_text.h"
#include "report/network/network_interfaces.h"
#include "report/format/report_line.h"

namespace korvane {
namespace {

// Hexadecimal digits and the separator are ASCII, the same in every code set.
std::string FormatMac(const MacAddress& mac, char separator) {
  // A one-character string makes each + below a string concatenation; adding the bare char to a
  // literal would only move a pointer.
  const std::string sep(1, separator);
  // Each byte takes two upper-case digits, so 0x0A prints as 0A and the text keeps a length of 17
  // characters.
  const std::string tmpl = "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X" + sep + "%2.2X";
  return Format(tmpl, {mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]}).encoded();
}

std::string JoinDotted(const std::vector<Ipv4>& addresses) {
  std::string joined;
  for (Ipv4 address : addresses) {
    if (!joined.empty()) joined += ',';
    joined += DottedIpv4(address);
  }
  return joined;
}

// The drive passes: kind, list, first line and whether an empty line goes
// before each drive.
struct DrivePass {
  DriveKind kind;
  const char* key;
  // Takes one text and three numbers, in the order in which GetDriveInformation passes drive,
  // free, used and total.
  const char* form;
  bool blank_line_before;
};
// Rows are printed in this order, and a drive kind without a row does not reach the report.
constexpr DrivePass kDrivePasses[] = {
    {DriveKind::kFixed, "fixed", "Fixed Drive: %s = Free Space: %d, Used Space: %d, Total Space: %d", false},
    {DriveKind::kCdRom, "cd_rom", "CD-ROM Drive: %s = Free Space: %d, Used Space: %d, Total Space: %d", true},
    {DriveKind::kRemovable, "removable", "Removable Drive: %s = Free Space: %d, Used Space: %d, Total Space: %d", true},
};

// Dividing by this rounds down, and each figure is rounded on its own: 1.5 MiB free and 1.5 MiB
// used print as 1 and 1 beside a total of 3.
constexpr int64_t kMebibyte = 1048576;

// Counts above the int64_t maximum become that maximum instead of turning negative in the cast.
int64_t ClampToInt64(uint64_t value) {
  return static_cast<int64_t>(std::min<uint64_t>(value, std::numeric_limits<int64_t>::max()));
}

}  // namespace

void WriteNetworkInfoLines(ReportContext& ctx) {
  const NetworkSource& network = *ctx.platform.network;
  ReportBody out = ctx.Body();
  out.Bool("networked", "Networked: ", network.Networked());
  out.Bool("on_line", "On Line: ", network.Online());
  out.Text("dns_servers", "Dns Servers: ", JoinDotted(network.DnsServers()), kIdentifying);
  // GetNetInfo makes its own body from the same context, so the position of this call puts the
  // interface blocks between the DNS line and the rule.
  GetNetInfo(ctx);
  out.Rule(18);
  const auto mac = network.MachineHardwareAddress();
  // The line is written even when no address is found, then with empty text. The separator here is
  // a dash, while MacAddressForIP uses a colon.
  out.Text("other_mac_address", "Other MAC Address: ", mac ? FormatMac(*mac, '-') : std::string(), kIdentifying);
}

void GetNetInfo(ReportContext& ctx) {
  tNetworkInterfaceList list;
  // Returning before List is called means that no "interfaces" list is opened on failure.
  if (!ListNetworkInterfaces(*ctx.platform.network, *ctx.platform.identity, list)) return;
  ReportBody out = ctx.Body();
  const auto interfaces = out.List("interfaces");
  for (size_t i = 0; i < list.size(); ++i) {
    const tNetworkInterface& n = list[i];
    const auto record = out.Record();
    out.Rule(13);
    // Interfaces are numbered from 0, in the order of the list.
    out.Number("index", "Interface: ", i);
    out.Text("name", "Name: ", n.ComputerName, kIdentifying);
    out.Text("ip_address", "IP-Address: ", n.AddrIP, kIdentifying);
    out.Text("mac_address", "MAC Address: ", MacAddressForIP(*ctx.platform.network, n.AddrIP), kIdentifying);
    out.Text("subnet_mask", "Subnet Mask: ", n.SubnetMask);
    out.Text("net_address", "Net Address: ", n.AddrNet, kIdentifying);
    out.Text("limited_broadcast_address", "Limited Broadcast Address : ", n.AddrLimitedBroadcast, kIdentifying);
    out.Text("directed_broadcast_address", "Directed Broadcast Address: ", n.AddrDirectedBroadcast, kIdentifying);
    out.Bool("interface_up", "Interface Up: ", n.IsInterfaceUp);
    out.Bool("broadcast_supported", "Broadcast Supported: ", n.BroadcastSupport);
    out.Bool("loopback_interface", "Loopback Interface: ", n.IsLoopback);
  }
}

std::string MacAddressForIP(const NetworkSource& network, std::string_view address) {
  const auto ip = ParseDottedIpv4(address);
  // Text that is not a dotted address gives the same empty result as an address without a known
  // hardware address.
  if (!ip) return {};
  const auto mac = network.HardwareAddressOf(*ip);
  return mac ? FormatMac(*mac, ':') : std::string();
}

void GetDriveInformation(ReportContext& ctx) {
  const DriveSource& source = *ctx.platform.drives;
  ReportBody out = ctx.Body();
  for (const DrivePass& pass : kDrivePasses) {
    // Each pass needs a fresh vector because ListDrivesOfType appends; a shared one would repeat
    // the fixed drives under the CD-ROM form.
    std::vector<std::string> drives;
    ListDrivesOfType(source, static_cast<int32_t>(pass.kind), drives);
    const auto list = out.List(pass.key);
    for (const std::string& drive : drives) {
      int64_t free_space = 0, used_space = 0, total_space = 0;
      // The test comes before the record is opened, so a drive whose space cannot be read leaves
      // neither a line nor an empty record.
      if (!DriveSpace(source, drive, free_space, used_space, total_space)) continue;
      const auto record = out.Record();
      if (pass.blank_line_before) out.Blank();
      // A mount point is a file name: the system's own bytes, already in the
      // user's code set, so it is copied unchanged.
      out.Line(pass.form, {{"drive", Bytes{drive}},
                           {"free_space_mib", free_space / kMebibyte, Unit::kMebibytes},
                           {"used_space_mib", used_space / kMebibyte, Unit::kMebibytes},
                           {"total_space_mib", total_space / kMebibyte, Unit::kMebibytes}});
      // Each of these three helpers queries the volume again. When that yields nothing, the lines
      // still appear, with empty names and serial 0.
      out.Text("volume_name", "Volume Name: ", DriveVolumeName(source, drive), kIdentifying);
      out.Text("file_system_name", "File System Name: ", DriveFileSystemName(source, drive));
      out.Number("volume_serial", "Hard Disk Serial: ", DriveVolumeSerial(source, drive), Unit::kNone, kIdentifying);
    }
  }
}

void ListDrivesOfType(const DriveSource& source, int32_t DriveType, std::vector<std::string>& Drives) {
  // Remembers where the new entries begin, so that the sort leaves earlier ones in place: {"/z"}
  // plus "/b" and "/a" becomes "/z", "/a", "/b".
  const size_t first_new = Drives.size();
  for (const DriveEntry& drive : source.Drives()) {
    if (static_cast<int32_t>(drive.kind) == DriveType) Drives.push_back(drive.entry);
  }
  std::sort(Drives.begin() + static_cast<std::ptrdiff_t>(first_new), Drives.end());
}

bool DriveSpace(const DriveSource& source, const std::string& DriveLetter, int64_t& FreeSpace, int64_t& UsedSpace,
                int64_t& TotalSpace) {
  // Cleared first so that a failed query cannot leave the caller's old numbers behind.
  FreeSpace = UsedSpace = TotalSpace = 0;
  const auto space = source.Space(DriveLetter);
  if (!space) return false;
  TotalSpace = ClampToInt64(space->total_bytes);
  // Free space is capped at the total, which keeps the used space from going negative: total 100
  // and free 120 give free 100 and used 0.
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

// A result of 0 can mean a stored serial of 0 or a volume that could not be read; the caller
// cannot tell which.
uint32_t DriveVolumeSerial(const DriveSource& source, const std::string& DriveLetter) {
  const auto volume = source.Volume(DriveLetter);
  return volume ? volume->serial : 0;
}

}  // namespace korvane
