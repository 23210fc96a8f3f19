#pragma once
// "Network Info" and "Drives Info".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/network.h"
#include "report/report_context.h"

namespace korvane {

// The whole "Network Info" body: its inline lines around GetNetInfo.
void WriteNetworkInfoLines(ReportContext& ctx);
// One twelve-line block per IPv4 interface address; nothing when there is none.
void GetNetInfo(ReportContext& ctx);
// The document's "interfaces": every interface with its addresses.
void WriteInterfaceModel(ReportBody& out, const NetworkSource& network);
// The hardware address of a dotted IPv4 address as "00:1A:2B:3C:4D:5E";
// empty when none is known.
std::string MacAddressForIP(const NetworkSource& network, std::string_view address);

void GetDriveInformation(ReportContext& ctx);
// Appends every present drive of the kind, in ascending order of the entries
// appended; neither creates nor clears Drives.
void ListDrivesOfType(const DriveSource& source, int32_t DriveType, std::vector<std::string>& Drives);
// Fills the three byte counts; false, with all three 0, when they cannot be read.
bool DriveSpace(const DriveSource& source, const std::string& DriveLetter, int64_t& FreeSpace, int64_t& UsedSpace,
                int64_t& TotalSpace);
std::string DriveVolumeName(const DriveSource& source, const std::string& DriveLetter);
std::string DriveFileSystemName(const DriveSource& source, const std::string& DriveLetter);
uint32_t DriveVolumeSerial(const DriveSource& source, const std::string& DriveLetter);

}  // namespace korvane
