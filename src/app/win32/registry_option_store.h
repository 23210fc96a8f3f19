#pragma once
// The five options as REG_SZ texts under a key of HKEY_CURRENT_USER. Every
// call opens the key, does its one read or write and closes it again.

#include <string>
#include <utility>

#include "app/option_store.h"

namespace korvane::win32 {

// The window's own key; tests give another.
inline constexpr wchar_t kOptionKeyPath[] = L"Software\\BrinlowSoft\\Korvane";

class RegistryOptionStore : public OptionStore {
 public:
  explicit RegistryOptionStore(std::wstring key_path = kOptionKeyPath) : key_path_(std::move(key_path)) {}

  bool KeyExists() const override;
  // REG_SZ and REG_EXPAND_SZ are texts; any other type throws
  // "Invalid data type for '<name>'".
  std::string ReadText(const std::string& name) const override;
  // Throws "Failed to set data for '<name>'" with the system's reason.
  void WriteText(const std::string& name, const std::string& value) override;

 private:
  std::wstring key_path_;
};

}  // namespace korvane::win32
