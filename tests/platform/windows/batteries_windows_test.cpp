// Batteries through injected device calls: capacities in mWh and on the
// relative scale, an empty slot, unknown capacities, and a battery whose
// driver never answers.

#include <gtest/gtest.h>
#include <windows.h>
#include <poclass.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/windows/power/batteries_windows.h"
#include "platform/windows/fake_device_answers.h"
#include "platform/windows/support/source_remarks_windows.h"

namespace korvane {
namespace {

using testing::Answer;

// Runs the Windows battery source against a table of fake device functions instead of real
// drivers. List stores the batteries in g_batteries, then the source finds them through FakePaths,
// turns a path into a handle with FakeOpen and queries it with FakeControl, which gets the battery
// back from the handle. A battery with hang set blocks its call on a shared event until TearDown,
// which lets the deadline run out. That call outlives List on another thread, so g_mutex guards
// the shared list.
struct FakeBattery {
  // Any value but zero will do, as BATTERY_TAG_INVALID is zero and stands for an empty slot.
  ULONG tag = 7;
  ULONG capabilities = BATTERY_SYSTEM_BATTERY;
  std::array<UCHAR, 4> chemistry = {'L', 'I', 'O', 'N'};
  ULONG design = 0;
  ULONG full = 0;
  ULONG cycles = 0;
  ULONG remaining = 0;
  ULONG power_state = 0;
  // An empty text makes the query for it fail, like a driver that does not offer it.
  std::wstring manufacturer;
  std::wstring model;
  std::wstring serial;
  bool hang = false;
};

std::mutex g_mutex;
std::vector<FakeBattery> g_batteries;

HANDLE Release() {
  // A manual-reset event, not signalled at first: one SetEvent frees all waiting calls and it
  // stays set for those that come later. It is never closed, so a late thread still finds it
  // valid.
  static const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return release;
}

std::wstring PathOf(size_t i) { return L"\\\\?\\acpi#pnp0c0a#" + std::to_wstring(i); }

HANDLE FakeOpen(const wchar_t* path, DWORD, DWORD* error) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  for (size_t i = 0; i < g_batteries.size(); ++i) {
    // Codes the index into the handle: battery 0 becomes 0x10, battery 2 becomes 0x30. Adding 1
    // keeps the first one from being a null handle, and FakeControl undoes both steps.
    if (PathOf(i) == path) return reinterpret_cast<HANDLE>((i + 1) << 4U);
  }
  *error = ERROR_FILE_NOT_FOUND;
  return INVALID_HANDLE_VALUE;
}

bool AnswerText(const std::wstring& text, void* out, DWORD out_bytes, DWORD* returned) {
  if (text.empty()) return false;
  // The terminating zero counts too: "SMP" is answered with 4 characters, 8 bytes.
  return testing::AnswerBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t), out, out_bytes, returned);
}

bool FakeControl(HANDLE h, DWORD code, void* in, DWORD, void* out, DWORD out_bytes, DWORD* returned, DWORD* error) {
  *error = ERROR_INVALID_FUNCTION;
  FakeBattery b;
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    // Works on a copy, so that the lock is released before the hanging branch. Waiting with the
    // lock held would stop the calls for the other batteries as well.
    b = g_batteries.at((reinterpret_cast<uintptr_t>(h) >> 4U) - 1);
  }
  if (b.hang) {
    // Comes back when TearDown sets the event, then fails with the error code set at the top.
    WaitForSingleObject(Release(), INFINITE);
    return false;
  }
  if (code == IOCTL_BATTERY_QUERY_TAG) return Answer(b.tag, out, out_bytes, returned);
  if (code == IOCTL_BATTERY_QUERY_STATUS) {
    BATTERY_STATUS status{};
    status.PowerState = b.power_state;
    status.Capacity = b.remaining;
    return Answer(status, out, out_bytes, returned);
  }
  if (code != IOCTL_BATTERY_QUERY_INFORMATION) return false;
  BATTERY_QUERY_INFORMATION query{};
  // The size of the input is not looked at, so the caller must pass a whole
  // BATTERY_QUERY_INFORMATION.
  std::memcpy(&query, in, sizeof query);
  switch (query.InformationLevel) {
    case BatteryInformation: {
      BATTERY_INFORMATION info{};
      info.Capabilities = b.capabilities;
      info.Technology = 1;
      // Four characters without a terminating zero: "LION" fills the field completely.
      std::memcpy(info.Chemistry, b.chemistry.data(), sizeof info.Chemistry);
      info.DesignedCapacity = b.design;
      info.FullChargedCapacity = b.full;
      info.CycleCount = b.cycles;
      return Answer(info, out, out_bytes, returned);
    }
    case BatteryManufactureName:
      return AnswerText(b.manufacturer, out, out_bytes, returned);
    case BatteryDeviceName:
      return AnswerText(b.model, out, out_bytes, returned);
    case BatterySerialNumber:
      return AnswerText(b.serial, out, out_bytes, returned);
    default:
      return false;
  }
}

// The handles are mere numbers, so there is nothing to close.
void FakeClose(HANDLE) {}
bool FakePoweredOn(HANDLE, bool*) { return false; }

std::vector<std::wstring> FakePaths(const GUID&) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<std::wstring> paths;
  for (size_t i = 0; i < g_batteries.size(); ++i) paths.push_back(PathOf(i));
  return paths;
}

// The functions are given by position and must follow the member order of DeviceIo.
constexpr DeviceIo kFakeIo = {FakeOpen, FakeControl, FakeClose, FakePoweredOn, FakePaths};

class WindowsBatteryTest : public ::testing::Test {
 protected:
  // The event outlives a single test and the previous TearDown left it set. Without the reset a
  // hanging battery would return at once.
  void SetUp() override { ResetEvent(Release()); }
  // Frees the threads still stuck in FakeControl, which would otherwise wait for ever.
  void TearDown() override { SetEvent(Release()); }
  static std::vector<BatteryHealth> List(std::vector<FakeBattery> batteries,
                                         std::chrono::milliseconds deadline = kBatteryDeadline) {
    {
      const std::lock_guard<std::mutex> lock(g_mutex);
      g_batteries = std::move(batteries);
    }
    const DeviceList<BatteryHealth> list = WindowsBatterySource(kFakeIo, deadline).Batteries();
    // Not an ASSERT, as that cannot be used in a function that returns a value.
    EXPECT_EQ(list.state, DeviceListState::kListed);
    return list.items;
  }
};

TEST_F(WindowsBatteryTest, WornBatteryInMilliwattHours) {
  FakeBattery worn;
  worn.design = 57000;
  worn.full = 45600;
  worn.remaining = 22800;
  worn.cycles = 412;
  worn.power_state = BATTERY_DISCHARGING;
  worn.manufacturer = L"SMP";
  worn.model = L"5B10W13930";
  worn.serial = L"  1234 ";
  const std::vector<BatteryHealth> batteries = List({worn});
  ASSERT_EQ(batteries.size(), 1u);
  const BatteryHealth& b = batteries[0];
  EXPECT_EQ(b.name, "0");
  EXPECT_EQ(b.manufacturer, "SMP");
  EXPECT_EQ(b.model, "5B10W13930");
  EXPECT_EQ(b.serial, "1234");
  EXPECT_EQ(b.technology, "Li-ion");
  EXPECT_EQ(b.capacity_unit, CapacityUnit::kMicrowattHours);
  // The driver counts in mWh and the result in microwatt-hours: 57000 * 1000 = 57000000.
  EXPECT_EQ(b.design_capacity, 57000000u);
  EXPECT_EQ(b.full_charge_capacity, 45600000u);
  EXPECT_EQ(b.remaining_capacity, 22800000u);
  EXPECT_EQ(b.cycle_count, 412u);
  // Measured against the full charge, not the design: 22800 / 45600 is 50 percent, whereas 22800 /
  // 57000 would be 40.
  EXPECT_EQ(b.charge_percent, 50u);
  EXPECT_EQ(b.state, BatteryState::kDischarging);
}

TEST_F(WindowsBatteryTest, RelativeCapacitiesKeepTheirScale) {
  FakeBattery relative;
  relative.capabilities |= BATTERY_CAPACITY_RELATIVE;
  relative.chemistry = {'P', 'b', 'A', 'c'};
  relative.design = 100;
  relative.full = 100;
  relative.remaining = 100;
  relative.power_state = BATTERY_POWER_ON_LINE;
  const std::vector<BatteryHealth> batteries = List({relative});
  ASSERT_EQ(batteries.size(), 1u);
  EXPECT_EQ(batteries[0].capacity_unit, CapacityUnit::kRelative);
  // Relative values have no unit to convert, so 100 must not become 100000.
  EXPECT_EQ(batteries[0].design_capacity, 100u);
  EXPECT_EQ(batteries[0].remaining_capacity, 100u);
  EXPECT_EQ(batteries[0].charge_percent, 100u);
  // On mains power without a charging flag, the charge decides: 100 percent is full. The next test
  // has the same power state with an unknown charge and expects not charging.
  EXPECT_EQ(batteries[0].state, BatteryState::kFull);
  EXPECT_EQ(batteries[0].technology, "Pb-acid");
  EXPECT_FALSE(batteries[0].manufacturer.has_value());
}

TEST_F(WindowsBatteryTest, EmptySlotUnknownCapacitiesAndAHangingDriver) {
  FakeBattery empty;
  // The slot gives no entry but keeps its number, which is why the next battery is named 1.
  empty.tag = BATTERY_TAG_INVALID;
  FakeBattery unknown;
  unknown.design = BATTERY_UNKNOWN_CAPACITY;
  unknown.full = 50000;
  // With the remaining capacity unknown, no percentage may be given, although the full capacity is
  // known.
  unknown.remaining = BATTERY_UNKNOWN_CAPACITY;
  unknown.power_state = BATTERY_POWER_ON_LINE;
  unknown.chemistry = {'X', 'Y', 0, 0};
  FakeBattery hanging;
  hanging.hang = true;
  // Empties the shared remarks, so that those of earlier tests do not enter the comparison below.
  WindowsSourceRemarks()->Take();
  // A short deadline keeps the test quick; its value comes back in the text of the remark.
  const std::vector<BatteryHealth> batteries = List({empty, unknown, hanging}, std::chrono::milliseconds(200));
  EXPECT_EQ(WindowsSourceRemarks()->Take(),
            std::vector<std::string>{"The battery 2 did not answer within 200 ms: nothing of it is known."});
  ASSERT_EQ(batteries.size(), 2u);
  EXPECT_EQ(batteries[0].name, "1");
  EXPECT_FALSE(batteries[0].design_capacity.has_value());
  EXPECT_EQ(batteries[0].full_charge_capacity, 50000000u);
  EXPECT_FALSE(batteries[0].remaining_capacity.has_value());
  EXPECT_FALSE(batteries[0].charge_percent.has_value());
  EXPECT_EQ(batteries[0].state, BatteryState::kNotCharging);
  // An unknown chemistry code is passed on as text, ending at the first zero byte.
  EXPECT_EQ(batteries[0].technology, "XY");
  // The battery that did not answer is named, with nothing known.
  EXPECT_EQ(batteries[1].name, "2");
  EXPECT_EQ(batteries[1].capacity_unit, CapacityUnit::kUnknown);
  EXPECT_FALSE(batteries[1].full_charge_capacity.has_value());
}

}  // namespace
}  // namespace korvane
