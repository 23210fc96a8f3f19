/*
 * Lists the batteries by asking the driver of each device in turn. Batteries() takes the device
 * paths and runs ReadBattery on each under a deadline, so a silent driver costs a bounded wait and
 * not the whole list. ReadBattery first gets the battery's tag, which every later request must
 * carry, then the identity and capacities, and last the present status. The order matters: the
 * status figures need the scale and the full capacity found before them.
 */
#include "platform/windows/power/batteries_windows.h"

#include <windows.h>
#include <poclass.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/windows/support/deadline_windows.h"
#include "platform/windows/support/device_classes_windows.h"
#include "platform/windows/support/source_remarks_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

constexpr size_t kTextBytes = 512;
constexpr uint64_t kMicroPerMilli = 1000;

// The battery's four-letter chemistry as the words Linux uses.
struct Chemistry {
  std::string_view code;
  std::string_view technology;
};
constexpr Chemistry kChemistries[] = {
    {"LION", "Li-ion"}, {"Li-I", "Li-ion"}, {"LiP", "Li-poly"},  {"NiMH", "NiMH"},
    {"NiCd", "NiCd"},   {"NiZn", "NiZn"},   {"PbAc", "Pb-acid"}, {"RAM", "Alkaline"},
};

// The field is four bytes with no terminator of its own, so its size is given, then the text is
// cut at the first NUL and trailing blanks go: "LiP" and a NUL becomes "LiP" and yields "Li-poly".
// A code not in the table is returned as it stands, an empty one as nullopt.
std::optional<std::string> Technology(const UCHAR (&chemistry)[4]) {
  std::string code(reinterpret_cast<const char*>(chemistry), sizeof chemistry);
  code.erase(std::find(code.begin(), code.end(), '\0'), code.end());
  while (!code.empty() && code.back() == ' ') code.pop_back();
  if (code.empty()) return std::nullopt;
  for (const Chemistry& c : kChemistries) {
    // The sizes are compared first because std::equal takes its length from code alone and would
    // read past a shorter table entry.
    if (c.code.size() == code.size() && std::equal(code.begin(), code.end(), c.code.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return std::string(c.technology);
    }
  }
  return code;
}

// A view of the value's own bytes, not a copy: what the driver writes lands in the value, which
// must outlive the span.
template <typename T>
std::span<uint8_t> BytesOf(T& value) {
  return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

// One information level's answer; empty when the driver has none.
std::vector<uint8_t> Information(const DeviceHandle& battery, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level) {
  BATTERY_QUERY_INFORMATION query{};
  query.BatteryTag = tag;
  query.InformationLevel = level;
  std::vector<uint8_t> out(kTextBytes);
  const DeviceHandle::Answer answer = battery.Control(IOCTL_BATTERY_QUERY_INFORMATION, BytesOf(query), out);
  // Cut to what the driver really wrote, so callers can judge the answer by its size.
  out.resize(answer.ok ? answer.bytes : 0);
  return out;
}

std::optional<std::string> Text(const DeviceHandle& battery, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level) {
  const std::vector<uint8_t> bytes = Information(battery, tag, level);
  // An odd last byte is dropped: 7 bytes give 3 characters. The bytes are copied because a byte
  // vector is not a wchar_t array.
  std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), bytes.data(), wide.size() * sizeof(wchar_t));
  const std::string text = WideBufferToUtf8(wide.data(), wide.size());
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  // For two blanks, "ABC" and a blank, first is 2 and the last letter is at 4, so 3 characters are
  // kept.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The unknown marker is tested before scaling, or it would pass for a huge capacity. The product
// is 64 bits wide because in microwatt-hours anything above 4,294,967 mWh would overflow 32.
std::optional<uint64_t> Capacity(ULONG value, uint64_t scale) {
  if (value == BATTERY_UNKNOWN_CAPACITY) return std::nullopt;
  return uint64_t{value} * scale;
}

// The flags are tried in order, so charging wins over discharging. Full is claimed only on mains
// power with both capacities known, so b must already hold them.
BatteryState StateOf(ULONG power_state, const BatteryHealth& b) {
  if ((power_state & BATTERY_CHARGING) != 0) return BatteryState::kCharging;
  if ((power_state & BATTERY_DISCHARGING) != 0) return BatteryState::kDischarging;
  if ((power_state & BATTERY_POWER_ON_LINE) == 0) return BatteryState::kUnknown;
  if (b.remaining_capacity && b.full_charge_capacity && *b.remaining_capacity >= *b.full_charge_capacity) {
    return BatteryState::kFull;
  }
  return BatteryState::kNotCharging;
}

// One battery; nullopt when its slot is empty (no tag).
std::optional<BatteryHealth> ReadBattery(const DeviceIo& io, const std::wstring& path, size_t index) {
  const DeviceHandle battery(io, path, GENERIC_READ | GENERIC_WRITE);
  if (!battery.IsOpen()) return std::nullopt;
  // A wait of zero asks for the tag at once, without waiting for a battery to be inserted.
  ULONG wait = 0;
  ULONG tag = BATTERY_TAG_INVALID;
  const DeviceHandle::Answer tagged = battery.Control(IOCTL_BATTERY_QUERY_TAG, BytesOf(wait), BytesOf(tag));
  if (!tagged.ok || tagged.bytes < sizeof tag || tag == BATTERY_TAG_INVALID) return std::nullopt;

  BatteryHealth b;
  // The name is the position in the device list, so an empty slot leaves a gap: with slot 0 empty
  // the next battery is still "1".
  b.name = std::to_string(index);
  b.manufacturer = Text(battery, tag, BatteryManufactureName);
  b.model = Text(battery, tag, BatteryDeviceName);
  b.serial = Text(battery, tag, BatterySerialNumber);
  BATTERY_INFORMATION info{};
  // Zero means that the battery information was not read. The unit is then unknown, and the
  // remaining capacity below is left unset.
  uint64_t scale = 0;
  if (ReadStruct(Information(battery, tag, BatteryInformation), info)) {
    b.technology = Technology(info.Chemistry);
    // Without the relative flag the capacities are in mWh.
    const bool relative = (info.Capabilities & BATTERY_CAPACITY_RELATIVE) != 0;
    b.capacity_unit = relative ? CapacityUnit::kRelative : CapacityUnit::kMicrowattHours;
    scale = relative ? 1 : kMicroPerMilli;
    b.design_capacity = Capacity(info.DesignedCapacity, scale);
    b.full_charge_capacity = Capacity(info.FullChargedCapacity, scale);
    b.cycle_count = info.CycleCount;
  }
  BATTERY_WAIT_STATUS wait_status{};
  wait_status.BatteryTag = tag;
  BATTERY_STATUS status{};
  const DeviceHandle::Answer now = battery.Control(IOCTL_BATTERY_QUERY_STATUS, BytesOf(wait_status), BytesOf(status));
  if (now.ok && now.bytes >= sizeof status) {
    if (scale != 0) b.remaining_capacity = Capacity(status.Capacity, scale);
    if (b.remaining_capacity && b.full_charge_capacity && *b.full_charge_capacity > 0) {
      // Adding half the divisor rounds to the nearest: 37,250,000 of 50,000,000 is 74.5 and gives
      // 75. A remaining capacity above the full one is held at 100.
      const uint64_t percent = (*b.remaining_capacity * 100 + *b.full_charge_capacity / 2) / *b.full_charge_capacity;
      b.charge_percent = static_cast<uint8_t>(std::min<uint64_t>(percent, 100));
    }
    b.state = StateOf(status.PowerState, b);
  }
  return b;
}

}  // namespace

DeviceList<BatteryHealth> WindowsBatterySource::Batteries() const {
  DeviceList<BatteryHealth> list;
  list.state = DeviceListState::kListed;
  const std::vector<std::wstring> paths = io_.interface_paths(kBatteryInterfaceClass);
  for (size_t i = 0; i < paths.size(); ++i) {
    const DeviceIo io = io_;
    const std::wstring path = paths[i];
    // The work captures copies of the device access and the path, so it refers to neither this
    // object nor the list if it runs on past the deadline. The outer optional is empty on a
    // time-out, the inner one when there is no battery to read.
    const auto battery =
        WithDeadline<std::optional<BatteryHealth>>([io, path, i] { return ReadBattery(io, path, i); }, deadline_);
    if (!battery) {
      // It did not answer in time: listed by name only.
      BatteryHealth unanswered;
      unanswered.name = std::to_string(i);
      WindowsSourceRemarks()->Add("The battery " + unanswered.name + " did not answer within " +
                                  DeadlineText(deadline_) + ": nothing of it is known.");
      list.items.push_back(std::move(unanswered));
    } else if (*battery) {
      list.items.push_back(std::move(**battery));
    }
  }
  return list;
}

}  // namespace korvane
