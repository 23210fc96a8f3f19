#pragma once
// Read-only registry access: a key is opened for reading and closed when the
// RegistryKey goes out of scope. A value of another type than the one asked
// for (a third party's DWORD "DisplayVersion", a binary Run value) reads as
// absent and leaves one remark (WindowsSourceRemarks): the line shows its
// unknown form and the report goes on.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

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
  // A text value (REG_SZ or REG_EXPAND_SZ, not expanded); nullopt when absent
  // or of another type.
  std::optional<std::string> Text(const std::string& name) const;
  // A text value, or a number value printed in decimal; nullopt when absent
  // or of another type.
  std::optional<std::string> TextOrNumber(const std::string& name) const;
  // A 32-bit number value; nullopt when absent or of another type.
  std::optional<uint32_t> Number(const std::string& name) const;
  std::vector<std::string> SubkeyNames() const;
  // Names of every value, in the order the registry enumerates them.
  std::vector<std::string> ValueNames() const;

 private:
  // Type and raw bytes of a value; false when absent.
  bool Raw(const std::string& name, DWORD& type, std::vector<BYTE>& data) const;
  // Remarks that the value has another type than `wanted`.
  void RemarkWrongType(const std::string& name, const char* wanted) const;

  HKEY key_ = nullptr;
  std::string path_;  // with the root's name, for remarks
};

}  // namespace korvane
