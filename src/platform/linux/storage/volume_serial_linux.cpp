/*
 * Derives a 32-bit serial from UUID text in one of three forms picked by the file-system type. The
 * text's shape is checked in full before digits are converted, so malformed or empty text gives 0
 * and the conversion does not throw.
 */
#include "platform/linux/storage/volume_serial_linux.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace korvane {
namespace {

enum class SerialForm { kDosSerial, kNtfsSerial };

struct SerialFileSystem {
  std::string_view fs_type;  // libblkid's name, or the kernel's
  SerialForm form;
};

// Names are compared exactly, case included. A type not listed here must have a standard UUID, so
// an NTFS name left out would give 0 for its 16 digits.
constexpr SerialFileSystem kSerialFileSystems[] = {
    {"vfat", SerialForm::kDosSerial},  {"msdos", SerialForm::kDosSerial},  {"exfat", SerialForm::kDosSerial},
    {"ntfs", SerialForm::kNtfsSerial}, {"ntfs3", SerialForm::kNtfsSerial},
};

bool IsHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Callers pass exactly eight checked hex digits; stoul would throw on text without digits, and
// more than eight would lose their high part.
uint32_t Hex32(std::string_view digits) { return static_cast<uint32_t>(std::stoul(std::string(digits), nullptr, 16)); }

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
bool IsStandardUuid(std::string_view uuid) {
  if (uuid.size() != 36) return false;
  for (size_t i = 0; i < uuid.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? uuid[i] != '-' : !std::isxdigit(static_cast<unsigned char>(uuid[i]))) return false;
  }
  return true;
}

}  // namespace

uint32_t VolumeSerialFromUuid(std::string_view fs_type, std::string_view uuid) {
  const auto serial_fs = std::find_if(std::begin(kSerialFileSystems), std::end(kSerialFileSystems),
                                      [fs_type](const SerialFileSystem& s) { return s.fs_type == fs_type; });
  if (serial_fs != std::end(kSerialFileSystems)) {
    if (serial_fs->form == SerialForm::kDosSerial) {
      // The high and the low 16 bits joined by a dash.
      if (uuid.size() == 9 && uuid[4] == '-' && IsHex(uuid.substr(0, 4)) && IsHex(uuid.substr(5))) {
        // "1234-ABCD" becomes 0x1234ABCD.
        return Hex32(std::string(uuid.substr(0, 4)) + std::string(uuid.substr(5)));
      }
      return 0;
    }
    // The last eight digits are the low half: "0123456789ABCDEF" gives 0x89ABCDEF.
    return uuid.size() == 16 && IsHex(uuid) ? Hex32(uuid.substr(8)) : 0;
  }
  return IsStandardUuid(uuid) ? Hex32(uuid.substr(0, 8)) : 0;
}

}  // namespace korvane
