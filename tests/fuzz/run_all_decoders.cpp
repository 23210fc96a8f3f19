/*
 * Drives the SMBIOS decoding code over one table in two independent ways. RunAllDecoders takes a
 * finished reader, passes it to one helper per group of record classes and adds up what the
 * getters return; the total has no meaning beyond making each result used. RunAllSectionWriters
 * takes the table itself, builds a platform, reader, report file and sink around it, and runs the
 * report code on top. Nothing here checks a decoded value: a fault shows only as a crash, an
 * exception or a finding of whatever checker the program runs under.
 */
#include "fuzz/run_all_decoders.h"

#include <memory>
#include <string_view>

#include "report/hardware/hardware_sections.h"
#include "report/report_context.h"
#include "report/output/report_file.h"
#include "report/render/text_sink.h"

namespace korvane::testing {
namespace {

// Reads every byte of the text, so a view that reaches past its storage is really touched and not
// just measured. "AB" gives 2 + 65 + 66 = 133. The cast to uint8_t makes a byte of 0xFF add 255
// even where char is signed.
uint64_t Sum(std::string_view text) {
  uint64_t sum = text.size();
  for (char c : text) sum += static_cast<uint8_t>(c);
  return sum;
}

// Every string number a byte can name, and one past.
constexpr int kStringNumbers[] = {-1, 0, 1, 2, 3, 255, 256};

// SMBIOS numbers a record's strings from 1 and uses 0 for "no string". The numbers tried are the
// two ends of a byte, 0 and 255, the values just outside it, -1 and 256, and the first three
// strings, so the getters must accept numbers that no string has.
uint64_t ConfigurationDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TSystemConfInformation& record : reader.SystemConfInfo()) {
    for (int number : kStringNumbers) sum += Sum(record.GetConfString(number));
  }
  for (const TBIOSLanguageInformation& record : reader.BIOSLanguageInfo()) {
    for (int number : kStringNumbers) sum += Sum(record.GetLanguageString(number));
    // Takes the string number from the record itself, unlike the loop above, so it follows
    // whatever the table's bytes say.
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
    // The date is optional, and the formatter runs only when the record yields one.
    if (const auto date = record.GetSBDSManufacturerDate()) sum += Sum(FormatSbdsDate(*date));
    sum += record.DesignCapacity() + record.DesignVoltage() + record.MaximumError() + record.SBDSSerialNumber() +
           record.SBDSManufactureDate() + record.OEMSpecific();
  }
  return sum;
}

// A template because the three probe record classes are separate types that share these getter
// names. It accepts any container whose elements offer all three.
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
  // A second pass over the temperature probes, for the numeric fields that ProbeDecoders leaves
  // out. NominalValue() is called whatever HasNominalValue() answers, so it has to give a result
  // for records without that value.
  for (const TTemperatureProbeInformation& record : reader.TemperatureProbeInformation()) {
    sum += record.LocationAndStatus() + record.MaximumValue() + record.MinimumValue() + record.Resolution() +
           record.Tolerance() + record.Accuracy() + record.OEMDefined() + record.HasNominalValue() +
           record.NominalValue();
  }
  return sum;
}

uint64_t BiosSystemDecoders(const TSmbiosReader& reader) {
  // BIOS and system information are single records, not lists, and are read without asking whether
  // the table has them. The reader must therefore have something to return even for an empty
  // table.
  const TBiosInformation& bios = reader.BiosInfo();
  uint64_t sum = Sum(bios.VendorStr()) + Sum(bios.VersionStr()) + Sum(bios.ReleaseDateStr()) +
                 bios.StartingAddressSegment() + bios.RomSize() + bios.ExtendedRomSize() + bios.RomSizeKb() +
                 bios.SystemBiosMajorRelease() + bios.SystemBiosMinorRelease() + bios.EmbeddedControllerMajorRelease() +
                 bios.EmbeddedControllerMinorRelease();
  const TSystemInformation& system = reader.SysInfo();
  sum += Sum(system.ManufacturerStr()) + Sum(system.ProductNameStr()) + Sum(system.VersionStr()) +
         Sum(system.SerialNumberStr()) + Sum(system.SKUNumberStr()) + Sum(system.FamilyStr());
  for (const TBaseBoardInformation& board : reader.BaseBoardInfo()) {
    sum += Sum(board.BoardTypeStr()) + Sum(board.ManufacturerStr()) + Sum(board.ProductStr()) +
           Sum(board.VersionStr()) + Sum(board.SerialNumberStr()) + Sum(board.AssetTagStr()) +
           Sum(board.LocationinChassisStr()) + board.FeatureFlags() + board.ChassisHandle() +
           board.NumberOfContainedObjectHandles() + board.FeatureFlagBits().SetNames().size();
  }
  for (const TEnclosureInformation& enclosure : reader.EnclosureInfo()) {
    sum += Sum(enclosure.ManufacturerStr()) + Sum(enclosure.VersionStr()) + Sum(enclosure.SerialNumberStr()) +
           Sum(enclosure.AssetTagNumberStr()) + Sum(enclosure.TypeStr()) + Sum(enclosure.BootUpStateStr()) +
           Sum(enclosure.PowerSupplyStateStr());
  }
  for (const TOEMStringsInformation& oem : reader.OEMStringsInfo()) {
    // Goes one number past each end of the strings: a count of 2 asks for 0, 1, 2 and 3. The
    // counter is an int, so a count of 255 runs up to 256 and stops, where a byte would wrap and
    // loop forever.
    for (int number = 0; number <= oem.Count() + 1; ++number) sum += Sum(oem.GetOEMString(number));
  }
  return sum;
}

// Shared by the reader's own cache list and the caches reached from a processor. The casts bring
// results of different types to the one type being summed, and SetNames() builds the names of the
// set bits, of which only the number is added.
uint64_t CacheDecoders(const TCacheInformation& cache) {
  return Sum(cache.SocketDesignationStr()) + static_cast<uint64_t>(cache.GetMaximumCacheSize()) +
         static_cast<uint64_t>(cache.GetInstalledCacheSize()) + cache.GetSupportedSRAMType().Bits() +
         cache.GetCurrentSRAMType().Bits() + static_cast<uint64_t>(cache.GetErrorCorrectionType()) +
         static_cast<uint64_t>(cache.GetSystemCacheType()) + Sum(cache.AssociativityStr()) +
         cache.CacheConfiguration() + cache.SupportedSRAMTypeBits().SetNames().size() +
         cache.CurrentSRAMTypeBits().SetNames().size();
}

uint64_t ProcessorCacheDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TCacheInformation& cache : reader.CacheInfo()) sum += CacheDecoders(cache);
  for (const TProcessorInformation& cpu : reader.ProcessorInfo()) {
    // The voltage is multiplied by ten before the cast cuts off the fraction, so 2.5 adds 25 and
    // not 2.
    sum += Sum(cpu.ProcessorManufacturerStr()) + Sum(cpu.SocketDesignationStr()) + Sum(cpu.ProcessorTypeStr()) +
           Sum(cpu.ProcessorFamilyStr()) + Sum(cpu.ProcessorVersionStr()) +
           static_cast<uint64_t>(cpu.GetProcessorVoltaje() * 10) + Sum(cpu.ProcessorUpgradeStr()) +
           Sum(cpu.SerialNumberStr()) + Sum(cpu.AssetTagStr()) + Sum(cpu.PartNumberStr()) + cpu.ExternalClock() +
           cpu.MaxSpeed() + cpu.CurrentSpeed() + cpu.ThreadCount() + cpu.CoreCount() + cpu.CoreEnabled() +
           Sum(cpu.SocketTypeStr()) + cpu.ProcessorCharacteristics() + cpu.CharacteristicBits().SetNames().size();
    // These links may be null, which is why each is tested first. A linked cache is decoded
    // through the processor's pointer even if the list above already covered it, so the link
    // itself gets followed; counting it twice does not matter to the sum.
    for (const TCacheInformation* cache : {cpu.L1Chache, cpu.L2Chache, cpu.L3Chache}) {
      if (cache != nullptr) sum += CacheDecoders(*cache);
    }
  }
  return sum;
}

uint64_t PortSlotDeviceDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TPortConnectorInformation& port : reader.PortConnectorInfo()) {
    // The connector type getter takes the code as an argument, so it is called once with the
    // internal code and once with the external one.
    sum += Sum(port.InternalReferenceDesignatorStr()) + Sum(port.ExternalReferenceDesignatorStr()) +
           Sum(port.GetConnectorType(port.InternalConnectorType())) +
           Sum(port.GetConnectorType(port.ExternalConnectorType())) + Sum(port.PortTypeStr());
  }
  for (const TSystemSlotInformation& slot : reader.SystemSlotInfo()) {
    // Several slot fields are optional; value_or(0) lets an absent one add nothing, where value()
    // would throw and end the run.
    sum += Sum(slot.SlotDesignationStr()) + Sum(slot.GetSlotType()) + Sum(slot.GetSlotDataBusWidth()) +
           Sum(slot.GetCurrentUsage()) + Sum(slot.GetSlotLength()) + slot.SlotID().value_or(0) +
           slot.SlotCharacteristics1().value_or(0) + slot.SlotCharacteristics2().value_or(0) +
           slot.SegmentGroupNumber().value_or(0) + slot.BusNumber().value_or(0) +
           slot.Characteristics1Bits().SetNames().size() + slot.Characteristics2Bits().SetNames().size();
  }
  for (const TOnBoardSystemInformation& device : reader.OnBoardSystemInfo()) {
    sum += device.DeviceType().value_or(0) + device.Enabled().value_or(0) + Sum(device.GetTypeDescription()) +
           Sum(device.GetDescription());
  }
  return sum;
}

uint64_t MemoryDecoders(const TSmbiosReader& reader) {
  uint64_t sum = 0;
  for (const TMemoryControllerInformation& controller : reader.MemoryControllerInfo()) {
    sum += Sum(controller.GetErrorDetectingMethodDescr()) + Sum(controller.GetSupportedInterleaveDescr()) +
           Sum(controller.GetCurrentInterleaveDescr());
  }
  for (const TMemoryModuleInformation& module : reader.MemoryModuleInfo()) {
    sum += Sum(module.GetSocketDesignationDescr());
  }
  for (const TPhysicalMemoryArrayInformation& array : reader.PhysicalMemoryArrayInfo()) {
    sum += Sum(array.GetLocationStr()) + Sum(array.GetUseStr()) + Sum(array.GetErrorCorrectionStr()) +
           array.MaximumCapacity().value_or(0) + array.NumberOfMemoryDevices().value_or(0) +
           array.ExtendedMaximumCapacity().value_or(0);
  }
  for (const TMemoryDeviceInformation& device : reader.MemoryDeviceInfo()) {
    // GetSize() and GetSpeed() are called next to the plain fields ExtendedSize() and Speed(), so
    // both forms are exercised for every device.
    sum += device.GetSize().value_or(0) + Sum(device.GetFormFactor()) + Sum(device.GetMemoryTypeStr()) +
           Sum(device.GetDeviceLocatorStr()) + Sum(device.GetBankLocatorStr()) + Sum(device.ManufacturerStr()) +
           Sum(device.SerialNumberStr()) + Sum(device.AssetTagStr()) + Sum(device.PartNumberStr()) +
           device.TotalWidth().value_or(0) + device.DataWidth().value_or(0) + device.Speed().value_or(0) +
           device.GetSpeed().value_or(0) + device.ExtendedSize();
    // Null when the device has no array linked to it. Reading a field through the pointer checks
    // that the link leads to a live record.
    if (device.PhysicalMemoryArray != nullptr) sum += device.PhysicalMemoryArray->NumberOfMemoryDevices().value_or(0);
  }
  for (const TMemoryDeviceMappedAddressInformation& mapped : reader.MemoryDeviceMappedAddressInformation()) {
    sum += mapped.StartingAddress().value_or(0) + mapped.EndingAddress().value_or(0) +
           mapped.MemoryDeviceHandle().value_or(0) + mapped.ExtendedStartingAddress().value_or(0) +
           mapped.ExtendedEndingAddress().value_or(0) + mapped.PartitionRowPosition().value_or(0);
  }
  return sum;
}

// Hands the fuzz input's table to the section writers.
struct FixedTableSource : SmbiosTableSource {
  // Keeps its own copy, so the source does not depend on how long the caller's table lives.
  // ReadTable() then returns a further copy for each request.
  explicit FixedTableSource(const SmbiosTable& t) : table(t) {}
  SmbiosTable ReadTable() const override { return table; }
  SmbiosTable table;
};

// Drops both kinds of message, so writers can report problems with odd tables without output or a
// stop.
struct SilentNotifier : ReportNotifier {
  void Alert(const std::string&) override {}
  void Remark(const std::string&) override {}
};

}  // namespace

// The helpers only read the reader, so their order is free. The sum is unsigned and wraps on
// overflow, which is well defined.
uint64_t RunAllDecoders(const TSmbiosReader& reader) {
  uint64_t sum = ConfigurationDecoders(reader) + PointingBatteryDecoders(reader) + ProbeCoolingDecoders(reader);
  sum += BiosSystemDecoders(reader) + ProcessorCacheDecoders(reader) + PortSlotDeviceDecoders(reader) +
         MemoryDecoders(reader);
  return sum;
}

void RunAllSectionWriters(const SmbiosTable& table) {
  // The writers share one signature, so they can sit in one array and be called in a loop. A new
  // section writer is not run until it is added here.
  static constexpr void (*kWriters[])(ReportContext&) = {
      GetSystemInfo,        GetBaseBoardInfo,       GetEnclosureInfo,      GetBIOSInfo,          GetProcessorInfo,
      GetMemoryDeviceInfo,  GetMemDeviceMappedInfo, GetPointingDeviceInfo, GetPortConnectorInfo, GetSystemSlotInfo,
      GetOnBoardSystemInfo, GetCoolingDeviceInfo,   GetTempProbeInfo,      GetBatteryInfo,
  };
  Platform platform;
  // The only source this function sets; the rest of the platform stays as its default constructor
  // leaves it, so the writers listed above must manage with that. It has to be set before the
  // reader below dereferences it.
  platform.smbios = std::make_unique<FixedTableSource>(table);
  SilentNotifier notifier;
  ReportFile out;
  out.Open("/dev/null");
  const TSmbiosReader smbios(*platform.smbios);
  const RegionalSettings regional;
  TextSink sink(out, regional);
  // Made last because it is put together from the objects above; being declared earlier, they are
  // also destroyed after it.
  ReportContext ctx{platform, notifier, sink, smbios, regional};
  // All writers get the same context, so their output goes through one sink into one file, which
  // is closed only after the last has finished.
  for (auto writer : kWriters) writer(ctx);
  out.Close();
}

}  // namespace korvane::testing
