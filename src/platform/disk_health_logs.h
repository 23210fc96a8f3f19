#pragma once
// The health records disks answer with, decoded. Pure: the bytes come from
// each back end's health reader (or a test).

#include <cstdint>
#include <optional>
#include <span>

#include "platform/storage_devices.h"

namespace korvane {

inline constexpr size_t kHealthPageBytes = 512;

// The NVMe SMART / health information log page (02h): fills the NVMe
// fields, the temperature (Kelvin made Celsius), power-on hours and cycles,
// and `passed` (no critical warning bit set). Short pages leave all unset.
void DecodeNvmeHealthLog(std::span<const uint8_t> page, StorageHealth& health);

// ATA SMART READ DATA: the raw values of the attributes the report shows.
void DecodeAtaSmartAttributes(std::span<const uint8_t> page, StorageHealth& health);

// The verdict of SMART RETURN STATUS from the ATA registers a pass-through
// command's sense data hands back (descriptor format, ATA status return
// descriptor): LBA mid/high 4Fh/C2h passed, F4h/2Ch threshold exceeded;
// unset when the sense data holds no such descriptor.
std::optional<bool> SmartStatusFromSense(std::span<const uint8_t> sense);

// The same verdict from the LBA mid and high registers themselves (the
// cylinder low and high registers of older ATA), as a system hands them
// back without sense data.
std::optional<bool> SmartStatusFromLba(uint8_t lba_mid, uint8_t lba_high);

// The sector count register of the same descriptor: CHECK POWER MODE's
// answer (00h standby, 80h idle, FFh active or idle).
std::optional<uint8_t> SectorCountFromSense(std::span<const uint8_t> sense);

}  // namespace korvane
