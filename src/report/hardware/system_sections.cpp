/*
 * Writes the sections on the system, its base boards, its enclosures and the BIOS. The system and
 * BIOS records are single, so their functions open the report body themselves and test Present(),
 * while boards and enclosures go through WriteEachRecord. A field that the table's version or the
 * structure's length rules out becomes null in the document. GetBIOSInfo ends by calling
 * WriteOEMStrings, which adds its own heading and list.
 */
#include <string>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "smbios/smbios_uuid.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

void WriteOEMStrings(ReportBody& out, const TSmbiosReader& reader) {
  // Leaving before the heading means that a table without OEM strings gets neither an empty
  // heading nor an oem_strings key.
  if (!reader.HasOEMStringsInfo()) return;
  out.Heading("BIOS OEM Info");
  const auto list = out.List("oem_strings");
  for (const TOEMStringsInformation& oem : reader.OEMStringsInfo()) {
    for (int n = 1; n <= oem.Count(); ++n) {
      out.Line("OEM info line %d: %s", {Repeated(n), {kUnnamed, Bytes{oem.GetOEMString(n)}}});
    }
  }
}

}  // namespace

// A table without a System Information structure (or an unreadable table)
// says so in one line, like the sections of the other structure types, rather
// than printing labels that look like a system with empty names.
void GetSystemInfo(ReportContext& ctx) {
  const TSmbiosReader& reader = ctx.smbios;
  const TSystemInformation& sys = reader.SysInfo();
  ReportBody out = ctx.Body();
  // The return leaves the document without any of the keys below. A structure that is present but
  // lacks a UUID or family does get those keys, with null.
  if (!sys.Present()) {
    out.Line("No System Info was found", {});
    return;
  }
  out.VendorText("manufacturer", "Manufacter: ", sys.ManufacturerStr());
  out.VendorText("product_name", "Product Name: ", sys.ProductNameStr());
  out.VendorText("version", "Version: ", sys.VersionStr());
  // kIdentifying marks values that can single out one machine, such as serial numbers, asset tags
  // and the UUID. A new field of that kind needs the flag as well.
  out.VendorText("serial_number", "Serial Number: ", sys.SerialNumberStr(), kIdentifying);
  // A structure too short for the UUID (before version 2.1) has none to show.
  const auto uuid = sys.UUID();
  const std::string uuid_text = uuid ? StoredUuidHex(*uuid) : std::string();
  // Printed even when there is no UUID, with nothing after the label. The document takes its two
  // forms from the Model calls below.
  out.Put("UUID: ", Field{kUnnamed, uuid_text, Unit::kNone, kIdentifying | kTextOnly});
  // The document joins with other tools on the canonical form; the stored
  // bytes stay beside it, also for the two values that mean "none".
  const std::optional<std::string> canonical = uuid ? CanonicalSmbiosUuid(*uuid, reader.SmbiosVersion()) : std::nullopt;
  // Can be null while uuid_raw holds a value, namely when the stored bytes mean "none". The
  // conversion is given the version because SMBIOS changed the byte order of the first three UUID
  // fields between versions.
  out.Model("uuid", canonical ? FieldValue(*canonical) : FieldValue(), Unit::kNone, kIdentifying);
  out.Model("uuid_raw", uuid ? FieldValue(uuid_text) : FieldValue(), Unit::kNone, kIdentifying);
  // In a table older than these two fields they are null in the document and absent from the text;
  // empty strings would look like names the maker left blank.
  if (SmbiosVersionOpens(reader.SmbiosVersion(), TSmbiosVersionGate::SystemSKUAndFamily)) {
    out.VendorText("sku_number", "SKU Number: ", sys.SKUNumberStr());
    out.VendorText("family", "Family: ", sys.FamilyStr());
  } else {
    out.Model("sku_number", FieldValue(), Unit::kNone, kVendorText);
    out.Model("family", FieldValue(), Unit::kNone, kVendorText);
  }
}

void GetBaseBoardInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::BaseBoardInfo, "boards", "No Base Board Info was found",
      [](ReportBody& out, const TSmbiosReader&, const TBaseBoardInformation& board) {
        out.VendorText("manufacturer", "Base Board Manufacter: ", board.ManufacturerStr());
        out.VendorText("product_name", "Base Board Product: ", board.ProductStr());
        out.VendorText("version", "Base Board Version: ", board.VersionStr());
        out.VendorText("serial_number", "Base Board Serial Number: ", board.SerialNumberStr(), kIdentifying);
        out.VendorText("asset_tag", "Base Board Asset Tag: ", board.AssetTagStr(), kIdentifying);
        out.Put("Base Board Feature Flags: ", Repeated(ByteToBinary(board.FeatureFlags())));
        out.Flags({"feature_flags", "feature_flags_raw"}, board.FeatureFlagBits());
        out.Firmware("location_in_chassis", "Base Board Location in Chassis: ", board.LocationinChassisStr());
        // The text pads the handle to four hex digits, so handle 3 prints as 0003; the document
        // gets the number itself.
        out.Line("Base Board Chassis Handle: %0.4x", {{"chassis_handle", board.ChassisHandle()}});
        // Decoded once and used twice. The text wants number and name on one line, with code 0Ah
        // printed as "0a" and then its name, so Coded does not fit and the code goes to the
        // document through its own Model call.
        const CodedText board_type = board.BoardTypeCoded();
        out.Line("Base Board Board Type: %0.2x %s",
                 {Repeated(board.BoardType()), ReportBody::CodedTextField("board_type", board_type)});
        out.Model("board_type_code", board_type.code);
        out.Number("number_of_contained_object_handles",
                   "Base Board Number of Contained Object Handles: ", board.NumberOfContainedObjectHandles());
      });
}

void GetEnclosureInfo(ReportContext& ctx) {
  WriteEachRecord(ctx, &TSmbiosReader::EnclosureInfo, "enclosures", "No Enclosure Info was found",
                  [](ReportBody& out, const TSmbiosReader&, const TEnclosureInformation& enclosure) {
                    out.VendorText("manufacturer", "Manufacter: ", enclosure.ManufacturerStr());
                    out.VendorText("version", "Version: ", enclosure.VersionStr());
                    // Serial number and asset tag carry the identifying flag, as on the base
                    // board; manufacturer and version, which many machines share, do not.
                    out.VendorText("serial_number", "Serial Number: ", enclosure.SerialNumberStr(), kIdentifying);
                    out.VendorText("asset_tag", "Asset Tag Number: ", enclosure.AssetTagNumberStr(), kIdentifying);
                    out.Coded({"type", "type_code"}, "Type: ", enclosure.TypeCoded());
                    out.Coded({"power_supply_state", "power_supply_state_code"},
                              "Power Supply State: ", enclosure.PowerSupplyStateCoded());
                    out.Coded({"boot_up_state", "boot_up_state_code"}, "BootUp State: ", enclosure.BootUpStateCoded());
                  });
}

// A table without a BIOS Information structure says so in one line; the OEM
// strings are structures of their own and are listed all the same.
void GetBIOSInfo(ReportContext& ctx) {
  const TSmbiosReader& reader = ctx.smbios;
  const TBiosInformation& bios = reader.BiosInfo();
  ReportBody out = ctx.Body();
  if (!bios.Present()) {
    // There is no return here, unlike in GetSystemInfo, because control must still reach
    // WriteOEMStrings at the end.
    out.Line("No BIOS Info was found", {});
  } else {
    out.Firmware("version", "Version: ", bios.VersionStr());
    out.Number("start_segment", "Start Segment: %.4x", bios.StartingAddressSegment());
    out.Number("bios_rom_size_kib", "Bios Rom Size: %d k", bios.RomSizeKb(), Unit::kKibibytes);
    // FFh marks a release number the firmware does not give.
    const struct {
      JsonKey key;
      // Each template needs exactly one integer conversion, since Number receives it together with
      // the single value of its row.
      const char* tmpl;
      uint8_t value;
    } releases[] = {
        {"system_bios_major_release", "System BIOS Major Release: %d", bios.SystemBiosMajorRelease()},
        {"system_bios_minor_release", "System BIOS Minor Release: %d", bios.SystemBiosMinorRelease()},
        {"embedded_controller_firmware_major_release", "Embedded Controller Firmware Major Release: %d",
         bios.EmbeddedControllerMajorRelease()},
        {"embedded_controller_firmware_minor_release", "Embedded Controller Firmware Minor Release: %d",
         bios.EmbeddedControllerMinorRelease()},
    };
    // All rows follow one rule: a value of 4 is printed and stored, while FFh prints nothing and
    // stores null, so no line claims a release 255.
    for (const auto& release : releases) {
      if (release.value != 0xFF) {
        out.Number(release.key, release.tmpl, release.value);
      } else {
        out.Model(release.key, FieldValue());
      }
    }
  }
  WriteOEMStrings(out, reader);
}

}  // namespace korvane
