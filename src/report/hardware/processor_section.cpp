/*
 * Writes one report entry per processor record, with the caches the processor refers to nested
 * inside it. GetProcessorInfo tests the version gates, lets WriteProcessorModel put down the
 * values meant for the document alone, then writes the clock, upgrade and part lines and ends with
 * the L1, L2 and L3 sub-sections. Fields are guarded in two ways, by the table's SMBIOS version or
 * by the structure's length. Both lead to null under the usual key, so a missing value is not
 * mistaken for zero or an empty name.
 */
#include <cmath>
#include <optional>
#include <string>

#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "report/hardware/set_name_list.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

// The names come from the set type's own information. An empty set gives an empty string, so the
// text line then shows a bare pair of brackets.
std::string SRAMTypeNames(TCacheSRAMTypes set) { return SetToNameList(TCacheSRAMTypes::TypeInfo(), set.Bits()); }

void WriteCacheLines(ReportBody& out, const TCacheInformation& cache) {
  out.Firmware("socket_designation", "Socket Designation: ", cache.SocketDesignationStr());
  out.Number("cache_configuration", "Cache Configuration: %.4x", cache.CacheConfiguration());
  out.Number("maximum_cache_size_kib", "Maximum Cache Size: %d Kb", cache.GetMaximumCacheSize(), Unit::kKibibytes);
  out.Number("installed_cache_size_kib", "Installed Cache Size: %d Kb", cache.GetInstalledCacheSize(),
             Unit::kKibibytes);
  // The text keeps the report's own element names; the document has the DMTF ones.
  out.Put("Supported SRAM Type: [%s]", Repeated(SRAMTypeNames(cache.GetSupportedSRAMType())));
  out.Flags({"supported_sram_type", "supported_sram_type_raw"}, cache.SupportedSRAMTypeBits());
  out.Put("Current SRAM Type: [%s]", Repeated(SRAMTypeNames(cache.GetCurrentSRAMType())));
  out.Flags({"current_sram_type", "current_sram_type_raw"}, cache.CurrentSRAMTypeBits());
  out.Coded({"error_correction_type", "error_correction_type_code"},
            "Error Correction Type: ", cache.ErrorCorrectionTypeCoded());
  out.Coded({"system_cache_type", "system_cache_type_code"}, "System Cache Type: ", cache.SystemCacheTypeCoded());
  out.Coded({"associativity", "associativity_code"}, "Associativity: ", cache.AssociativityCoded());
}

// A cache sub-section: written when the processor names a cache (handle not
// 0) and the handle matched one. Two processors naming the same cache both
// get it.
void WriteCacheSubSection(ReportBody& out, std::string_view title, JsonKey key, uint16_t handle,
                          const TCacheInformation* cache) {
  // FFFFh, which SMBIOS also uses for "no cache", is not tested by value; it relies on the pointer
  // being null because no cache record matched.
  if (handle == 0 || cache == nullptr) {
    // The key is written even without a cache, so each processor entry has all three cache keys;
    // the text gets no heading.
    out.Model(key, FieldValue());
    return;
  }
  out.Heading(title);
  // The object stays open as long as `block` lives, which makes the keys of WriteCacheLines nest
  // under this cache. Without the variable they would land among the processor's own keys.
  const auto block = out.Object(key.name());
  WriteCacheLines(out, *cache);
}

// What the text does not print of a processor: its names, codes, counts and
// status, each null where the structure is too short to hold it.
void WriteProcessorModel(ReportBody& out, const TProcessorInformation& cpu) {
  // The offset is the position of the string's number in the structure. Asking InFormattedArea
  // first gives null for a structure that ends earlier, and keeps that apart from a string that is
  // there but empty.
  const auto text = [&cpu](size_t offset) {
    return cpu.InFormattedArea(offset) ? FieldValue(Bytes{cpu.FieldString(offset)}) : FieldValue();
  };
  out.Model("socket_designation", text(0x04));
  out.Model("manufacturer", text(0x07), Unit::kNone, kVendorText);
  out.Model("version", text(0x10), Unit::kNone, kVendorText);
  out.Coded({"processor_type", "processor_type_code"}, cpu.ProcessorTypeCoded());
  out.Coded({"family", "family_code"}, cpu.ProcessorFamilyCoded());
  // The eight ID bytes as stored, as dmidecode prints them ("A7 06 05 00 FF FB EB BF"):
  // a 64-bit number would lose digits in most JSON readers.
  std::string id;
  if (const auto bytes = cpu.ProcessorIdBytes()) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const uint8_t byte : *bytes) {
      // The blank goes before each byte but the first, so none is left at the end. The high nibble
      // comes first: A7h appends kDigits[10] and kDigits[7], giving "A7".
      if (!id.empty()) id += ' ';
      id += kDigits[byte >> 4];
      id += kDigits[byte & 0x0F];
    }
  }
  // With no ID bytes the loop never ran and id is still empty, which stands for null here. Eight
  // zero bytes would still give eight groups of "00".
  out.Model("processor_id", id.empty() ? FieldValue() : FieldValue(id));
  const auto voltage = cpu.VoltageByte();
  // A stored byte of 0 counts as no voltage, just like a missing byte. Otherwise volts become
  // whole millivolts, and rounding matters: a product a hair below 1200 would be cut to 1199 by a
  // plain cast.
  out.Model("voltage_mv",
            voltage && *voltage != 0
                ? FieldValue(static_cast<uint32_t>(std::lround(cpu.GetProcessorVoltaje() * 1000.0)))
                : FieldValue(),
            Unit::kMillivolts);
  // Indexed by the low three status bits, so the array must keep eight entries for the mask 07h to
  // stay in range. The two reserved states share one text; status_code tells them apart.
  static constexpr std::string_view kCpuStates[] = {"unknown", "enabled",  "disabled_by_user", "disabled_by_bios",
                                                    "idle",    "reserved", "reserved",         "other"};
  const auto status = cpu.Status();
  // Bit 6 says whether the socket is populated and bits 0 to 2 give the state: 41h yields true and
  // "enabled", 00h yields false and "unknown".
  out.Model("socket_populated", status ? FieldValue((*status & 0x40) != 0) : FieldValue());
  out.Model("cpu_status", status ? FieldValue(kCpuStates[*status & 0x07]) : FieldValue());
  out.Model("status_code", status);
  // The counts read the "2" words when the byte says FFh.
  const bool has_counts = cpu.HasCounts();
  // One answer governs core count, enabled cores and thread count: the document has all three or
  // null for all three.
  out.Model("core_count", has_counts ? std::optional<uint16_t>(cpu.CoreCount()) : std::nullopt);
  out.Model("core_enabled", has_counts ? std::optional<uint16_t>(cpu.CoreEnabled()) : std::nullopt);
  out.Model("thread_count", has_counts ? std::optional<uint16_t>(cpu.ThreadCount()) : std::nullopt);
}

}  // namespace

void GetProcessorInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::ProcessorInfo, "processors", "No Processor Info was found",
      [](ReportBody& out, const TSmbiosReader& reader, const TProcessorInformation& cpu) {
        // Both gates are tested on the same version string. The thread gate is consulted only
        // inside the part-string branch below, so the thread fields need both gates open.
        const std::string version = reader.SmbiosVersion();
        const bool has_part_strings = SmbiosVersionOpens(version, TSmbiosVersionGate::ProcessorPartStrings);
        const bool has_threads = SmbiosVersionOpens(version, TSmbiosVersionGate::ProcessorThreads);
        // Comes first so that names and IDs lead the processor's entry; it adds nothing to the
        // text, which starts with the External Clock line.
        WriteProcessorModel(out, cpu);
        out.Number("external_clock_mhz", "External Clock: %d  Mhz", cpu.ExternalClock(), Unit::kMegahertz);
        out.Number("maximum_processor_speed_mhz", "Maximum processor speed: %d  Mhz", cpu.MaxSpeed(), Unit::kMegahertz);
        out.Number("current_processor_speed_mhz", "Current processor speed: %d  Mhz", cpu.CurrentSpeed(),
                   Unit::kMegahertz);
        // FFh: the text names the socket by its Socket Type string; the
        // document keeps the code and the string apart.
        out.Put("Processor Upgrade: ", Field{kUnnamed, Bytes{cpu.ProcessorUpgradeStr()}, Unit::kNone, kTextOnly});
        out.Coded({"processor_upgrade", "processor_upgrade_code"}, cpu.ProcessorUpgradeCoded());
        // Offset 32h holds the number of the socket type string. The structure's length decides
        // here, unlike the part strings below, which follow the version.
        out.Model("socket_type", cpu.InFormattedArea(0x32) ? FieldValue(Bytes{cpu.SocketTypeStr()}) : FieldValue());
        // There are three cases: no part strings, part strings without thread fields, and both.
        // Each path writes the same keys, so a key added to one must be added to the others too.
        if (has_part_strings) {
          out.VendorText("serial_number", "Serial Number: ", cpu.SerialNumberStr(), kIdentifying);
          out.VendorText("asset_tag", "Asset Tag: ", cpu.AssetTagStr(), kIdentifying);
          out.VendorText("part_number", "Part Number: ", cpu.PartNumberStr());
          if (has_threads) {
            // This key hangs on the version gates, while thread_count in WriteProcessorModel hangs
            // on HasCounts; the two are decided separately.
            out.Number("threads_count", "Threads Count: %d", cpu.ThreadCount());
            out.Put("Processor Characteristics: %.4x", Repeated(cpu.ProcessorCharacteristics()));
            out.Flags({"processor_characteristics", "processor_characteristics_raw"}, cpu.CharacteristicBits());
          } else {
            out.Model("threads_count", FieldValue());
            out.Flags({"processor_characteristics", "processor_characteristics_raw"}, {});
          }
        } else {
          out.Model("serial_number", FieldValue(), Unit::kNone, kVendorText);
          out.Model("asset_tag", FieldValue(), Unit::kNone, kVendorText);
          out.Model("part_number", FieldValue(), Unit::kNone, kVendorText);
          out.Model("threads_count", FieldValue());
          out.Flags({"processor_characteristics", "processor_characteristics_raw"}, {});
        }
        WriteCacheSubSection(out, "L1 Cache Handle Info", "l1_cache", cpu.L1CacheHandle(), cpu.L1Chache);
        WriteCacheSubSection(out, "L2 Cache Handle Info", "l2_cache", cpu.L2CacheHandle(), cpu.L2Chache);
        WriteCacheSubSection(out, "L3 Cache Handle Info", "l3_cache", cpu.L3CacheHandle(), cpu.L3Chache);
      });
}

}  // namespace korvane
