#include "report/hardware/hardware_sections.h"
#include "report/hardware/set_name_list.h"
#include "report/hardware/section_lines.h"
#include "smbios/version_gate.h"

namespace korvane {
namespace {

std::string SRAMTypeNames(TCacheSRAMTypes set) { return SetToNameList(TCacheSRAMTypes::TypeInfo(), set.Bits()); }

void WriteCacheLines(ReportFile& out, const TCacheInformation& cache) {
  out.WriteReportLine(FirmwareTextLine("Socket Designation: ", cache.SocketDesignationStr()));
  out.WriteReportLine(Format("Cache Configuration: %.4x", {cache.CacheConfiguration()}));
  out.WriteReportLine(Format("Maximum Cache Size: %d Kb", {cache.GetMaximumCacheSize()}));
  out.WriteReportLine(Format("Installed Cache Size: %d Kb", {cache.GetInstalledCacheSize()}));
  out.WriteReportLine(Format("Supported SRAM Type: [%s]", {SRAMTypeNames(cache.GetSupportedSRAMType())}));
  out.WriteReportLine(Format("Current SRAM Type: [%s]", {SRAMTypeNames(cache.GetCurrentSRAMType())}));
  out.WriteReportLine(Format("Error Correction Type: %s",
                             {ErrorCorrectionTypeStr[static_cast<size_t>(cache.GetErrorCorrectionType())]}));
  out.WriteReportLine(
      Format("System Cache Type: %s", {SystemCacheTypeStr[static_cast<size_t>(cache.GetSystemCacheType())]}));
  out.WriteReportLine(FirmwareTextLine("Associativity: ", cache.AssociativityStr()));
}

// A cache sub-section: written when the processor names a cache (handle not
// 0) and the handle matched one. Two processors naming the same cache both
// get it.
void WriteCacheSubSection(ReportFile& out, std::string_view title, uint16_t handle, const TCacheInformation* cache) {
  if (handle == 0 || cache == nullptr) return;
  out.WriteSectionHeading(title);
  WriteCacheLines(out, *cache);
}

}  // namespace

void GetProcessorInfo(ReportContext& ctx) {
  ReportFile& out = ctx.out;
  WriteEachRecord(
      ctx, &TSmbiosReader::ProcessorInfo, "No Processor Info was found",
      [&](const TSmbiosReader& reader, const TProcessorInformation& cpu) {
        const std::string version = reader.SmbiosVersion();
        const bool has_part_strings = SmbiosVersionNotBefore(version, "2.3");
        const bool has_threads = has_part_strings && SmbiosVersionNotBefore(version, "2.5");
        out.WriteReportLine(Format("External Clock: %d  Mhz", {cpu.ExternalClock()}));
        out.WriteReportLine(Format("Maximum processor speed: %d  Mhz", {cpu.MaxSpeed()}));
        out.WriteReportLine(Format("Current processor speed: %d  Mhz", {cpu.CurrentSpeed()}));
        out.WriteReportLine(FirmwareTextLine("Processor Upgrade: ", cpu.ProcessorUpgradeStr()));
        if (has_part_strings) {
          out.WriteReportLine(FirmwareTextLine("Serial Number: ", cpu.SerialNumberStr()));
          out.WriteReportLine(FirmwareTextLine("Asset Tag: ", cpu.AssetTagStr()));
          out.WriteReportLine(FirmwareTextLine("Part Number: ", cpu.PartNumberStr()));
          if (has_threads) {
            out.WriteReportLine(Format("Threads Count: %d", {cpu.ThreadCount()}));
            out.WriteReportLine(Format("Processor Characteristics: %.4x", {cpu.ProcessorCharacteristics()}));
          }
        }
        WriteCacheSubSection(out, "L1 Cache Handle Info", cpu.L1CacheHandle(), cpu.L1Chache);
        WriteCacheSubSection(out, "L2 Cache Handle Info", cpu.L2CacheHandle(), cpu.L2Chache);
        WriteCacheSubSection(out, "L3 Cache Handle Info", cpu.L3CacheHandle(), cpu.L3Chache);
      });
}

}  // namespace korvane
