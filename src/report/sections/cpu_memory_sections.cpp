/*
 * Writes the BIOS summary, processor and memory parts of the report. Each writer takes one
 * snapshot from its platform source, derives a few values from it and passes the lines to a
 * ReportBody, which feeds both the text report and the JSON document. The order of the calls is
 * therefore the order of the lines. Values the system does not know become null in the document,
 * while the text may leave the line out or print a fallback. The helpers at the top keep the
 * percentages within 0 to 100 even when the counters disagree.
 */
#include "report/sections/cpu_memory_sections.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <optional>

#include "report/format/bios_date.h"
#include "report/sections/cpu_vendor.h"
#include "report/format/regional_settings.h"
#include "report/format/local_time.h"

namespace korvane {
namespace {

const char* ArchitectureText(CpuArchitecture architecture) {
  // Indexed by the enum's number, so the texts must follow the order of CpuArchitecture, and a new
  // enumerator needs its text at the matching place.
  static constexpr const char* kTexts[] = {"Unknown", "X86", "IA64", "X64"};
  return kTexts[static_cast<int>(architecture)];
}

// part * 100 / whole, rounded down, without overflowing for any byte count.
uint64_t PercentOf(uint64_t part, uint64_t whole) {
  // Both sides shrink by the same factor, so the ratio is kept but for rounding. A part of 2^59 in
  // a whole of 2^60 becomes 2^49 in 2^50 and still gives 50.
  while (part > UINT64_MAX / 100) {
    part /= 1024;
    whole /= 1024;
  }
  return whole == 0 ? 0 : part * 100 / whole;
}

uint64_t MemoryLoad(const MemoryStatus& m) {
  // Should the system report more available than total, the used amount is 0 instead of wrapping
  // round to a huge number. With 12 of 16 GiB available, 4 GiB are used and the load is 25.
  const uint64_t used = m.physical_total - std::min(m.physical_available, m.physical_total);
  return std::min<uint64_t>(PercentOf(used, m.physical_total), 100);
}

uint64_t SwapFileUsage(const MemoryStatus& m) {
  // PercentOf gives 0 for an empty whole, which the subtraction below would turn into a usage of
  // 100.
  if (m.commit_total == 0) return 0;
  // The free share is rounded down, so the usage is rounded up: 333 free of 1000 gives 33 free and
  // 67 used.
  return 100 - std::min<uint64_t>(PercentOf(m.commit_available, m.commit_total), 100);
}

}  // namespace

void WriteBiosSummaryLines(ReportContext& ctx) {
  const FirmwareSummary fw = ctx.platform.identity->Firmware();
  ReportBody out = ctx.Body();
  out.Firmware("bios_vendor", "BIOS Vendor: ", fw.bios_vendor);
  // Manufacturer and product go through VendorText so that a maker's placeholder becomes null in
  // the document; the BIOS fields around them are passed on as plain firmware text.
  out.VendorText("system_manufacturer", "System Manufacturer: ", fw.system_manufacturer);
  out.VendorText("system_product_name", "System Product Name: ", fw.system_product_name);
  out.Firmware("bios_name", "BIOS Name: ", fw.bios_name);
  const CivilDate date = ReadBiosDate(fw.bios_date, LocalYear(ctx.Now()));
  // kDayZero stands for a date that could not be told. The document then gets null, while the text
  // line still prints that day in the user's format.
  const bool known = DaysFromCivil(date) != DaysFromCivil(kDayZero);
  // FieldValue keeps only a view of the string, so it needs a named local that lives until Put
  // returns.
  const std::string iso = IsoDate(date);
  out.Put("BIOS Date: ",
          Shown("bios_date", known ? FieldValue(iso) : FieldValue(), FormatShortDate(ctx.regional, DateTm(date))));
}

void WriteCpuInfoLines(ReportContext& ctx) {
  const CpuDescription cpu = ctx.platform.cpu->Describe();
  const CpuVendor vendor = LookUpCpuVendor(cpu.vendor_id);
  ReportBody out = ctx.Body();
  // A known vendor may have no type, as with CentaurHauls: the text report then has no type line
  // and the document has null. An unlisted vendor does get a line, with "Unknown".
  if (vendor.type) {
    out.Text("type", "CPU Type: ", *vendor.type);
  } else {
    out.Model("type", FieldValue());
  }
  out.Text("name", "CPU Name: ", cpu.name);
  out.Text("identifier", "CPU Identifier: ", cpu.identifier);
  out.Text("vendor_id", "CPU Vendor ID: ", cpu.vendor_id);
  out.Text("manufacturer", "CPU Manufacturer: ", vendor.manufacturer);
  out.Text("architecture", "CPU Architecture: ", ArchitectureText(cpu.architecture));
  out.Number("family", "CPU Family: %u", cpu.family);
  out.Number("model", "CPU Model: %u", cpu.model);
  out.Number("processors_count", "CPU Processors Count: %u", cpu.processor_count);
  out.Number("physical_cores", "CPU Physical Cores: %u", cpu.physical_cores);
  out.Number("logical_cores", "CPU Logical Cores: %u", cpu.logical_cores);
  out.Number("stepping", "CPU Stepping: %u", cpu.stepping);
  // The frequency rounded to a customary figure; the measured one follows on its own line.
  out.Number("normal_frequency_mhz", "CPU Normal Frequency: %u", NormalFrequency(cpu.raw_frequency_mhz),
             Unit::kMegahertz);
  out.Number("raw_frequency_mhz", "CPU Raw Frequency: %u", cpu.raw_frequency_mhz, Unit::kMegahertz);
  // Totals of the whole machine, every package counted (null when the
  // system does not tell).
  const auto known = [](uint32_t count) { return count != 0 ? std::optional<uint32_t>(count) : std::nullopt; };
  out.Model("sockets", known(cpu.package_count));
  out.Model("cores", known(cpu.core_count));
  // The same count as processors_count above, but there a 0 is written as 0 and here as null.
  out.Model("threads", known(cpu.processor_count));
}

void WriteGeneralCpuInfoLines(ReportContext& ctx) {
  const CpuFeatures f = ctx.platform.cpu->Features();
  // One row per line of the report, in printing order; a new feature needs only a row here. The
  // keys are checked at compile time, the values are read on each call.
  const struct {
    JsonKey key;
    const char* label;
    bool value;
  } kLines[] = {
      {"mmx_cpu", "MMX CPU: ", f.mmx},
      {"exmmx_cpu", "ExMMX CPU: ", f.ex_mmx},
      {"is_64bit", "64Bits CPU: ", f.is_64bits},
      {"dep_capable_cpu", "DEP Capable CPU: ", f.dep_capable},
      {"fdiv_ok_cpu", "FDIV OK CPU: ", f.fdiv_ok},
      {"hyper_threading_cpu", "Hyper Threading CPU: ", f.hyper_threading},
      {"cpu_has_instruction", "CPU Has Instruction: ", f.has_instruction},
      {"cpu_has_extendedinfo", "CPU Has ExtendedInfo: ", f.has_extended_info},
      {"cpu_has_cacheinfo", "CPU Has CacheInfo: ", f.has_cache_info},
      {"has_3dnow", "3DNow: ", f.amd_3dnow},
      {"has_ex3dnow", "Ex3DNow: ", f.ex_3dnow},
  };
  ReportBody out = ctx.Body();
  for (const auto& line : kLines) out.Bool(line.key, line.label, line.value);
}

void WriteMemoryInfoLines(ReportContext& ctx) {
  // One reading serves all the lines, so the sizes and the percentages belong to the same moment.
  const MemoryStatus m = ctx.platform.memory->Status();
  ReportBody out = ctx.Body();
  out.Number("memory_load_percent", "Memory Load: %u%%", MemoryLoad(m), Unit::kPercent);
  out.Number("total_physical_memory_bytes", "Total physical Memory: %u", m.physical_total, Unit::kBytes);
  out.Number("free_physical_memory_bytes", "Free physical Memory: %u", m.physical_available, Unit::kBytes);
  out.Number("total_virtual_memory_bytes", "Total Virtual Memory: %u", m.virtual_total, Unit::kBytes);
  out.Number("free_virtual_memory_bytes", "Free Virtual Memory: %u", m.virtual_available, Unit::kBytes);
  out.Number("total_page_file_memory_bytes", "Total Page File Memory: %u", m.commit_total, Unit::kBytes);
  out.Number("free_page_file_memory_bytes", "Free Page File Memory: %u", m.commit_available, Unit::kBytes);
  // The one size given in KiB; the division drops a remainder below 1024 bytes.
  out.Number("extended_virtual_memory_kib", "Extended Virtual Memory: %u", m.extended_virtual_available / 1024,
             Unit::kKibibytes);
  out.Number("swap_file_size_bytes", "Swap File Size: %u",
             m.commit_total - std::min(m.commit_available, m.commit_total), Unit::kBytes);
  out.Number("swap_file_usage_percent", "Swap File Usage: %u%%", SwapFileUsage(m), Unit::kPercent);
  out.Number("minimum_app_address", "Minimum App Address: %u", m.min_app_address);
  out.Number("maximum_app_address", "Maximum App Address: %u", m.max_app_address);
}

}  // namespace korvane
