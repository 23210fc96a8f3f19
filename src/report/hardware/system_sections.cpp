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

void WriteOEMStrings(ReportBody& out, const TSmbiosReader& reader) {
  if (!reader.HasOEMStringsInfo()) return;
  out.Heading("BIOS OEM Info");
  const auto list = out.List("oem_strings");
  for (const TOEMStringsInformation& oem : reader.OEMStringsInfo()) {
    for (int n = 1; n <= oem.Count(); ++n) {
      out.Line("OEM info line %d: %s", {Repeated(n), {{}, Bytes{oem.GetOEMString(n)}}});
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
  ReportBody out = ctx.Body();
  if (!sys.Present()) {
    out.Line("No System Info was found", {});
    return;
  }
  out.Firmware("Manufacter: ", sys.ManufacturerStr(), kPlain, "manufacturer");
  out.Firmware("Product Name: ", sys.ProductNameStr());
  out.Firmware("Version: ", sys.VersionStr());
  out.Firmware("Serial Number: ", sys.SerialNumberStr(), kIdentifying);
  // A structure too short for the UUID (before version 2.1) has none to show.
  const auto uuid = sys.UUID();
  const std::string uuid_text = uuid ? HexBytes(*uuid) : std::string();
  out.Put("UUID: ", Field{{}, uuid ? FieldValue(uuid_text) : FieldValue(), Unit::kNone, kIdentifying});
  if (SmbiosVersionNotBefore(reader.SmbiosVersion(), "2.4")) {
    out.Firmware("SKU Number: ", sys.SKUNumberStr());
    out.Firmware("Family: ", sys.FamilyStr());
  }
}

void GetBaseBoardInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::BaseBoardInfo, "boards", "No Base Board Info was found",
      [](ReportBody& out, const TSmbiosReader&, const TBaseBoardInformation& board) {
        out.Firmware("Base Board Manufacter: ", board.ManufacturerStr(), kPlain, "manufacturer");
        out.Firmware("Base Board Product: ", board.ProductStr(), kPlain, "product");
        out.Firmware("Base Board Version: ", board.VersionStr(), kPlain, "version");
        out.Firmware("Base Board Serial Number: ", board.SerialNumberStr(), kIdentifying, "serial_number");
        out.Firmware("Base Board Asset Tag: ", board.AssetTagStr(), kIdentifying, "asset_tag");
        out.Text("Base Board Feature Flags: ", ByteToBinary(board.FeatureFlags()), kPlain, "feature_flags");
        out.Firmware("Base Board Location in Chassis: ", board.LocationinChassisStr(), kPlain, "location_in_chassis");
        out.Line("Base Board Chassis Handle: %0.4x", {{"chassis_handle", board.ChassisHandle()}});
        out.Line("Base Board Board Type: %0.2x %s",
                 {{"board_type_code", board.BoardType()}, {"board_type", Bytes{board.BoardTypeStr()}}});
        out.Number("Base Board Number of Contained Object Handles: ", board.NumberOfContainedObjectHandles(),
                   Unit::kNone, kPlain, "number_of_contained_object_handles");
      });
}

void GetEnclosureInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::EnclosureInfo, "enclosures", "No Enclosure Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TEnclosureInformation& enclosure) {
                    out.Firmware("Manufacter: ", enclosure.ManufacturerStr(), kPlain, "manufacturer");
                    out.Firmware("Version: ", enclosure.VersionStr());
                    out.Firmware("Serial Number: ", enclosure.SerialNumberStr(), kIdentifying);
                    out.Firmware("Asset Tag Number: ", enclosure.AssetTagNumberStr(), kIdentifying);
                    out.Firmware("Type: ", enclosure.TypeStr());
                    out.Firmware("Power Supply State: ", enclosure.PowerSupplyStateStr());
                    out.Firmware("BootUp State: ", enclosure.BootUpStateStr(), kPlain, "boot_up_state");
                  });
}

// A table without a BIOS Information structure says so in one line; the OEM
// strings are structures of their own and are listed all the same.
void GetBIOSInfo(ReportContext& ctx) {
  const TSmbiosReader reader = MakeSectionReader(ctx);
  const TBiosInformation& bios = reader.BiosInfo();
  ReportBody out = ctx.Body();
  if (!bios.Present()) {
    out.Line("No BIOS Info was found", {});
  } else {
    out.Firmware("Version: ", bios.VersionStr());
    out.Number("Start Segment: %.4x", bios.StartingAddressSegment());
    out.Number("Bios Rom Size: %d k", bios.RomSizeKb(), Unit::kKibibytes, kPlain, "bios_rom_size");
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
      if (release.value != 0xFF) out.Number(release.tmpl, release.value);
    }
  }
  WriteOEMStrings(out, reader);
}

}  // namespace korvane
