#pragma once
// The 32-bit volume serial of a file system, from the UUID text libblkid or
// udev give for it.

#include <cstdint>
#include <string_view>

namespace korvane {

// FAT and exFAT: their own serial ("1234-ABCD"); NTFS: the low 32 bits of its
// 64-bit serial ("0123456789ABCDEF"), as Windows shows it; other file
// systems: the first 32 bits of a standard UUID. 0 for anything else.
uint32_t VolumeSerialFromUuid(std::string_view fs_type, std::string_view uuid);

}  // namespace korvane
