#include <string>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

// The UUID bytes in stored order, two upper-case hexadecimal digits each.
std::string HexBytes(const std::array<uint8_t, 16>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

void WriteOEMStrings(ReportFile& out, const TSmbiosReader& reader) {
  if (!reader.HasOEMStringsInfo()) return;
  out.WriteSectionHeading("BIOS OEM Info");
  for (const TOEMStringsInformation& oem : reader.OEMStringsInfo()) {
    for (int n = 1; n <= oem.Count(); ++n) {
      out.WriteReportLine(ReportLine("OEM info line ") << std::to_string(n) << ": " << Bytes{oem.GetOEMString(n)});
    }
  }
}

}  // namespace

// A table without a System Information structure (or an unreadable table)
// says so in one line, like the sections of the other structure types, rather
// than printing labels that look like a system with empty names.
void GetSystemInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  const TSystemInformation& sys = reader.SysInfo();
  ReportFile& out = ctx.out;
  if (!sys.Present()) {
    out.WriteReportLine("No System Info was found");
    return;
  }
  out.WriteReportLine(FirmwareTextLine("Manufacter: ", sys.ManufacturerStr()));
  out.WriteReportLine(FirmwareTextLine("Product Name: ", sys.ProductNameStr()));
  out.WriteReportLine(FirmwareTextLine("Version: ", sys.VersionStr()));
  out.WriteReportLine(FirmwareTextLine("Serial Number: ", sys.SerialNumberStr()));
  // A structure too short for the UUID (before version 2.1) has none to show.
  const auto uuid = sys.UUID();
  out.WriteReportLine(ReportLine("UUID: ") << (uuid ? HexBytes(*uuid) : std::string()));
  if (SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.4")) {
    out.WriteReportLine(FirmwareTextLine("SKU Number: ", sys.SKUNumberStr()));
    out.WriteReportLine(FirmwareTextLine("Family: ", sys.FamilyStr()));
  }
}

void GetBaseBoardInfo(ReportContext& ctx) {
  ReportFile& out = ctx.out;
  WriteEachRecord(
      ctx, &TSmbiosReader::BaseBoardInfo, "No Base Board Info was found",
      [&](const TSmbiosReader&, const TBaseBoardInformation& board) {
        out.WriteReportLine(FirmwareTextLine("Base Board Manufacter: ", board.ManufacturerStr()));
        out.WriteReportLine(FirmwareTextLine("Base Board Product: ", board.ProductStr()));
        out.WriteReportLine(FirmwareTextLine("Base Board Version: ", board.VersionStr()));
        out.WriteReportLine(FirmwareTextLine("Base Board Serial Number: ", board.SerialNumberStr()));
        out.WriteReportLine(FirmwareTextLine("Base Board Asset Tag: ", board.AssetTagStr()));
        out.WriteReportLine(ReportLine("Base Board Feature Flags: ") << ByteToBinary(board.FeatureFlags()));
        out.WriteReportLine(FirmwareTextLine("Base Board Location in Chassis: ", board.LocationinChassisStr()));
        out.WriteReportLine(Format("Base Board Chassis Handle: %0.4x", {board.ChassisHandle()}));
        out.WriteReportLine(
            Format("Base Board Board Type: %0.2x %s", {board.BoardType(), Bytes{board.BoardTypeStr()}}));
        out.WriteReportLine(ReportLine("Base Board Number of Contained Object Handles: ")
                            << std::to_string(board.NumberOfContainedObjectHandles()));
      });
}

void GetEnclosureInfo(ReportContext& ctx) {
  ReportFile& out = ctx.out;
  WriteEachRecord(ctx, &TSmbiosReader::EnclosureInfo, "No Enclosure Info was found",
                  [&](const TSmbiosReader&, const TEnclosureInformation& enclosure) {
                    out.WriteReportLine(FirmwareTextLine("Manufacter: ", enclosure.ManufacturerStr()));
                    out.WriteReportLine(FirmwareTextLine("Version: ", enclosure.VersionStr()));
                    out.WriteReportLine(FirmwareTextLine("Serial Number: ", enclosure.SerialNumberStr()));
                    out.WriteReportLine(FirmwareTextLine("Asset Tag Number: ", enclosure.AssetTagNumberStr()));
                    out.WriteReportLine(FirmwareTextLine("Type: ", enclosure.TypeStr()));
                    out.WriteReportLine(FirmwareTextLine("Power Supply State: ", enclosure.PowerSupplyStateStr()));
                    out.WriteReportLine(FirmwareTextLine("BootUp State: ", enclosure.BootUpStateStr()));
                  });
}

// A table without a BIOS Information structure says so in one line; the OEM
// strings are structures of their own and are listed all the same.
void GetBIOSInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  const TBiosInformation& bios = reader.BiosInfo();
  ReportFile& out = ctx.out;
  if (!bios.Present()) {
    out.WriteReportLine("No BIOS Info was found");
  } else {
    out.WriteReportLine(FirmwareTextLine("Version: ", bios.VersionStr()));
    out.WriteReportLine(Format("Start Segment: %.4x", {bios.StartingAddressSegment()}));
    out.WriteReportLine(Format("Bios Rom Size: %d k", {bios.RomSizeKb()}));
    // FFh marks a release number the firmware does not give.
    const struct {
      const char* tmpl;
      uint8_t value;
    } releases[] = {
        {"System BIOS Major Release: %d", bios.SystemBiosMajorRelease()},
        {"System BIOS Minor Release: %d", bios.SystemBiosMinorRelease()},
        {"Embedded Controller Firmware Major Release: %d", bios.EmbeddedControllerMajorRelease()},
        {"Embedded Controller Firmware Minor Release: %d", bios.EmbeddedControllerMinorRelease()},
    };
    for (const auto& release : releases) {
      if (release.value != 0xFF) out.WriteReportLine(Format(release.tmpl, {release.value}));
    }
  }
  WriteOEMStrings(out, reader);
}

}  // namespace korvane
