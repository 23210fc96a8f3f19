#include "app/win32/registry_option_store.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane::win32 {
namespace {

// An open key, closed when it goes out of scope.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  HKEY* Out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::runtime_error InvalidDataType(const std::string& name) {
  return std::runtime_error("Invalid data type for '" + name + "'");
}

}  // namespace

bool RegistryOptionStore::KeyExists() const {
  OpenKey key;
  return RegOpenKeyExW(HKEY_CURRENT_USER, key_path_.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS;
}

std::string RegistryOptionStore::ReadText(const std::string& name) const {
  OpenKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_path_.c_str(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return {};
  const std::wstring value_name = Utf8ToWide(name);
  // The value may change between the size query and the read: ask again
  // until the buffer holds all of it.
  std::vector<BYTE> data(64);
  for (;;) {
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(data.size());
    const LSTATUS status = RegQueryValueExW(key.get(), value_name.c_str(), nullptr, &type, data.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status == ERROR_MORE_DATA) {
      data.resize(size + sizeof(wchar_t));
      continue;
    }
    if (status != ERROR_SUCCESS) {
      throw std::runtime_error("Cannot read '" + name + "': " + SystemErrorText(static_cast<DWORD>(status)));
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) throw InvalidDataType(name);
    // The stored text need not end in a null character, nor have an even
    // size: take the whole characters and stop at the first null.
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::copy_n(data.data(), text.size() * sizeof(wchar_t), reinterpret_cast<BYTE*>(text.data()));
    return WideBufferToUtf8(text.data(), text.size());
  }
}

void RegistryOptionStore::WriteText(const std::string& name, const std::string& value) {
  OpenKey key;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, key_path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, key.Out(), nullptr);
  if (status == ERROR_SUCCESS) {
    const std::wstring text = Utf8ToWide(value);
    status = RegSetValueExW(key.get(), Utf8ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  if (status != ERROR_SUCCESS) {
    throw std::runtime_error("Failed to set data for '" + name + "': " + SystemErrorText(static_cast<DWORD>(status)));
  }
}

}  // namespace korvane::win32
