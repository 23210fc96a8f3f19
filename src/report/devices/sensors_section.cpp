#include <array>

#include "report/devices/device_lines.h"
#include "report/devices/device_sections.h"

namespace korvane {
namespace {

// In the order of SensorKind: the document's word and the text's decimals.
struct KindForm {
  const char* code;
  int decimals;
};
constexpr std::array<KindForm, static_cast<size_t>(SensorKind::kCount)> kKinds = {{
    {"temperature", 1},
    {"fan", 0},
    {"voltage", 3},
    {"current", 3},
    {"power", 3},
}};

}  // namespace

void WriteSensors(ReportContext& ctx) {
  ReportBody body = ctx.Body();
  WriteDeviceList(body, ctx.platform.sensors->Sensors(), "sensors", [&body](const SensorReading& sensor) {
    const auto index = static_cast<size_t>(sensor.kind);
    const KindForm& kind = kKinds[index < kKinds.size() ? index : 0];
    const std::string_view unit = SensorUnit(sensor.kind);
    DeviceLines lines(body);
    lines.Text("chip", "Chip: ", sensor.chip);
    lines.Text("chip_device", "Chip Device: ", sensor.chip_device);
    lines.Text("input", "Input: ", sensor.input);
    lines.Text("label", "Label: ", sensor.label);
    lines.Text("kind", "Kind: ", kind.code);
    // Values of every kind share the members: "unit" names the unit.
    lines.Text("unit", "Unit: ", unit);
    lines.Real("value", "Value: ", sensor.value, kind.decimals, unit);
    lines.Real("max", "Max: ", sensor.max, kind.decimals, unit);
    lines.Real("crit", "Critical: ", sensor.crit, kind.decimals, unit);
  });
}

}  // namespace korvane
