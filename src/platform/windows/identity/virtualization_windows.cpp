#include "platform/windows/identity/virtualization_windows.h"

#include <utility>
#include <vector>

#include "platform/windows/support/registry_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

struct RegistryField {
  const char* value;
  std::string FirmwareIdentityStrings::*field;
};

// The values of HARDWARE\DESCRIPTION\System\BIOS (Windows 8 and later fill it
// from the SMBIOS table at boot).
constexpr RegistryField kBiosValues[] = {
    {"SystemManufacturer", &FirmwareIdentityStrings::sys_vendor},
    {"SystemProductName", &FirmwareIdentityStrings::product_name},
    {"SystemVersion", &FirmwareIdentityStrings::product_version},
    {"BIOSVendor", &FirmwareIdentityStrings::bios_vendor},
    {"BIOSVersion", &FirmwareIdentityStrings::bios_version},
    {"BaseBoardManufacturer", &FirmwareIdentityStrings::board_vendor},
};

// Older systems keep only the maker and model, under SystemInformation.
constexpr RegistryField kSystemInformationValues[] = {
    {"SystemManufacturer", &FirmwareIdentityStrings::sys_vendor},
    {"SystemProductName", &FirmwareIdentityStrings::product_name},
};

// A value of another type reads as absent (with the registry's remark).
std::string TextOrEmpty(const RegistryKey& key, const char* name) { return key.Text(name).value_or(std::string()); }

// The entries of a REG_MULTI_SZ value; none when it is absent or of another type.
std::vector<std::string> TextList(HKEY root, const std::string& path, const char* name) {
  const std::wstring wide_path = Utf8ToWide(path), wide_name = Utf8ToWide(name);
  DWORD size = 0;
  if (RegGetValueW(root, wide_path.c_str(), wide_name.c_str(), RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) !=
          ERROR_SUCCESS ||
      size == 0) {
    return {};
  }
  std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegGetValueW(root, wide_path.c_str(), wide_name.c_str(), RRF_RT_REG_MULTI_SZ, nullptr, buffer.data(), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  buffer.resize(size / sizeof(wchar_t));
  std::vector<std::string> entries;
  for (size_t start = 0; start < buffer.size();) {
    const size_t end = buffer.find(L'\0', start);
    const std::wstring_view entry(buffer.data() + start, (end == std::wstring::npos ? buffer.size() : end) - start);
    if (entry.empty()) break;  // the list ends with an empty entry
    entries.push_back(WideToUtf8(entry));
    start = end == std::wstring::npos ? buffer.size() : end + 1;
  }
  return entries;
}

}  // namespace

WindowsVirtualizationSource::WindowsVirtualizationSource(FirmwareRegistryKeys keys,
                                                         std::function<CpuidHypervisorEvidence()> cpuid)
    : keys_(std::move(keys)), cpuid_(std::move(cpuid)) {}

VirtualizationEvidence WindowsVirtualizationSource::Evidence() const {
  VirtualizationEvidence e;
  e.cpuid = cpuid_();
  const RegistryKey bios(keys_.root, keys_.bios);
  for (const auto& v : kBiosValues) e.firmware.*v.field = TextOrEmpty(bios, v.value);
  const RegistryKey information(keys_.root, keys_.system_information);
  for (const auto& v : kSystemInformationValues) {
    if ((e.firmware.*v.field).empty()) e.firmware.*v.field = TextOrEmpty(information, v.value);
  }
  e.system_bios_versions = TextList(keys_.root, keys_.system, "SystemBiosVersion");
  return e;
}

}  // namespace korvane
