#pragma once
// The answers of a disk's storage class driver to the identity questions
// (IOCTL_STORAGE_QUERY_PROPERTY, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX,
// IOCTL_STORAGE_GET_DEVICE_NUMBER), decoded into the device record. Pure:
// each reads only inside the bytes the driver handed back.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/storage_devices.h"

namespace korvane {

// STORAGE_BUS_TYPE as the transport; kUnknown for codes without one.
StorageTransport TransportForBusType(uint32_t bus_type);

// STORAGE_DEVICE_DESCRIPTOR: vendor, product (the model), revision, serial
// (each trimmed; unset when absent or blank), the bus type, removable.
void ApplyDeviceDescriptor(std::span<const uint8_t> answer, StorageDevice& device);

// STORAGE_DEVICE_ID_DESCRIPTOR: the world wide name, the first binary
// identifier of the device itself (not of its port or target) that is an NAA
// name ("0x5000c500a1b2c3d4", as udev gives an ATA disk's) or an EUI-64
// ("eui.0025388b91b2c3d4", as Linux gives an NVMe namespace's).
void ApplyDeviceIds(std::span<const uint8_t> answer, StorageDevice& device);

// STORAGE_ACCESS_ALIGNMENT_DESCRIPTOR: logical and physical sector sizes.
void ApplyAccessAlignment(std::span<const uint8_t> answer, StorageDevice& device);

// DEVICE_SEEK_PENALTY_DESCRIPTOR: a disk that pays for seeking spins.
void ApplySeekPenalty(std::span<const uint8_t> answer, StorageDevice& device);

// DISK_GEOMETRY_EX: the size in bytes.
void ApplyGeometry(std::span<const uint8_t> answer, StorageDevice& device);

// STORAGE_DEVICE_NUMBER of a disk: N of \\.\PhysicalDriveN.
std::optional<uint32_t> DiskNumber(std::span<const uint8_t> answer);

}  // namespace korvane
