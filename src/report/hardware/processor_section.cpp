#include "report/hardware/hardware_sections.h"
#include "report/hardware/section_lines.h"
#include "report/hardware/set_name_list.h"
#include "smbios/smbios_version_gates.h"

namespace korvane {
namespace {

std::string SRAMTypeNames(TCacheSRAMTypes set) { return SetToNameList(TCacheSRAMTypes::TypeInfo(), set.Bits()); }

void WriteCacheLines(ReportBody& out, const TCacheInformation& cache) {
  out.Firmware("socket_designation", "Socket Designation: ", cache.SocketDesignationStr());
  out.Number("cache_configuration", "Cache Configuration: %.4x", cache.CacheConfiguration());
  out.Number("maximum_cache_size_kib", "Maximum Cache Size: %d Kb", cache.GetMaximumCacheSize(), Unit::kKibibytes);
  out.Number("installed_cache_size_kib", "Installed Cache Size: %d Kb", cache.GetInstalledCacheSize(),
             Unit::kKibibytes);
  out.Put("Supported SRAM Type: [%s]", {"supported_sram_type", SRAMTypeNames(cache.GetSupportedSRAMType())});
  out.Put("Current SRAM Type: [%s]", {"current_sram_type", SRAMTypeNames(cache.GetCurrentSRAMType())});
  out.Put("Error Correction Type: %s",
          {"error_correction_type", ErrorCorrectionTypeStr[static_cast<size_t>(cache.GetErrorCorrectionType())]});
  out.Put("System Cache Type: %s",
          {"system_cache_type", SystemCacheTypeStr[static_cast<size_t>(cache.GetSystemCacheType())]});
  out.Firmware("associativity", "Associativity: ", cache.AssociativityStr());
}

// A cache sub-section: written when the processor names a cache (handle not
// 0) and the handle matched one. Two processors naming the same cache both
// get it.
void WriteCacheSubSection(ReportBody& out, std::string_view title, std::string_view key, uint16_t handle,
                          const TCacheInformation* cache) {
  if (handle == 0 || cache == nullptr) return;
  out.Heading(title);
  const auto block = out.Object(key);
  WriteCacheLines(out, *cache);
}

}  // namespace

void GetProcessorInfo(ReportContext& ctx) {
  WriteEachRecord(
      ctx, &TSmbiosReader::ProcessorInfo, "processors", "No Processor Info was found",
      [](ReportBody& out, const TSmbiosReader& reader, const TProcessorInformation& cpu) {
        const std::string version = reader.SmbiosVersion();
        const bool has_part_strings = SmbiosVersionOpens(version, TSmbiosVersionGate::ProcessorPartStrings);
        const bool has_threads = SmbiosVersionOpens(version, TSmbiosVersionGate::ProcessorThreads);
        out.Number("external_clock_mhz", "External Clock: %d  Mhz", cpu.ExternalClock(), Unit::kMegahertz);
        out.Number("maximum_processor_speed_mhz", "Maximum processor speed: %d  Mhz", cpu.MaxSpeed(), Unit::kMegahertz);
        out.Number("current_processor_speed_mhz", "Current processor speed: %d  Mhz", cpu.CurrentSpeed(),
                   Unit::kMegahertz);
        out.Firmware("processor_upgrade", "Processor Upgrade: ", cpu.ProcessorUpgradeStr());
        if (has_part_strings) {
          out.Firmware("serial_number", "Serial Number: ", cpu.SerialNumberStr(), kIdentifying);
          out.Firmware("asset_tag", "Asset Tag: ", cpu.AssetTagStr(), kIdentifying);
          out.Firmware("part_number", "Part Number: ", cpu.PartNumberStr());
          if (has_threads) {
            out.Number("threads_count", "Threads Count: %d", cpu.ThreadCount());
            out.Number("processor_characteristics", "Processor Characteristics: %.4x", cpu.ProcessorCharacteristics());
          }
        }
        WriteCacheSubSection(out, "L1 Cache Handle Info", "l1_cache", cpu.L1CacheHandle(), cpu.L1Chache);
        WriteCacheSubSection(out, "L2 Cache Handle Info", "l2_cache", cpu.L2CacheHandle(), cpu.L2Chache);
        WriteCacheSubSection(out, "L3 Cache Handle Info", "l3_cache", cpu.L3CacheHandle(), cpu.L3Chache);
      });
}

}  // namespace korvane
