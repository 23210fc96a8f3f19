#include "fuzz/run_all_decoders.h"

#include <memory>
#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/report_context.h"
#include "report/report_file.h"

namespace korvane::testing {
namespace {

uint64_t Sum(std::string_view text) {
  uint64_t sum = text.size();
  for (char c : text) sum += static_cast<uint8_t>(c);
  return sum;
}

// Every string number a byte can name, and one past.
constexpr int kStringNumbers[] = {-1, 0, 1, 2, 3, 255, 256};

uint64_t ConfigurationDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TSystemConfInformation& record : reader.SystemConfInfo()) {
    for (int number : kStringNumbers) sum += Sum(record.GetConfString(number));
  }
  for (const TBIOSLanguageInformation& record : reader.BIOSLanguageInfo()) {
    for (int number : kStringNumbers) sum += Sum(record.GetLanguageString(number));
    sum += Sum(record.GetCurrentLanguageStr());
  }
  for (const TGroupAssociationsInformation& record : reader.GroupAssociationsInformation()) {
    sum += Sum(record.GetGroupName());
  }
  return sum;
}

uint64_t PointingBatteryDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TBuiltInPointingDeviceInformation& record : reader.BuiltInPointingDeviceInformation()) {
    sum += Sum(record.GetType()) + Sum(record.GetInterface()) + record.NumberOfButtons();
  }
  for (const TBatteryInformation& record : reader.BatteryInformation()) {
    sum += Sum(record.GetLocationStr()) + Sum(record.GetManufacturerStr()) + Sum(record.GetManufacturerDateStr()) +
           Sum(record.GetSerialNumberStr()) + Sum(record.GetDeviceNameStr()) + Sum(record.GetSBDSVersionNumberStr()) +
           Sum(record.GetSBDSDeviceChemistryStr()) + Sum(record.GetDeviceChemistry());
    if (const auto date = record.GetSBDSManufacturerDate()) sum += Sum(FormatSbdsDate(*date));
    sum += record.DesignCapacity() + record.DesignVoltage() + record.MaximumError() + record.SBDSSerialNumber() +
           record.SBDSManufactureDate() + record.OEMSpecific();
  }
  return sum;
}

template <typename Probes>
uint64_t ProbeDecoders(const Probes& probes) {
  uint64_t sum = 0;
  for (const auto& record : probes) {
    sum += Sum(record.GetDescriptionStr()) + Sum(record.GetLocation()) + Sum(record.GetStatus());
  }
  return sum;
}

uint64_t ProbeCoolingDecoders(const TSmbiosReader& reader) {
  uint64_t sum = ProbeDecoders(reader.VoltageProbeInformation()) + ProbeDecoders(reader.TemperatureProbeInformation()) +
                 ProbeDecoders(reader.ElectricalCurrentProbeInformation());
  for (const TCoolingDeviceInformation& record : reader.CoolingDeviceInformation()) {
    sum += Sum(record.GetDescriptionStr()) + Sum(record.GetDeviceType()) + Sum(record.GetStatus()) +
           record.TemperatureProbeHandle() + record.DeviceTypeAndStatus() + record.CoolingUnitGroup() +
           record.OEMDefined() + record.NominalSpeed();
  }
  for (const TTemperatureProbeInformation& record : reader.TemperatureProbeInformation()) {
    sum += record.LocationAndStatus() + record.MaximumValue() + record.MinimumValue() + record.Resolution() +
           record.Tolerance() + record.Accuracy() + record.OEMDefined() + record.HasNominalValue() +
           record.NominalValue();
  }
  return sum;
}

// Hands the fuzz input's table to the section writers.
struct FixedTableSource : SmbiosTableSource {
  explicit FixedTableSource(const SmbiosTable& t) : table(t) {}
  SmbiosTable ReadTable() const override { return table; }
  SmbiosTable table;
};

struct SilentNotifier : ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

}  // namespace

uint64_t RunAllDecoders(const TSmbiosReader& reader) {
  uint64_t sum = ConfigurationDecoders(reader) + PointingBatteryDecoders(reader) + ProbeCoolingDecoders(reader);
  // ---- MERGE POINT: the decoders of the other record groups ----
  // This branch holds only the decoders of types 12-14, 21-22 and 26-29.
  // When the other groups are merged, add here, through the reader's record
  // arrays, every decoder they declare, for example:
  //   BiosInfo(), SysInfo(), BaseBoardInfo(), EnclosureInfo(), OEMStringsInfo()
  //     (bios_system_records.h: VendorStr, VersionStr, ReleaseDateStr, ..., TypeStr,
  //     BootUpStateStr, PowerSupplyStateStr),
  //   ProcessorInfo() and its L1/L2/L3 cache links, CacheInfo()
  //     (processor_cache_records.h: ProcessorFamilyStr, GetProcessorVoltaje, AssociativityStr, ...),
  //   PortConnectorInfo(), SystemSlotInfo(), OnBoardSystemInfo()
  //     (port_slot_device_records.h: GetConnectorType(byte), PortTypeStr, GetSlotType, ...),
  //   MemoryControllerInfo(), MemoryModuleInfo(), PhysicalMemoryArrayInfo(), MemoryDeviceInfo(),
  //   MemoryArrayMappedAddressInformation(), MemoryDeviceMappedAddressInformation()
  //     (memory_records.h: GetErrorDetectingMethodDescr, GetMemoryTypeStr, GetFormFactor, ...).
  // ---- end of merge point ----
  return sum;
}

void RunAllSectionWriters(const SmbiosTable& table) {
  static constexpr void (*kWriters[])(ReportContext&) = {
      GetSystemInfo,         GetBaseBoardInfo,     GetEnclosureInfo,     GetBIOSInfo,         GetProcessorInfo,
      GetMemoryDeviceInfo,   GetMemDeviceMappedInfo, GetPointingDeviceInfo, GetPortConnectorInfo, GetSystemSlotInfo,
      GetOnBoardSystemInfo,  GetCoolingDeviceInfo, GetTempProbeInfo,     GetBatteryInfo,
  };
  Platform platform;
  platform.smbios = std::make_unique<FixedTableSource>(table);
  SilentNotifier notifier;
  ReportFile out;
  out.Open("/dev/null");
  ReportContext ctx{out, platform, notifier};
  for (auto writer : kWriters) writer(ctx);
  out.Close();
}

}  // namespace korvane::testing
