/*
 * Reads registry values and names through one key handle that the RegistryKey opens and closes.
 * The typed readers all go through Raw, which fetches a value's type and bytes, and then accept or
 * refuse the type. An absent value gives nullopt silently; a value of the wrong type also leaves a
 * remark in the shared log, naming the key by path_. On a key that did not open, every reader
 * answers as if the key were empty.
 */
#include "platform/windows/support/registry_windows.h"

#include <cstring>

#include "platform/windows/support/source_remarks_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

std::string RootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_USERS) return "HKEY_USERS";
  return "HKEY_CLASSES_ROOT";
}

// Cuts the text at its first NUL and takes all of it when there is none, as stored strings need
// not be terminated. Of 5 bytes, 2 characters are used and the odd byte is dropped.
std::string TextOfData(const std::vector<BYTE>& data) {
  const size_t chars = data.size() / sizeof(wchar_t);
  std::wstring wide(chars, L'\0');
  if (chars > 0) std::memcpy(wide.data(), data.data(), chars * sizeof(wchar_t));
  const size_t end = wide.find(L'\0');
  if (end != std::wstring::npos) wide.resize(end);
  return WideToUtf8(wide);
}

}  // namespace

// The path_ built here serves remarks only; the key is opened with the path as given. The loop
// below trims trailing backslashes, so an empty path under HKEY_USERS reads "HKEY_USERS". It
// cannot run out of text, since the root's name comes first.
RegistryKey::RegistryKey(HKEY root, const std::string& path, REGSAM view) : path_(RootName(root) + "\\" + path) {
  while (path_.back() == '\\') path_.pop_back();
  if ((view & KEY_WOW64_32KEY) != 0) path_ += " (32-bit view)";
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, Utf8ToWide(path).c_str(), 0, KEY_READ | view, &key) == ERROR_SUCCESS) key_ = key;
}

RegistryKey::~RegistryKey() {
  if (key_ != nullptr) RegCloseKey(key_);
}

bool RegistryKey::Raw(const std::string& name, DWORD& type, std::vector<BYTE>& data) const {
  if (key_ == nullptr) return false;
  const std::wstring wide_name = Utf8ToWide(name);
  // Callers pass empty data, so the first round only learns the size and a later one fetches the
  // bytes. A value that keeps growing costs further rounds.
  for (;;) {
    DWORD size = static_cast<DWORD>(data.size());
    const LONG rc =
        RegQueryValueExW(key_, wide_name.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(), &size);
    if (rc == ERROR_SUCCESS && !data.empty()) {
      data.resize(size);
      return true;
    }
    // First call (size only) or a value that grew meanwhile: ask again.
    if (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA) {
      // The extra two bytes keep the buffer from staying empty for a value of size 0, which would
      // otherwise repeat the size query forever. A DWORD gets 6 bytes here and is cut back to 4 on
      // success.
      data.resize(size + sizeof(wchar_t));
      continue;
    }
    return false;
  }
}

void RegistryKey::RemarkWrongType(const std::string& name, const char* wanted) const {
  WindowsSourceRemarks()->Add("The registry value \"" + name + "\" of " + path_ + " is not " + wanted +
                              ": its line shows it as unknown.");
}

bool RegistryKey::HasValue(const std::string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  // Any type counts, and no remark is left.
  return Raw(name, type, data);
}

std::optional<std::string> RegistryKey::Text(const std::string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Raw(name, type, data)) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    RemarkWrongType(name, "a text");
    return std::nullopt;
  }
  return TextOfData(data);
}

std::optional<std::string> RegistryKey::TextOrNumber(const std::string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Raw(name, type, data)) return std::nullopt;
  // A REG_DWORD with fewer than 4 bytes falls through to the type check below and is remarked on
  // as a wrong type.
  if (type == REG_DWORD && data.size() >= sizeof(DWORD)) {
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return std::to_string(value);
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    RemarkWrongType(name, "a text or a number");
    return std::nullopt;
  }
  return TextOfData(data);
}

std::optional<uint32_t> RegistryKey::Number(const std::string& name) const {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Raw(name, type, data)) return std::nullopt;
  if (type != REG_DWORD || data.size() < sizeof(DWORD)) {
    RemarkWrongType(name, "a 32-bit number");
    return std::nullopt;
  }
  DWORD value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  return value;
}

std::vector<std::string> RegistryKey::SubkeyNames() const {
  std::vector<std::string> names;
  if (key_ == nullptr) return names;
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    // The call overwrites length with the name's own length, so it must be set to the full buffer
    // again for each key.
    DWORD length = static_cast<DWORD>(std::size(name));
    const LONG rc = RegEnumKeyExW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_MORE_DATA) continue;  // longer than a key name may be: skip it
    if (rc != ERROR_SUCCESS) break;
    names.push_back(WideToUtf8(std::wstring_view(name, length)));
  }
  return names;
}

std::vector<std::string> RegistryKey::ValueNames() const {
  std::vector<std::string> names;
  if (key_ == nullptr) return names;
  DWORD longest = 0;
  if (RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                       nullptr) != ERROR_SUCCESS) {
    return names;
  }
  // The longest length is reported without its terminating NUL, which RegEnumValueW needs room
  // for.
  std::wstring name(longest + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD length = static_cast<DWORD>(name.size());
    const LONG rc = RegEnumValueW(key_, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    // Any error ends the list, and the names read so far are returned.
    if (rc != ERROR_SUCCESS) break;
    names.push_back(WideToUtf8(std::wstring_view(name.data(), length)));
  }
  return names;
}

}  // namespace korvane
