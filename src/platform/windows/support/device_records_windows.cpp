/*
 * Lists devices through SetupAPI and copies what the system tells of each into plain DeviceRecord
 * values. A DeviceSet opens the list a query asks for; ListDeviceRecords walks it by interface or
 * by device, and ReadRecord fills one record per step from device properties, the configuration
 * manager and, if asked, a device parameter. Properties are fetched as raw bytes and decoded only
 * if their type fits. One that cannot be read leaves its field empty, so it costs a field and not
 * the record. ListInterfacePaths walks the interfaces the same way but keeps only the paths.
 */
#include "platform/windows/support/device_records_windows.h"

#include <setupapi.h>
#include <cfgmgr32.h>

#include <cstring>

#include "platform/windows/support/device_classes_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// A device information list, destroyed with its scope.
class DeviceSet {
 public:
  // Without an interface class SetupAPI needs DIGCF_ALLCLASSES, as no class GUID is given: a query
  // with only the enumerator "PCI" opens with DIGCF_PRESENT | DIGCF_ALLCLASSES, and with_absent
  // drops the first flag.
  explicit DeviceSet(const DeviceQuery& q)
      : set_(SetupDiGetClassDevsW(q.interface_class, q.enumerator, nullptr,
                                  (q.with_absent ? 0 : DIGCF_PRESENT) |
                                      (q.interface_class != nullptr ? DIGCF_DEVICEINTERFACE : DIGCF_ALLCLASSES))) {}
  ~DeviceSet() {
    if (IsOpen()) SetupDiDestroyDeviceInfoList(set_);
  }
  // A copy would destroy the same list a second time.
  DeviceSet(const DeviceSet&) = delete;
  DeviceSet& operator=(const DeviceSet&) = delete;
  bool IsOpen() const { return set_ != INVALID_HANDLE_VALUE; }
  HDEVINFO get() const { return set_; }

 private:
  HDEVINFO set_;
};

std::vector<BYTE> RegistryProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property, DWORD& type) {
  DWORD size = 0;
  // With no buffer this call is expected to fail, so its result is ignored; the size it reports is
  // the answer, and 0 means there is nothing to read.
  SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<BYTE> data(size);
  if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, data.data(), size, &size)) return {};
  data.resize(size);
  return data;
}

// The UTF-16 strings of a REG_SZ or REG_MULTI_SZ value, bounded by its bytes.
std::vector<std::string> WideStrings(const std::vector<BYTE>& data) {
  std::vector<std::string> texts;
  // An odd last byte is dropped, since it is no whole character.
  const size_t chars = data.size() / sizeof(wchar_t);
  std::wstring all(chars, L'\0');
  std::memcpy(all.data(), data.data(), chars * sizeof(wchar_t));
  // Registry data need not end in a NUL, so the end of the data also ends a string. Empty strings
  // are left out: the six characters "AB", NUL, "C", NUL, NUL give "AB" and "C", and the last NUL
  // adds nothing.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(L'\0', start);
    if (end == std::wstring::npos) end = all.size();
    if (end > start) texts.push_back(WideToUtf8(std::wstring_view(all).substr(start, end - start)));
    start = end + 1;
  }
  return texts;
}

std::optional<std::string> TextProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  DWORD type = 0;
  const std::vector<std::string> texts = WideStrings(RegistryProperty(set, device, property, type));
  // An empty text also gives nullopt, because WideStrings drops empty strings.
  if (type != REG_SZ || texts.empty()) return std::nullopt;
  return texts.front();
}

std::vector<std::string> TextListProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  DWORD type = 0;
  std::vector<std::string> texts = WideStrings(RegistryProperty(set, device, property, type));
  // A plain REG_SZ is taken as a list of one.
  if (type != REG_MULTI_SZ && type != REG_SZ) return {};
  return texts;
}

std::optional<uint32_t> NumberProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  DWORD type = 0;
  const std::vector<BYTE> data = RegistryProperty(set, device, property, type);
  if (type != REG_DWORD || data.size() < sizeof(DWORD)) return std::nullopt;
  DWORD value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

std::optional<std::string> BusReportedDescription(HDEVINFO set, SP_DEVINFO_DATA& device) {
  DEVPROPTYPE type = 0;
  DWORD size = 0;
  SetupDiGetDevicePropertyW(set, &device, &kBusReportedDescription, &type, nullptr, 0, &size, 0);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> data(size);
  // The type is checked after the second call, the one that delivered the bytes; only a plain
  // string is decoded.
  if (!SetupDiGetDevicePropertyW(set, &device, &kBusReportedDescription, &type, data.data(), size, &size, 0) ||
      type != DEVPROP_TYPE_STRING) {
    return std::nullopt;
  }
  const std::vector<std::string> texts = WideStrings(data);
  if (texts.empty()) return std::nullopt;
  return texts.front();
}

std::string InstanceId(DEVINST devinst) {
  // The zeroed buffer is one character longer than the length passed on, so the text is terminated
  // whatever the call writes.
  wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
  if (CM_Get_Device_IDW(devinst, id, MAX_DEVICE_ID_LEN, 0) != CR_SUCCESS) return {};
  return WideBufferToUtf8(id, MAX_DEVICE_ID_LEN + 1);
}

std::optional<std::vector<uint8_t>> DeviceParameter(HDEVINFO set, SP_DEVINFO_DATA& device, const wchar_t* name) {
  const HKEY key = SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
  // SetupDiOpenDevRegKey reports failure with INVALID_HANDLE_VALUE, not with null as a registry
  // handle might suggest.
  if (key == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<uint8_t>> value;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
    std::vector<uint8_t> data(size);
    // A value that grew since its size was asked fails here and reads as absent. Both outcomes run
    // on to RegCloseKey below.
    if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
      data.resize(size);
      value = std::move(data);
    }
  }
  RegCloseKey(key);
  return value;
}

DeviceRecord ReadRecord(HDEVINFO set, SP_DEVINFO_DATA& device, const DeviceQuery& query) {
  DeviceRecord r;
  r.instance_id = InstanceId(device.DevInst);
  DEVINST parent = 0;
  if (CM_Get_Parent(&parent, device.DevInst, 0) == CR_SUCCESS) r.parent_instance_id = InstanceId(parent);
  ULONG status = 0;
  ULONG problem = 0;
  // Only the return code counts: a device that is attached but has a problem code is still
  // present, while one known only from the registry has no live node and fails.
  r.present = CM_Get_DevNode_Status(&status, &problem, device.DevInst, 0) == CR_SUCCESS;
  r.hardware_ids = TextListProperty(set, device, SPDRP_HARDWAREID);
  r.compatible_ids = TextListProperty(set, device, SPDRP_COMPATIBLEIDS);
  r.description = TextProperty(set, device, SPDRP_DEVICEDESC);
  r.bus_reported_description = BusReportedDescription(set, device);
  r.service = TextProperty(set, device, SPDRP_SERVICE);
  r.location = TextProperty(set, device, SPDRP_LOCATION_INFORMATION);
  r.location_paths = TextListProperty(set, device, SPDRP_LOCATION_PATHS);
  r.bus_number = NumberProperty(set, device, SPDRP_BUSNUMBER);
  r.address = NumberProperty(set, device, SPDRP_ADDRESS);
  if (query.device_parameter != nullptr) r.device_parameter = DeviceParameter(set, device, query.device_parameter);
  return r;
}

std::wstring InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& data, SP_DEVINFO_DATA& device) {
  DWORD size = 0;
  SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr);
  if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
  // The size is in bytes, but the structure needs alignment, so the buffer is made of 64-bit
  // words, rounded up: 100 bytes take (100 + 7) / 8 = 13 words.
  std::vector<uint64_t> buffer((size + sizeof(uint64_t) - 1) / sizeof(uint64_t));
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
  // SetupAPI wants the size of the fixed structure here, not of the whole buffer, and refuses the
  // call otherwise.
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, &device)) return {};
  // The path fills what follows the fixed part, which bounds the search for its NUL: with
  // DevicePath at offset 4, 100 bytes leave room for 48 characters.
  const size_t chars = (size - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
  return {detail->DevicePath, wcsnlen(detail->DevicePath, chars)};
}

}  // namespace

std::optional<std::vector<DeviceRecord>> ListDeviceRecords(const DeviceQuery& query) {
  const DeviceSet set(query);
  if (!set.IsOpen()) return std::nullopt;
  std::vector<DeviceRecord> records;
  if (query.interface_class != nullptr) {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set.get(), nullptr, query.interface_class, i, &data); ++i) {
      SP_DEVINFO_DATA device{};
      device.cbSize = sizeof device;
      // This must come before ReadRecord, because it also fills in the device that owns the
      // interface. A device with two interfaces of the class gives two records.
      std::wstring path = InterfacePath(set.get(), data, device);
      if (path.empty()) continue;
      records.push_back(ReadRecord(set.get(), device, query));
      records.back().interface_path = std::move(path);
    }
    return records;
  }
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  // The loop ends at the first index the system refuses, normally the one past the last device.
  for (DWORD i = 0; SetupDiEnumDeviceInfo(set.get(), i, &device); ++i)
    records.push_back(ReadRecord(set.get(), device, query));
  return records;
}

std::vector<std::wstring> ListInterfacePaths(const GUID& interface_class) {
  // The query's defaults leave with_absent false, hence present devices only. Unlike
  // ListDeviceRecords, a list that fails to open looks the same as an empty one.
  const DeviceSet set(DeviceQuery{&interface_class});
  std::vector<std::wstring> paths;
  if (!set.IsOpen()) return paths;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set.get(), nullptr, &interface_class, i, &data); ++i) {
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    std::wstring path = InterfacePath(set.get(), data, device);
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace korvane
