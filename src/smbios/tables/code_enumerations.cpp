/*
 * Gathers the names that the code tables and flag fields can produce into lists, each paired with
 * its enumeration name. Tables that know their listed codes supply the list through ListedTexts,
 * while plain arrays of texts go through AllOf. Both ways drop repeated texts and keep the first
 * occurrence. The lists are built anew on every call, so they follow any edit of the tables.
 */
#include "smbios/tables/code_enumerations.h"

#include <span>

#include "smbios/records/processor_cache_records.h"
#include "smbios/tables/bios_system_tables.h"
#include "smbios/tables/coded_text.h"
#include "smbios/tables/flag_name_tables.h"
#include "smbios/tables/memory_tables.h"
#include "smbios/tables/pointing_battery_tables.h"
#include "smbios/tables/port_slot_device_tables.h"
#include "smbios/tables/probe_cooling_tables.h"
#include "smbios/tables/processor_cache_tables.h"

namespace korvane {
namespace {

// Collects the texts of a plain array in index order. Such an array has no record of which codes
// are listed, so an empty text is what marks an entry to leave out, as with reserved flag bits.
std::vector<std::string_view> AllOf(std::span<const std::string_view> texts) {
  std::vector<std::string_view> listed;
  for (std::string_view text : texts) {
    if (!text.empty()) AppendOnce(listed, text);
  }
  return listed;
}

// The family is read from the byte table or from the word table.
std::vector<std::string_view> ProcessorFamilies() {
  // The byte table's names come first and the word table adds only those not yet present, so a
  // family named in both appears once, at its place in the byte table. The merged list is
  // therefore not in overall code order.
  std::vector<std::string_view> texts = kProcessorFamilyTexts.ListedTexts();
  for (std::string_view text : kProcessorFamily2Texts.ListedTexts()) AppendOnce(texts, text);
  return texts;
}

}  // namespace

// The two cache arrays are cut at kFirstCacheCode, so entries below that index never reach the
// list even when they hold a text.
std::vector<NamedTexts> CodeEnumerations() {
  return {
      {"board_type", kBoardTypeTexts.ListedTexts()},
      {"chassis_type", kEnclosureTypeTexts.ListedTexts()},
      {"chassis_state", kEnclosureStateTexts.ListedTexts()},
      {"processor_type", kProcessorTypeTexts.ListedTexts()},
      {"processor_family", ProcessorFamilies()},
      {"processor_upgrade", kProcessorUpgradeTexts.ListedTexts()},
      {"cache_error_correction_type", AllOf(std::span(ErrorCorrectionTypeStr).subspan(kFirstCacheCode))},
      {"cache_system_cache_type", AllOf(std::span(SystemCacheTypeStr).subspan(kFirstCacheCode))},
      {"cache_associativity", kCacheAssociativityTexts.ListedTexts()},
      {"port_connector_type", kConnectorTypeTexts.ListedTexts()},
      {"port_type", kPortTypeTexts.ListedTexts()},
      {"slot_type", kSlotTypeTexts.ListedTexts()},
      {"slot_data_bus_width", kSlotDataBusWidthTexts.ListedTexts()},
      {"slot_current_usage", kSlotCurrentUsageTexts.ListedTexts()},
      {"slot_length", kSlotLengthTexts.ListedTexts()},
      {"onboard_device_type", kOnBoardDeviceTypeTexts.ListedTexts()},
      {"memctrl_error_detecting_method", kMemoryErrorDetectingMethodTexts.ListedTexts()},
      {"memctrl_interleave", kMemoryInterleaveTexts.ListedTexts()},
      {"memory_array_location", kMemoryArrayLocationTexts.ListedTexts()},
      {"memory_array_use", kMemoryArrayUseTexts.ListedTexts()},
      {"memory_array_error_correction", kMemoryErrorCorrectionTexts.ListedTexts()},
      {"memory_form_factor", kMemoryFormFactorTexts.ListedTexts()},
      {"memory_type", kMemoryTypeTexts.ListedTexts()},
      {"pointing_device_type", kPointingDeviceTypeTexts.ListedTexts()},
      {"pointing_device_interface", kPointingDeviceInterfaceTexts.ListedTexts()},
      {"battery_device_chemistry", kBatteryChemistryTexts.ListedTexts()},
      {"cooling_device_type", kCoolingDeviceTypeTexts.ListedTexts()},
      {"probe_status", kProbeStatusTexts.ListedTexts()},
      {"temperature_probe_location", kTemperatureProbeLocationTexts.ListedTexts()},
      {"voltage_current_probe_location", kVoltageCurrentProbeLocationTexts.ListedTexts()},
  };
}

// The position of a name in these lists is not its bit number, because skipped reserved bits and
// repeated names close the gaps: names at bits 0 and 2 end up at positions 0 and 1.
std::vector<NamedTexts> FlagEnumerations() {
  return {
      {"board_feature_flag", AllOf(kBoardFeatureFlagNames)},
      {"processor_characteristic", AllOf(kProcessorCharacteristicNames)},
      {"cache_sram_type_bit", AllOf(kCacheSramTypeNames)},
      {"slot_characteristic_1", AllOf(kSlotCharacteristics1Names)},
      {"slot_characteristic_2", AllOf(kSlotCharacteristics2Names)},
  };
}

}  // namespace korvane
