#pragma once
// Read-only registry access: a key is opened for reading and closed when the
// RegistryKey goes out of scope.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// A value exists but its type is not the one asked for.
class RegistryTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RegistryKey {
 public:
  // Opens root\path for reading; `view` may add KEY_WOW64_32KEY or
  // KEY_WOW64_64KEY. IsOpen() is false when the key cannot be opened.
  RegistryKey(HKEY root, const std::string& path, REGSAM view = 0);
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  bool IsOpen() const { return key_ != nullptr; }
  bool HasValue(const std::string& name) const;
  // A text value (REG_SZ or REG_EXPAND_SZ, not expanded); nullopt when absent.
  // Throws RegistryTypeError for a value of another type.
  std::optional<std::string> Text(const std::string& name) const;
  // A text value, or a number value printed in decimal; nullopt when absent;
  // RegistryTypeError for any other type.
  std::optional<std::string> TextOrNumber(const std::string& name) const;
  // A 32-bit number value; nullopt when absent; RegistryTypeError otherwise.
  std::optional<uint32_t> Number(const std::string& name) const;
  std::vector<std::string> SubkeyNames() const;
  // Names of every value, in the order the registry enumerates them.
  std::vector<std::string> ValueNames() const;

 private:
  // Type and raw bytes of a value; false when absent.
  bool Raw(const std::string& name, DWORD& type, std::vector<BYTE>& data) const;

  HKEY key_ = nullptr;
  std::string path_;
};

}  // namespace korvane
