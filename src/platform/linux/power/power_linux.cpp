/*
 * Turns the supplies listed in sysfs into one power status for the whole machine. Status reads
 * each supply into a SupplyReading, and BuildPowerStatus, which touches no files, sorts them into
 * mains and batteries and combines the batteries' level and time left. Values that cannot be
 * worked out keep the defaults of PowerStatus.
 */
#include "platform/linux/power/power_linux.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/linux/support/text_file_linux.h"

namespace korvane {
namespace {

// The three level bits exclude each other, while charging is added on top: 80 percent and charging
// gives 1 | 8 = 9.
constexpr uint8_t kFlagHigh = 1;
constexpr uint8_t kFlagLow = 2;
constexpr uint8_t kFlagCritical = 4;
constexpr uint8_t kFlagCharging = 8;
constexpr uint8_t kFlagNoBattery = 128;
constexpr uint8_t kUnknown = 255;

// The percentage of all batteries together: stored over full energy (or
// charge) where every battery gives both, else the mean of their capacities.
int CombinedPercent(const std::vector<const SupplyReading*>& batteries) {
  long long now = 0;
  long long full = 0;
  bool whole = true;
  for (const SupplyReading* b : batteries) {
    // An unset optional compares less than any number, so these tests also make the dereferences
    // below valid.
    if (b->energy_now >= 0 && b->energy_full > 0) {
      now += *b->energy_now;
      full += *b->energy_full;
    } else if (b->charge_now >= 0 && b->charge_full > 0) {
      now += *b->charge_now;
      full += *b->charge_full;
    } else {
      whole = false;
    }
  }
  // Half of full is added to round to nearest: 2 of 3 gives (200 + 1) / 3 = 67. The cap is for
  // batteries holding more than their stated full value.
  if (whole && full > 0) return static_cast<int>(std::min<long long>(100, (now * 100 + full / 2) / full));
  long long sum = 0;
  int count = 0;
  for (const SupplyReading* b : batteries) {
    if (b->capacity >= 0) {
      sum += std::min<long long>(*b->capacity, 100);
      ++count;
    }
  }
  // The mean is cut, not rounded: 50 and 75 give 62. Batteries without a capacity are left out.
  return count == 0 ? -1 : static_cast<int>(sum / count);
}

// Seconds left at the present drain, -1 when not discharging or not known.
long long RemainingSeconds(const std::vector<const SupplyReading*>& batteries) {
  long long seconds = 0;
  bool any = false;
  for (const SupplyReading* b : batteries) {
    if (b->status != "Discharging") continue;
    // Some drivers give the drain as a negative number.
    const long long power = std::llabs(b->power_now.value_or(0));
    const long long current = std::llabs(b->current_now.value_or(0));
    if (b->energy_now >= 0 && power > 0) {
      // Hours become seconds: 30000000 µWh at 10000000 µW give 10800. The times of several
      // batteries are added, as if they drained one after the other.
      seconds += *b->energy_now * 3600 / power;
    } else if (b->charge_now >= 0 && current > 0) {
      seconds += *b->charge_now * 3600 / current;
    } else {
      // One discharging battery without a known drain makes the whole time unknown, as the sum
      // would be too short.
      return -1;
    }
    any = true;
  }
  return any ? seconds : -1;
}

std::optional<long long> ReadOptional(const std::filesystem::path& dir, const char* name) {
  return ReadNumberFile((dir / name).string());
}

}  // namespace

PowerStatus BuildPowerStatus(const std::vector<SupplyReading>& supplies) {
  PowerStatus status;
  std::vector<const SupplyReading*> batteries;
  bool any_mains = false;
  bool mains_online = false;
  bool mains_unknown = false;
  for (const SupplyReading& s : supplies) {
    // A battery without a "present" value counts as present.
    if (s.type == "Battery" && s.present.value_or(1) != 0) batteries.push_back(&s);
    if (s.type != "Mains") continue;
    any_mains = true;
    if (!s.online)
      mains_unknown = true;
    else if (*s.online > 0)
      mains_online = true;
  }
  if (supplies.empty()) {
    // A machine with no supply information reports as a desktop on mains.
    status.ac_line_status = 1;
    status.battery_flag = kFlagNoBattery;
    return status;
  }
  // One supply online is enough, whatever the others say; 0 needs every mains supply to be known
  // as offline. Without a mains entry the default stays.
  if (any_mains) status.ac_line_status = mains_online ? 1 : (mains_unknown ? kUnknown : 0);
  if (batteries.empty()) {
    status.battery_flag = kFlagNoBattery;
    return status;
  }
  const int percent = CombinedPercent(batteries);
  const long long seconds = RemainingSeconds(batteries);
  if (seconds >= 0 && seconds <= 0x7FFFFFFF) status.battery_life_time = static_cast<uint32_t>(seconds);
  if (percent < 0) return status;  // flag and level stay unknown
  status.battery_life_percent = static_cast<uint8_t>(percent);
  uint8_t flag = 0;
  // 67 and up is high, 5 to 32 low, below 5 critical; 33 to 66 sets no level bit.
  if (percent > 66)
    flag = kFlagHigh;
  else if (percent < 5)
    flag = kFlagCritical;
  else if (percent < 33)
    flag = kFlagLow;
  if (std::any_of(batteries.begin(), batteries.end(), [](const SupplyReading* b) { return b->status == "Charging"; })) {
    flag |= kFlagCharging;
  }
  status.battery_flag = flag;
  return status;
}

PowerStatus LinuxPowerSource::Status() const {
  std::vector<SupplyReading> supplies;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and BuildPowerStatus then reports mains without a battery.
  for (const auto& entry : std::filesystem::directory_iterator(supply_root_, ec)) {
    const std::filesystem::path dir = entry.path();
    SupplyReading s;
    s.type = ReadFileFirstLine((dir / "type").string()).value_or("");
    if (s.type.empty()) continue;
    s.status = ReadFileFirstLine((dir / "status").string()).value_or("");
    s.present = ReadOptional(dir, "present");
    s.online = ReadOptional(dir, "online");
    s.capacity = ReadOptional(dir, "capacity");
    s.energy_now = ReadOptional(dir, "energy_now");
    s.energy_full = ReadOptional(dir, "energy_full");
    s.power_now = ReadOptional(dir, "power_now");
    s.charge_now = ReadOptional(dir, "charge_now");
    s.charge_full = ReadOptional(dir, "charge_full");
    s.current_now = ReadOptional(dir, "current_now");
    supplies.push_back(std::move(s));
  }
  return BuildPowerStatus(supplies);
}

}  // namespace korvane
