/*
 * Turns readings of the firmware, processor and memory from ctx.platform into labelled lines on
 * ctx.out. Each Write function fetches its struct once, before its first line, so the lines of one
 * section describe one reading. The helpers above them hold the arithmetic: shares that must not
 * overflow or divide by zero, and differences of unsigned counts that must not wrap. Nothing is
 * kept between calls.
 */
#include "report/cpu_memory_sections.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "report/bios_date.h"
#include "report/cpu_vendor.h"
#include "report/regional_settings.h"
#include "report/local_time.h"

namespace korvane {
namespace {

const char* ArchitectureText(CpuArchitecture architecture) {
  // Indexed by the enumerator's number, so the order here must follow CpuArchitecture, and a new
  // enumerator needs its text at the same position.
  static constexpr const char* kTexts[] = {"Unknown", "X86", "IA64", "X64"};
  return kTexts[static_cast<int>(architecture)];
}

// tm_year counts from 1900, so 125 gives 2025.
int64_t CurrentYear(const ReportContext& ctx) { return LocalTime(ctx.Now()).tm_year + 1900; }

// part * 100 / whole, rounded down, without overflowing for any byte count.
uint64_t PercentOf(uint64_t part, uint64_t whole) {
  // Dividing both sides by 1024 keeps their ratio while bringing the product back into range. With
  // part 2^60 and whole 2^61, one pass leaves 2^50 and 2^51, and the result is 50.
  while (part > UINT64_MAX / 100) {
    part /= 1024;
    whole /= 1024;
  }
  // A zero here is either a total that was zero from the start or one that the scaling above
  // shrank to zero; both give 0 instead of a division by zero.
  return whole == 0 ? 0 : part * 100 / whole;
}

uint64_t MemoryLoad(const MemoryStatus& m) {
  // The available count is capped at the total because the unsigned subtraction would otherwise
  // wrap to a huge number. A total of 16000 with 4000 available gives 12000 used, a load of 75.
  const uint64_t used = m.physical_total - std::min(m.physical_available, m.physical_total);
  return std::min<uint64_t>(PercentOf(used, m.physical_total), 100);
}

uint64_t SwapFileUsage(const MemoryStatus& m) {
  // PercentOf answers 0 for a zero total, which the subtraction below would turn into 100% used.
  if (m.commit_total == 0) return 0;
  // The free share is rounded down, so the used share is rounded up: 335 available of 1000 is 33%
  // free and 67% used.
  return 100 - std::min<uint64_t>(PercentOf(m.commit_available, m.commit_total), 100);
}

}  // namespace

void WriteBiosSummaryLines(ReportContext& ctx) {
  const FirmwareSummary fw = ctx.platform.identity->Firmware();
  ReportFile& out = ctx.out;
  out.WriteReportLine(ReportLine("BIOS Vendor: ") << Bytes{fw.bios_vendor});
  out.WriteReportLine(ReportLine("System Manufacturer: ") << Bytes{fw.system_manufacturer});
  out.WriteReportLine(ReportLine("System Product Name: ") << Bytes{fw.system_product_name});
  out.WriteReportLine(ReportLine("BIOS Name: ") << Bytes{fw.bios_name});
  // The year handed to the date reader comes from the report's own clock, and the result is
  // printed in the regional short format, not in the firmware's spelling.
  const std::tm date = DateTm(ReadBiosDate(fw.bios_date, CurrentYear(ctx)));
  out.WriteReportLine(ReportLine("BIOS Date: ") << RegionalSettings::Current().FormatShortDate(date));
}

void WriteCpuInfoLines(ReportContext& ctx) {
  const CpuDescription cpu = ctx.platform.cpu->Describe();
  const CpuVendor vendor = LookUpCpuVendor(cpu.vendor_id);
  ReportFile& out = ctx.out;
  // This line is left out when the lookup finds no type, while the manufacturer line below is
  // written either way.
  if (vendor.type) out.WriteReportLine(ReportLine("CPU Type: ") << *vendor.type);
  out.WriteReportLine(ReportLine("CPU Name: ") << cpu.name);
  out.WriteReportLine(ReportLine("CPU Identifier: ") << cpu.identifier);
  out.WriteReportLine(ReportLine("CPU Vendor ID: ") << cpu.vendor_id);
  out.WriteReportLine(ReportLine("CPU Manufacturer: ") << vendor.manufacturer);
  out.WriteReportLine(ReportLine("CPU Architecture: ") << ArchitectureText(cpu.architecture));
  out.WriteReportLine(Format("CPU Family: %u", {cpu.family}));
  out.WriteReportLine(Format("CPU Model: %u", {cpu.model}));
  out.WriteReportLine(Format("CPU Processors Count: %u", {cpu.processor_count}));
  out.WriteReportLine(Format("CPU Physical Cores: %u", {cpu.physical_cores}));
  out.WriteReportLine(Format("CPU Logical Cores: %u", {cpu.logical_cores}));
  out.WriteReportLine(Format("CPU Stepping: %u", {cpu.stepping}));
  out.WriteReportLine(Format("CPU Normal Frequency: %u", {NormalFrequency(cpu.raw_frequency_mhz)}));
  out.WriteReportLine(Format("CPU Raw Frequency: %u", {cpu.raw_frequency_mhz}));
}

void WriteGeneralCpuInfoLines(ReportContext& ctx) {
  const CpuFeatures f = ctx.platform.cpu->Features();
  const struct {
    const char* label;
    bool value;
  } kLines[] = {
      {"MMX CPU: ", f.mmx},
      {"ExMMX CPU: ", f.ex_mmx},
      {"64Bits CPU: ", f.is_64bits},
      {"DEP Capable CPU: ", f.dep_capable},
      {"FDIV OK CPU: ", f.fdiv_ok},
      {"Hyper Threading CPU: ", f.hyper_threading},
      {"CPU Has Instruction: ", f.has_instruction},
      {"CPU Has ExtendedInfo: ", f.has_extended_info},
      {"CPU Has CacheInfo: ", f.has_cache_info},
      {"3DNow: ", f.amd_3dnow},
      {"Ex3DNow: ", f.ex_3dnow},
  };
  for (const auto& line : kLines) ctx.out.WriteReportLine(ReportLine(line.label) << BoolText(line.value));
}

void WriteMemoryInfoLines(ReportContext& ctx) {
  const MemoryStatus m = ctx.platform.memory->Status();
  ReportFile& out = ctx.out;
  out.WriteReportLine(Format("Memory Load: %u%%", {MemoryLoad(m)}));
  out.WriteReportLine(Format("Total physical Memory: %u", {m.physical_total}));
  out.WriteReportLine(Format("Free physical Memory: %u", {m.physical_available}));
  out.WriteReportLine(Format("Total Virtual Memory: %u", {m.virtual_total}));
  out.WriteReportLine(Format("Free Virtual Memory: %u", {m.virtual_available}));
  out.WriteReportLine(Format("Total Page File Memory: %u", {m.commit_total}));
  out.WriteReportLine(Format("Free Page File Memory: %u", {m.commit_available}));
  // Divided by 1024 and rounded down, unlike the other memory amounts here, which are written as
  // delivered.
  out.WriteReportLine(Format("Extended Virtual Memory: %u", {m.extended_virtual_available / 1024}));
  // The value is the total less what is available, capped as in MemoryLoad, so an available count
  // above the total gives 0.
  out.WriteReportLine(Format("Swap File Size: %u", {m.commit_total - std::min(m.commit_available, m.commit_total)}));
  out.WriteReportLine(Format("Swap File Usage: %u%%", {SwapFileUsage(m)}));
  out.WriteReportLine(Format("Minimum App Address: %u", {m.min_app_address}));
  out.WriteReportLine(Format("Maximum App Address: %u", {m.max_app_address}));
}

}  // namespace korvane
