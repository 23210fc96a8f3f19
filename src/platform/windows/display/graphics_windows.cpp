/*
 * Turns the adapters DXGI reports into GraphicsAdapter entries and adds what the PCI device list
 * knows about them. A lister supplies the raw DXGI descriptions, software renderers are skipped,
 * and AddPciFacts then matches the rest to PCI functions by their ids. Both listers can be
 * replaced through the constructor, so the conversion does not depend on real hardware. A missing
 * PCI match costs only the driver and address, not the adapter.
 */
#include "platform/windows/display/graphics_windows.h"

#include <string>
#include <utility>

#include "platform/windows/buses/pci_devices_windows.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// The software rasteriser every Windows since 8 lists after the real
// adapters ("Microsoft Basic Render Driver"): no display hardware.
constexpr uint32_t kMicrosoftVendor = 0x1414;
constexpr uint32_t kBasicRenderDevice = 0x8C;

// Either test is enough: the ids catch the basic render driver even where its flag is not set.
bool IsSoftwareAdapter(const DXGI_ADAPTER_DESC1& desc) {
  return (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0 ||
         (desc.VendorId == kMicrosoftVendor && desc.DeviceId == kBasicRenderDevice);
}

// dxgi.dll from the system folder, released with its scope.
class DxgiLibrary {
 public:
  DxgiLibrary() {
    wchar_t folder[MAX_PATH] = {};
    // On success this is the length without the terminator; a buffer too small gives the needed
    // size instead, hence the test against MAX_PATH. The full path keeps a dxgi.dll beside the
    // program from being loaded.
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    module_ = LoadLibraryW((std::wstring(folder, length) + L"\\dxgi.dll").c_str());
  }
  ~DxgiLibrary() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  DxgiLibrary(const DxgiLibrary&) = delete;
  DxgiLibrary& operator=(const DxgiLibrary&) = delete;
  HMODULE get() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

template <typename T>
void Release(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

DxgiAnswer SystemDxgiAdapters() {
  DxgiAnswer answer;
  // Must outlive the factory and adapters, whose code lives in the DLL; they are released before
  // this scope ends.
  const DxgiLibrary library;
  if (library.get() == nullptr) return answer;
  using CreateFactory = HRESULT(WINAPI*)(REFIID, void**);
  const auto create =
      reinterpret_cast<CreateFactory>(reinterpret_cast<void*>(GetProcAddress(library.get(), "CreateDXGIFactory1")));
  if (create == nullptr) return answer;
  IDXGIFactory1* factory = nullptr;
  if (FAILED(create(IID_IDXGIFactory1, reinterpret_cast<void**>(&factory))) || factory == nullptr) {
    answer.state = DeviceListState::kUnreadable;
    return answer;
  }
  answer.state = DeviceListState::kListed;
  IDXGIAdapter1* adapter = nullptr;
  for (UINT i = 0; factory->EnumAdapters1(i, &adapter) != DXGI_ERROR_NOT_FOUND; ++i) {
    // An error other than DXGI_ERROR_NOT_FOUND leaves no adapter, and Release nulled the last one,
    // so this ends a loop that would otherwise not stop.
    if (adapter == nullptr) break;
    DxgiAdapterFacts facts;
    if (SUCCEEDED(adapter->GetDesc1(&facts.desc))) {
      LARGE_INTEGER version{};
      if (adapter->CheckInterfaceSupport(IID_IDXGIDevice, &version) == S_OK) facts.driver_version = version;
      answer.adapters.push_back(facts);
    }
    Release(adapter);
  }
  Release(factory);
  return answer;
}

// Subsystem ids are compared only when the adapter has them; vendor, device and revision must
// always agree.
bool SameIds(const PciIds& adapter, const PciIds& function) {
  return adapter.vendor_id == function.vendor_id && adapter.device_id == function.device_id &&
         adapter.revision == function.revision &&
         (!adapter.subsystem_vendor_id || (adapter.subsystem_vendor_id == function.subsystem_vendor_id &&
                                           adapter.subsystem_device_id == function.subsystem_device_id));
}

// The PCI function of an adapter: the one function with its ids. Two cards
// of one model share every id, so neither gets an address; they share the
// driver as well.
void AddPciFacts(GraphicsAdapter& adapter, const std::vector<PciDevice>& functions) {
  const PciDevice* found = nullptr;
  bool several = false;
  for (const PciDevice& function : functions) {
    if (!SameIds(adapter.ids, function.ids)) continue;
    // False at the first match, true at every later one. Two matches with the same driver give the
    // driver but no address; with different drivers neither is set.
    several = found != nullptr;
    if (several && found->driver != function.driver) return;
    found = found == nullptr ? &function : found;
  }
  if (found == nullptr) return;
  adapter.driver = found->driver;
  // A function without bus number and address is named by its instance id.
  if (!several && found->address.starts_with("0000:")) adapter.pci_address = found->address;
}

}  // namespace

std::string DriverVersionText(LARGE_INTEGER version) {
  // HighPart is signed; made unsigned, the shift brings in no sign bits. 31.0.101.4502 arrives as
  // high 0x001F0000 and low 0x00651196.
  const auto high = static_cast<uint32_t>(version.HighPart);
  const uint32_t low = version.LowPart;
  return std::to_string(high >> 16U) + "." + std::to_string(high & 0xFFFFU) + "." + std::to_string(low >> 16U) + "." +
         std::to_string(low & 0xFFFFU);
}

WindowsGraphicsSource::WindowsGraphicsSource(DxgiLister lister, DeviceRecordLister pci_lister)
    : lister_(std::move(lister)), pci_lister_(std::move(pci_lister)) {
  if (!lister_) lister_ = SystemDxgiAdapters;
  if (!pci_lister_) pci_lister_ = [] { return ListDeviceRecords(DeviceQuery{nullptr, L"PCI"}); };
}

DeviceList<GraphicsAdapter> WindowsGraphicsSource::GraphicsAdapters() const {
  const DxgiAnswer answer = lister_();
  DeviceList<GraphicsAdapter> list;
  list.state = answer.state;
  std::vector<PciDevice> functions;
  if (!answer.adapters.empty()) {
    // A PCI list that cannot be read counts as empty, and the adapters are still reported.
    // value_or returns a vector of its own, which the loop keeps alive.
    for (const DeviceRecord& record : pci_lister_().value_or(std::vector<DeviceRecord>{})) {
      functions.push_back(PciDeviceFromRecord(record));
    }
  }
  for (size_t i = 0; i < answer.adapters.size(); ++i) {
    const DxgiAdapterFacts& facts = answer.adapters[i];
    const DXGI_ADAPTER_DESC1& desc = facts.desc;
    if (IsSoftwareAdapter(desc)) continue;
    GraphicsAdapter adapter;
    // The position in the lister's answer, skipped software adapters included: with one at
    // position 1 of three, the names are 0 and 2.
    adapter.name = std::to_string(i);
    const std::string description = WideBufferToUtf8(desc.Description, std::size(desc.Description));
    if (!description.empty()) adapter.description = description;
    adapter.ids.vendor_id = static_cast<uint16_t>(desc.VendorId);
    adapter.ids.device_id = static_cast<uint16_t>(desc.DeviceId);
    // SubSysId holds the subsystem device id above the subsystem vendor id,
    // as the PCI registers do; 0 when the adapter has none.
    if (desc.SubSysId != 0) {
      adapter.ids.subsystem_vendor_id = static_cast<uint16_t>(desc.SubSysId & 0xFFFFU);
      adapter.ids.subsystem_device_id = static_cast<uint16_t>(desc.SubSysId >> 16U);
    }
    adapter.ids.revision = static_cast<uint8_t>(desc.Revision);
    if (desc.DedicatedVideoMemory != 0) adapter.video_memory_bytes = desc.DedicatedVideoMemory;
    if (facts.driver_version) adapter.driver_version = DriverVersionText(*facts.driver_version);
    // Needs the ids set above, since it matches on them.
    AddPciFacts(adapter, functions);
    list.items.push_back(std::move(adapter));
  }
  return list;
}

}  // namespace korvane
