#include "report/render/prometheus_metrics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "report/hardware/smbios_section_support.h"
#include "report/render/json_text.h"
#include "report/render/placeholder_values.h"
#include "report/render/redacting_sink.h"
#include "smbios/smbios_reader.h"
#include "text/ascii_text.h"

namespace korvane {
namespace {

struct Label {
  std::string_view name;
  std::string value;  // raw bytes; escaped when written
};

struct Sample {
  std::vector<Label> labels;
  double value = 0;
};

// One metric family: its HELP and TYPE lines and its series, written
// together as the text format requires.
struct Family {
  std::string_view name;
  std::string_view help;
  std::vector<Sample> samples;
};

// Every family the export knows, in the order written. All are gauges:
// nothing here only ever grows within one machine's life that a counter's
// reset rules would fit.
enum Metric : size_t {
  kInfo,
  kSmbiosAvailable,
  kMemoryInstalled,
  kMemoryVisible,
  kDiskInfo,
  kDiskSize,
  kDiskHealthRead,
  kDiskSmartOk,
  kDiskPowerOn,
  kDiskEnduranceUsed,
  kDiskReallocated,
  kDiskPending,
  kDiskTemperature,
  kBatteryWear,
  kBatteryCycles,
  kSensorTemperature,
  kDuration,
  kMetricCount,
};

constexpr std::array<std::pair<std::string_view, std::string_view>, kMetricCount> kFamilies = {{
    {"korvane_info", "The machine's identity as labels; always 1."},
    {"korvane_smbios_table_available",
     "1 when the SMBIOS table was read and holds structures (the hardware labels come from it)."},
    {"korvane_memory_installed_bytes", "Memory installed in the slots, as the SMBIOS memory devices give it."},
    {"korvane_memory_visible_bytes", "Physical memory the operating system can use."},
    {"korvane_disk_info", "A physical disk's identity as labels; always 1."},
    {"korvane_disk_size_bytes", "A physical disk's size."},
    {"korvane_disk_health_read", "1 when the disk's health values could be read."},
    {"korvane_disk_smart_ok",
     "1 when the disk's own health verdict is good (SMART or NVMe critical warning), 0 when not."},
    {"korvane_disk_power_on_seconds", "Time the disk has been powered on, from its power-on hours."},
    {"korvane_disk_endurance_used_ratio", "NVMe percentage used of the rated endurance, as a ratio (may exceed 1)."},
    {"korvane_disk_reallocated_sectors", "ATA sectors reallocated (attribute 5, raw)."},
    {"korvane_disk_pending_sectors", "ATA sectors pending reallocation (attribute 197, raw)."},
    {"korvane_disk_temperature_celsius", "The disk's temperature."},
    {"korvane_battery_wear_ratio", "Capacity lost against the design capacity: 1 - full charge / design."},
    {"korvane_battery_charge_cycles", "Charge cycles the battery counts."},
    {"korvane_sensor_temperature_celsius", "A hardware monitoring temperature input."},
    {"korvane_report_duration_seconds", "Time this export took to read the machine."},
}};

std::string Trimmed(std::string_view text) { return std::string(TrimmedBlanks(text)); }

// The serial as a label: empty for a placeholder, the marker when redacting.
std::string SerialLabel(std::string_view raw, bool redact) {
  std::string serial = Trimmed(raw);
  if (IsPlaceholderValue(serial)) return {};
  return redact ? std::string(kRedactedMarker) : serial;
}

// The UUID in its canonical form (lower case, 8-4-4-4-12). From SMBIOS 2.6
// on the first three fields are stored little-endian; before, as they read.
// All zero or all FFh bytes mean "not set": empty.
std::string CanonicalUuid(const std::array<uint8_t, 16>& bytes, uint8_t major, uint8_t minor) {
  const auto all = [&bytes](uint8_t value) {
    return std::all_of(bytes.begin(), bytes.end(), [value](uint8_t b) { return b == value; });
  };
  if (all(0x00) || all(0xFF)) return {};
  std::array<uint8_t, 16> ordered = bytes;
  if (major > 2 || (major == 2 && minor >= 6)) {
    std::reverse(ordered.begin(), ordered.begin() + 4);
    std::reverse(ordered.begin() + 4, ordered.begin() + 6);
    std::reverse(ordered.begin() + 6, ordered.begin() + 8);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < ordered.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[ordered[i] >> 4];
    text += kDigits[ordered[i] & 0x0F];
  }
  return text;
}

// Whole numbers as integers, other values in the shortest form that reads
// back the same.
void AppendValue(std::string& out, double value) {
  std::array<char, 32> buffer{};
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<int64_t>(value)).ptr;
    out.append(buffer.data(), end);
    return;
  }
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  out.append(buffer.data(), end);
}

class Metrics {
 public:
  void Add(Metric metric, std::vector<Label> labels, double value) {
    samples_[metric].push_back(Sample{std::move(labels), value});
  }
  template <typename Number>
  void AddIf(Metric metric, std::vector<Label> labels, const std::optional<Number>& value, double scale = 1) {
    if (value) Add(metric, std::move(labels), static_cast<double>(*value) * scale);
  }

  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < kMetricCount; ++i) {
      if (samples_[i].empty()) continue;
      const auto& [name, help] = kFamilies[i];
      out.append("# HELP ").append(name).append(" ").append(help).append("\n");
      out.append("# TYPE ").append(name).append(" gauge\n");
      for (const Sample& sample : samples_[i]) {
        out.append(name);
        if (!sample.labels.empty()) {
          out += '{';
          for (size_t l = 0; l < sample.labels.size(); ++l) {
            if (l > 0) out += ',';
            out.append(sample.labels[l].name).append("=\"");
            out.append(PrometheusLabelValue(sample.labels[l].value)).append("\"");
          }
          out += '}';
        }
        out += ' ';
        AppendValue(out, sample.value);
        out += '\n';
      }
    }
    return out;
  }

 private:
  std::array<std::vector<Sample>, kMetricCount> samples_;
};

void AddIdentity(Metrics& metrics, const Platform& platform, const TSmbiosReader& smbios, bool redact) {
  std::string maker;
  std::string model;
  std::string serial;
  std::string uuid;
  if (smbios.SysInfo().Present()) {
    const TSystemInformation& sys = smbios.SysInfo();
    maker = Trimmed(sys.ManufacturerStr());
    model = Trimmed(sys.ProductNameStr());
    serial = SerialLabel(sys.SerialNumberStr(), redact);
    if (const auto bytes = sys.UUID()) {
      const TRawSMBIOSData& raw = smbios.RawSMBIOSData();
      uuid = CanonicalUuid(*bytes, raw.SMBIOSMajorVersion, raw.SMBIOSMinorVersion);
      if (redact && !uuid.empty()) uuid = kRedactedMarker;
    }
  }
  const std::string bios_version =
      smbios.BiosInfo().Present() ? Trimmed(smbios.BiosInfo().VersionStr()) : std::string();
  const OsIdentity os = platform.identity->OsNames();
  std::string os_name = os.pretty_name;
  if (os_name.empty()) os_name = Trimmed(os.id + " " + os.version_id);
  metrics.Add(kInfo,
              {{"maker", maker},
               {"model", model},
               {"serial", serial},
               {"uuid", uuid},
               {"bios_version", bios_version},
               {"os", os_name},
               {"kernel", os.kernel_release}},
              1);
  const bool table_read =
      smbios.TableUnavailable() == SmbiosTableUnavailable::kNone && !smbios.SMBiosTablesList().empty();
  metrics.Add(kSmbiosAvailable, {}, table_read ? 1 : 0);
}

void AddMemory(Metrics& metrics, const Platform& platform, const TSmbiosReader& smbios) {
  if (smbios.HasMemoryDeviceInfo()) {
    uint64_t mebibytes = 0;
    for (const TMemoryDeviceInformation& device : smbios.MemoryDeviceInfo()) {
      // FFFFh: the size is unknown; it adds nothing it could vouch for.
      if (device.Size() == 0xFFFF) continue;
      if (const auto size = device.GetSize()) mebibytes += *size;
    }
    metrics.Add(kMemoryInstalled, {}, static_cast<double>(mebibytes) * 1024 * 1024);
  }
  try {
    metrics.Add(kMemoryVisible, {}, static_cast<double>(platform.memory->Status().physical_total));
  } catch (const std::exception&) {
    // No figure to give: the series is left out rather than shown as 0.
  }
}

void AddDisks(Metrics& metrics, const Platform& platform, bool redact) {
  for (const StorageDevice& disk : platform.storage_devices->StorageDevices().items) {
    const std::vector<Label> id = {{"disk", disk.name}};
    metrics.Add(kDiskInfo,
                {{"disk", disk.name},
                 {"model", Trimmed(disk.model.value_or(""))},
                 {"serial", SerialLabel(disk.serial.value_or(""), redact)},
                 {"transport", std::string(StorageTransportName(disk.transport))}},
                1);
    metrics.AddIf(kDiskSize, id, disk.size_bytes);
    const StorageHealth& health = disk.health;
    metrics.Add(kDiskHealthRead, id, health.reading == HealthReading::kRead ? 1 : 0);
    if (health.reading != HealthReading::kRead) continue;
    if (health.passed) metrics.Add(kDiskSmartOk, id, *health.passed ? 1 : 0);
    metrics.AddIf(kDiskPowerOn, id, health.power_on_hours, 3600);
    metrics.AddIf(kDiskEnduranceUsed, id, health.percentage_used, 0.01);
    metrics.AddIf(kDiskReallocated, id, health.reallocated_sectors);
    metrics.AddIf(kDiskPending, id, health.pending_sectors);
    metrics.AddIf(kDiskTemperature, id, health.temperature_celsius);
  }
}

void AddBatteries(Metrics& metrics, const Platform& platform) {
  for (const BatteryHealth& battery : platform.batteries->Batteries().items) {
    const std::vector<Label> id = {{"battery", battery.name}};
    if (battery.design_capacity && battery.full_charge_capacity && *battery.design_capacity > 0) {
      // Lost over design rather than 1 - full / design: the exact ratio where
      // there is one (10 of 50 is 0.2, not 0.19999999999999996).
      const auto design = static_cast<double>(*battery.design_capacity);
      metrics.Add(kBatteryWear, id, (design - static_cast<double>(*battery.full_charge_capacity)) / design);
    }
    metrics.AddIf(kBatteryCycles, id, battery.cycle_count);
  }
}

void AddSensors(Metrics& metrics, const Platform& platform) {
  for (const SensorReading& sensor : platform.sensors->Sensors().items) {
    if (sensor.kind != SensorKind::kTemperature || !sensor.value) continue;
    metrics.Add(kSensorTemperature,
                {{"chip", sensor.chip},
                 {"device", sensor.chip_device.value_or("")},
                 {"sensor", sensor.input},
                 {"label", sensor.label.value_or("")}},
                *sensor.value);
  }
}

}  // namespace

std::string PrometheusLabelValue(std::string_view bytes) {
  std::string utf8;
  SetJsonText(utf8, bytes);
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RenderPrometheusMetrics(const Platform& platform, ReportNotifier& notifier,
                                    const PrometheusOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  Metrics metrics;
  const TSmbiosReader smbios = ReadReportSmbios(platform, notifier);
  AddIdentity(metrics, platform, smbios, options.redact);
  AddMemory(metrics, platform, smbios);
  AddDisks(metrics, platform, options.redact);
  AddBatteries(metrics, platform);
  AddSensors(metrics, platform);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  metrics.Add(kDuration, {}, took.count());
  return metrics.Text();
}

}  // namespace korvane
