#pragma once
// The display adapters DXGI lists, with the user-mode driver's version.
// dxgi.dll is loaded when the list is asked for, so the program starts on a
// system without it.

#include <windows.h>
#include <dxgi.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/graphics.h"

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
  explicit WindowsGraphicsSource(DxgiLister lister = nullptr);
  DeviceList<GraphicsAdapter> GraphicsAdapters() const override;

 private:
  DxgiLister lister_;
};

}  // namespace korvane
