/*
 * Lists the batteries of the machine with their identity, capacities, wear and charge state.
 * WriteDeviceList writes the state of the list and opens a record for each battery, and the lambda
 * fills that record. Wear is not read from the source but worked out from two capacities, and the
 * unit and state enumerations become words through tables whose order must match the enumerators.
 */
#include <array>
#include <cmath>

#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"

namespace korvane {
namespace {

// In the order of CapacityUnit.
constexpr std::array<CodedWord, 4> kCapacityUnits = {{
    {"unknown", "Unknown"},
    {"uwh", "µWh"},
    {"uah", "µAh"},
    {"relative", "relative"},
}};
// In the order of BatteryState.
constexpr std::array<CodedWord, 5> kStates = {{
    {"unknown", "Unknown"},
    {"charging", "Charging"},
    {"discharging", "Discharging"},
    {"not_charging", "Not charging"},
    {"full", "Full"},
}};

}  // namespace

// The wear in percent: how much of the design capacity a full charge no
// longer holds (1 - full / design); unset without both or with no design.
std::optional<double> BatteryWearPercent(const BatteryHealth& battery) {
  if (!battery.design_capacity || !battery.full_charge_capacity || *battery.design_capacity == 0) return std::nullopt;
  const double ratio =
      static_cast<double>(*battery.full_charge_capacity) / static_cast<double>(*battery.design_capacity);
  // Scaling by 1000 before rounding and dividing by 10 after it keeps one decimal: 43210 of 50000
  // is a ratio of 0.8642, so 135.8 rounds to 136 and gives 13.6. A full charge above the design
  // capacity gives a negative wear.
  return std::round((1.0 - ratio) * 1000.0) / 10.0;
}

void WriteBatteryHealth(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  WriteDeviceList(body, ctx.platform.batteries->Batteries(), "batteries", [&body](const BatteryHealth& battery) {
    DeviceLines lines(body);
    // One unit is written for the battery and applies to all three capacities below it.
    const CodedWord& unit = WordOf(kCapacityUnits, battery.capacity_unit);
    lines.Text("name", "Battery: ", battery.name);
    lines.Text("manufacturer", "Manufacturer: ", battery.manufacturer, kVendorText);
    lines.Text("model", "Model: ", battery.model, kVendorText);
    lines.Text("serial", "Serial Number: ", battery.serial, kIdentifying | kVendorText);
    lines.Text("technology", "Technology: ", battery.technology);
    body.Put("Capacity Unit: ", Shown("capacity_unit", unit.code, unit.text));
    lines.Number("design_capacity", "Design Capacity: ", battery.design_capacity);
    lines.Number("full_charge_capacity", "Full Charge Capacity: ", battery.full_charge_capacity);
    lines.Number("remaining_capacity", "Remaining Capacity: ", battery.remaining_capacity);
    lines.Real("wear_percent", "Wear: ", BatteryWearPercent(battery), 1, "%", Unit::kPercent);
    lines.Number("cycle_count", "Cycle Count: ", battery.cycle_count);
    lines.Number("charge_percent", "Charge (percent): ", battery.charge_percent, Unit::kPercent);
    const CodedWord& state = WordOf(kStates, battery.state);
    // The code always comes from the enumeration, while the source's own wording, when present,
    // replaces the table's text for the reader.
    body.Put("State: ", Shown("charge_state", state.code, battery.state_text ? *battery.state_text : state.text));
    lines.Text("charge_state_text", "State Text: ", battery.state_text, kModelOnly);
  });
}

}  // namespace korvane
