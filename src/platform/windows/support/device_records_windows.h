#pragma once
// The system's device lists (SetupAPI, CfgMgr32) read into plain records, so
// that the sources that turn them into report values can be tested on
// records made by hand.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// Which devices to list: those of one device interface class, or every
// device of one enumerator ("PCI", "USB").
struct DeviceQuery {
  const GUID* interface_class = nullptr;
  const wchar_t* enumerator = nullptr;
  // Also the devices not attached now (a monitor unplugged).
  bool with_absent = false;
  // A value of the device's "Device Parameters" key to read ("EDID").
  const wchar_t* device_parameter = nullptr;
};

struct DeviceRecord {
  std::string instance_id;         // "PCI\VEN_8086&DEV_A102&SUBSYS_...\3&11583659&0&FA"
  std::string parent_instance_id;  // empty for a root
  std::wstring interface_path;     // interface lists only
  bool present = true;
  std::vector<std::string> hardware_ids;
  std::vector<std::string> compatible_ids;
  std::optional<std::string> description;               // the INF's device description
  std::optional<std::string> bus_reported_description;  // what the device told its bus
  std::optional<std::string> service;                   // the driver's service name
  std::optional<std::string> location;                  // "PCI bus 0, device 31, function 2", "Port_#0004.Hub_#0001"
  std::vector<std::string> location_paths;              // "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(4)"
  std::optional<uint32_t> bus_number;
  std::optional<uint32_t> address;  // PCI: device << 16 | function; USB: the hub port
  std::optional<std::vector<uint8_t>> device_parameter;
};

// The devices asked for, in the system's order; nullopt when the list could
// not be had at all.
std::optional<std::vector<DeviceRecord>> ListDeviceRecords(const DeviceQuery& query);

// Lists device records: ListDeviceRecords with a fixed query in a source,
// records made by hand in the tests.
using DeviceRecordLister = std::function<std::optional<std::vector<DeviceRecord>>()>;

// Only the paths of the present devices of an interface class.
std::vector<std::wstring> ListInterfacePaths(const GUID& interface_class);

}  // namespace korvane
