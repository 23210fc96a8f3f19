/*
 * Copies the vendor, product and version strings and the virtual machine bit out of a read SMBIOS
 * table for the classifier; whatever the table lacks keeps its default.
 */
#include "report/inventory/smbios_virtualization_facts.h"

namespace korvane {

SmbiosVirtualizationFacts FactsOfTable(const TSmbiosReader& reader) {
  SmbiosVirtualizationFacts facts;
  const TBiosInformation& bios = reader.BiosInfo();
  if (bios.Present()) {
    facts.strings.bios_vendor = bios.VendorStr();
    facts.strings.bios_version = bios.VersionStr();
    // BIOS Characteristics Extension byte 2 (13h, from version 2.4), bit 4.
    constexpr size_t kExtensionByte2 = 0x13;
    constexpr uint8_t kVirtualMachineBit = 0x10;
    // With no such byte the optional stays unset, which keeps "not stated" apart from a clear bit.
    if (const auto byte = bios.FieldByte(kExtensionByte2))
      facts.virtual_machine_bit = (*byte & kVirtualMachineBit) != 0;
  }
  const TSystemInformation& system = reader.SysInfo();
  if (system.Present()) {
    facts.strings.sys_vendor = system.ManufacturerStr();
    facts.strings.product_name = system.ProductNameStr();
    facts.strings.product_version = system.VersionStr();
  }
  // Only the first board and the first enclosure count.
  if (!reader.BaseBoardInfo().empty()) facts.strings.board_vendor = reader.BaseBoardInfo()[0].ManufacturerStr();
  if (!reader.EnclosureInfo().empty()) facts.strings.chassis_vendor = reader.EnclosureInfo()[0].ManufacturerStr();
  return facts;
}

}  // namespace korvane
