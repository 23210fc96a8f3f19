#pragma once
// Display adapters: which chip, which driver, how much video memory.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/device_list.h"
#include "platform/pci_devices.h"

namespace korvane {

struct GraphicsAdapter {
  // The system's name for the adapter: "card0"; Windows: the DXGI adapter's
  // index as text ("0").
  std::string name;
  // The adapter's own description (Windows: DXGI's "Intel(R) UHD Graphics
  // 630"); unset on Linux, where the database names below say it.
  std::optional<std::string> description;
  // PCI address ("0000:00:02.0"); unset for an adapter not on PCI (a
  // system-on-chip display engine, a software adapter).
  std::optional<std::string> pci_address;
  PciIds ids;
  PciNames names;
  std::optional<std::string> driver;          // "i915", "amdgpu"; Windows: the driver's service name
  std::optional<std::string> driver_version;  // as the driver gives it ("1.6.0", "31.0.101.4502")
  // Memory of the adapter's own, in bytes, where the driver tells it (amdgpu
  // mem_info_vram_total; DXGI DedicatedVideoMemory).
  std::optional<uint64_t> video_memory_bytes;
  // The adapter the firmware started the machine's display on.
  std::optional<bool> boot_adapter;
};

class GraphicsSource {
 public:
  virtual ~GraphicsSource() = default;
  // Every display adapter, in the system's order.
  virtual DeviceList<GraphicsAdapter> GraphicsAdapters() const { return {}; }
};

}  // namespace korvane
