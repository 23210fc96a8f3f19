// The table source's way through WMI and the firmware-table query, with
// stand-ins for both: a WMI that fails, that never answers, that has no
// table; a firmware query with or without one.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/windows/firmware/smbios_table_windows.h"

namespace korvane {
namespace {

SmbiosTable TableOf(uint8_t first_byte) {
  SmbiosTable table;
  table.raw.SMBIOSMajorVersion = 3;
  table.raw.SMBIOSTableData = {first_byte, 4, 0, 0, 0, 0};
  return table;
}

SmbiosTable NoTable(const char* detail) {
  SmbiosTable table;
  table.unavailable = SmbiosTableUnavailable::kNoTable;
  table.detail = detail;
  return table;
}

// A WMI call that blocks until the test lets it go (at the latest when the
// test ends), as a broken WMI service does.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    opened.wait(lock, [this] { return open; });
  }
  void Open() {
    const std::lock_guard<std::mutex> lock(mutex);
    open = true;
    opened.notify_all();
  }
};

TEST(SmbiosTableSourceTest, EachWayThroughWmiAndTheFirmwareQuery) {
  const auto wmi_table = [] { return TableOf(0xA0); };
  const auto wmi_empty = [] { return SmbiosTable{}; };
  const auto wmi_no_instance = [] { return NoTable("WMI has no instance"); };
  const auto wmi_fails = []() -> SmbiosTable { throw std::runtime_error("WMI connection: RPC server unavailable"); };
  const auto firmware_table = [] { return TableOf(0xF0); };
  const auto firmware_none = [] { return NoTable("GetSystemFirmwareTable('RSMB'): not supported"); };
  const struct {
    const char* what;
    std::function<SmbiosTable()> wmi;
    std::function<SmbiosTable()> firmware;
    SmbiosTableUnavailable unavailable;
    uint8_t first_byte;           // of the table read, when there is one
    const char* detail_contains;  // when there is none
  } cases[] = {
      {"WMI answers", wmi_table, firmware_none, SmbiosTableUnavailable::kNone, 0xA0, ""},
      {"WMI empty", wmi_empty, firmware_table, SmbiosTableUnavailable::kNone, 0xF0, ""},
      {"WMI fails", wmi_fails, firmware_table, SmbiosTableUnavailable::kNone, 0xF0, ""},
      {"no table either way", wmi_no_instance, firmware_none, SmbiosTableUnavailable::kNoTable, 0,
       "WMI has no instance; GetSystemFirmwareTable('RSMB')"},
      {"both fail", wmi_fails, firmware_none, SmbiosTableUnavailable::kUnreadable, 0,
       "RPC server unavailable; GetSystemFirmwareTable('RSMB'): not supported"},
  };
  for (const auto& c : cases) {
    const WindowsSmbiosTableSource source(SmbiosTableReaders{c.wmi, c.firmware, std::chrono::seconds(30)});
    const SmbiosTable table = source.ReadTable();
    EXPECT_EQ(table.unavailable, c.unavailable) << c.what;
    if (c.unavailable == SmbiosTableUnavailable::kNone) {
      ASSERT_FALSE(table.raw.SMBIOSTableData.empty()) << c.what;
      EXPECT_EQ(table.raw.SMBIOSTableData[0], c.first_byte) << c.what;
    } else {
      EXPECT_NE(table.detail.find(c.detail_contains), std::string::npos) << c.what << ": " << table.detail;
    }
  }
}

TEST(SmbiosTableSourceTest, WmiThatNeverAnswersIsLeftBehind) {
  auto gate = std::make_shared<Gate>();
  struct OpenAtEnd {
    std::shared_ptr<Gate> gate;
    ~OpenAtEnd() { gate->Open(); }
  } open_at_end{gate};
  const auto hung_wmi = [gate] {
    gate->Wait();
    return TableOf(0xA0);
  };
  for (const bool firmware_has_table : {true, false}) {
    const WindowsSmbiosTableSource source(SmbiosTableReaders{
        hung_wmi, [firmware_has_table] { return firmware_has_table ? TableOf(0xF0) : NoTable("no RSMB"); },
        std::chrono::milliseconds(100)});
    // Returns while the WMI call is still blocked.
    const SmbiosTable table = source.ReadTable();
    if (firmware_has_table) {
      EXPECT_EQ(table.unavailable, SmbiosTableUnavailable::kNone);
      ASSERT_FALSE(table.raw.SMBIOSTableData.empty());
      EXPECT_EQ(table.raw.SMBIOSTableData[0], 0xF0);
    } else {
      EXPECT_EQ(table.unavailable, SmbiosTableUnavailable::kUnreadable);
      EXPECT_NE(table.detail.find("WMI did not answer within 100 ms"), std::string::npos) << table.detail;
    }
  }
}

}  // namespace
}  // namespace korvane
