/*
 * Turns the hwmon tree into one list of sensor readings. Sensors checks the class directory, sorts
 * the chip folders and passes each to ReadChip, which appends to the same list. ReadChip walks the
 * kKinds table, gathers the input numbers found for a prefix, then reads the files belonging to
 * each number. A value that cannot be read leaves its field unset, and the reading is listed all
 * the same.
 */
#include "platform/linux/sensors/sensors_linux.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/linux/support/files_linux.h"
#include "platform/linux/support/sysfs_values_linux.h"

namespace korvane {
namespace {

// hwmon's file prefix of each kind and the divisor that makes its unit:
// millidegrees, RPM, millivolts, milliamperes, microwatts.
struct SensorFiles {
  const char* prefix;
  SensorKind kind;
  double divisor;
};

constexpr SensorFiles kKinds[] = {
    {"temp", SensorKind::kTemperature, 1000.0}, {"fan", SensorKind::kFan, 1.0},
    {"in", SensorKind::kVoltage, 1000.0},       {"curr", SensorKind::kCurrent, 1000.0},
    {"power", SensorKind::kPower, 1000000.0},
};

// "temp3_input" gives 3 for "temp"; unset for any other name.
std::optional<unsigned> InputNumber(const std::string& file, std::string_view prefix, std::string_view suffix) {
  // At least one character must be left between prefix and suffix, so "temp_input" is refused
  // before the subtraction below.
  if (!file.starts_with(prefix) || !file.ends_with(suffix) || file.size() <= prefix.size() + suffix.size()) {
    return std::nullopt;
  }
  const std::string_view digits(file.data() + prefix.size(), file.size() - prefix.size() - suffix.size());
  unsigned number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character that is no digit, so the end is checked too:
  // "temp3x_input" would otherwise pass as 3.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// A raw temperature of 45500 with divisor 1000 gives 45.5. An unreadable file gives no value,
// which keeps it apart from a real 0.
std::optional<double> Scaled(const std::string& path, double divisor) {
  const std::optional<int64_t> raw = ReadSysfsSigned(path);
  if (!raw) return std::nullopt;
  return static_cast<double>(*raw) / divisor;
}

// hwmon<N> in numeric order.
bool HwmonBefore(const std::string& a, const std::string& b) {
  // Parsing starts after the five letters of "hwmon", so hwmon2 comes before hwmon10, which text
  // order would reverse. A name with no number there counts as 0.
  const auto number = [](const std::string& name) {
    unsigned n = 0;
    std::from_chars(name.data() + std::min<size_t>(5, name.size()), name.data() + name.size(), n);
    return n;
  };
  return number(a) < number(b);
}

void ReadChip(const std::string& folder, DeviceList<SensorReading>& list) {
  std::optional<std::string> chip = ReadSysfsText(folder + "/name");
  if (!chip) chip = ReadSysfsText(folder + "/device/name");  // older drivers keep it there
  std::optional<std::string> chip_device;
  std::error_code ec;
  if (std::filesystem::exists(folder + "/device", ec)) {
    // The link is resolved to the real device folder, and only the last part of that path is kept.
    chip_device = std::filesystem::canonical(folder + "/device", ec).filename().string();
    if (ec || chip_device->empty()) chip_device.reset();
  }
  const std::vector<std::string> files = DirectoryNames(folder);
  for (const SensorFiles& kind : kKinds) {
    std::vector<unsigned> numbers;
    for (const std::string& file : files) {
      if (const auto n = InputNumber(file, kind.prefix, "_input")) numbers.push_back(*n);
      // Power meters may give only an average.
      if (kind.kind == SensorKind::kPower) {
        const auto n = InputNumber(file, kind.prefix, "_average");
        if (n && std::find(numbers.begin(), numbers.end(), *n) == numbers.end()) numbers.push_back(*n);
      }
    }
    // A power average met before the input of the same number enters that number twice. unique
    // drops only neighbours, so the sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    for (const unsigned n : numbers) {
      const std::string input = kind.prefix + std::to_string(n);
      const std::string base = std::string(folder).append("/").append(input);
      SensorReading reading;
      reading.chip = chip.value_or("");
      reading.chip_device = chip_device;
      reading.input = input;
      reading.kind = kind.kind;
      reading.label = ReadSysfsText(base + "_label");
      reading.value = Scaled(base + "_input", kind.divisor);
      if (!reading.value) reading.value = Scaled(base + "_average", kind.divisor);
      reading.max = Scaled(base + "_max", kind.divisor);
      reading.crit = Scaled(base + "_crit", kind.divisor);
      list.items.push_back(std::move(reading));
    }
  }
}

}  // namespace

DeviceList<SensorReading> LinuxSensorSource::Sensors() const {
  DeviceList<SensorReading> list;
  std::error_code ec;
  if (!std::filesystem::is_directory(hwmon_class_, ec)) return list;  // no hwmon: not available
  list.state = DeviceListState::kListed;
  std::vector<std::string> chips = DirectoryNames(hwmon_class_);
  std::sort(chips.begin(), chips.end(), HwmonBefore);
  for (const std::string& chip : chips) ReadChip(hwmon_class_ + "/" + chip, list);
  return list;
}

}  // namespace korvane
