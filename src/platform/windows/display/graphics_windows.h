#pragma once
// The display adapters DXGI lists, with the user-mode driver's version, and
// the PCI address and driver service of the PCI function each one is (DXGI
// tells neither). dxgi.dll is loaded when the list is asked for, so the
// program starts on a system without it.

#include <windows.h>
#include <dxgi.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/windows/support/device_records_windows.h"

namespace korvane {

struct DxgiAdapterFacts {
  DXGI_ADAPTER_DESC1 desc{};
  // CheckInterfaceSupport's answer: the user-mode driver's version.
  std::optional<LARGE_INTEGER> driver_version;
};

struct DxgiAnswer {
  // kNotAvailable without dxgi.dll, kUnreadable when its factory fails.
  DeviceListState state = DeviceListState::kNotAvailable;
  std::vector<DxgiAdapterFacts> adapters;  // in DXGI's order
};

using DxgiLister = std::function<DxgiAnswer()>;

// A driver version's four 16-bit parts: "31.0.101.4502".
std::string DriverVersionText(LARGE_INTEGER version);

class WindowsGraphicsSource : public GraphicsSource {
 public:
  // `pci_lister` lists the PCI functions the adapters are matched with.
  explicit WindowsGraphicsSource(DxgiLister lister = nullptr, DeviceRecordLister pci_lister = nullptr);
  DeviceList<GraphicsAdapter> GraphicsAdapters() const override;

 private:
  DxgiLister lister_;
  DeviceRecordLister pci_lister_;
};

}  // namespace korvane
