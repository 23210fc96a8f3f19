#pragma once
// The device interface classes and device properties the device sources ask
// for, by their documented values: not every one is in the cross
// compiler's libraries.

#include <windows.h>
#include <devpropdef.h>

namespace korvane {

// GUID_DEVINTERFACE_MONITOR
inline constexpr GUID kMonitorInterfaceClass = {
    0xe6f07b5f, 0xee97, 0x4a90, {0xb0, 0x76, 0x33, 0xf5, 0x7b, 0xf4, 0xea, 0xa7}};
// GUID_DEVICE_BATTERY
inline constexpr GUID kBatteryInterfaceClass = {
    0x72631e54, 0x78a4, 0x11d0, {0xbc, 0xf7, 0x00, 0xaa, 0x00, 0xb7, 0xb3, 0x2a}};
// GUID_DEVINTERFACE_DISK
inline constexpr GUID kDiskInterfaceClass = {
    0x53f56307, 0xb6bf, 0x11d0, {0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b}};

// DEVPKEY_Device_BusReportedDeviceDesc: the description the device itself
// gave its bus (a USB device's product string).
inline constexpr DEVPROPKEY kBusReportedDescription = {
    {0x540b947e, 0x8b40, 0x45bc, {0xa8, 0xa2, 0x6a, 0x0b, 0x89, 0x4c, 0xbd, 0xa2}}, 4};

}  // namespace korvane
