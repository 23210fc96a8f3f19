/*
 * Fetches the raw SMBIOS table, first through WMI and, when that yields no data, through
 * GetSystemFirmwareTable. The WMI reader reports failing calls by throwing; ReadWmiWithDeadline
 * turns that, or a late answer, into a table marked unreadable, so ReadTable only has to compare
 * results. Small owning classes release COM pointers, strings and variants on every path,
 * exceptions included. Both readers fill the same raw structure, and an absent table has a
 * different state from one that could not be read.
 */
#include "platform/windows/firmware/smbios_table_windows.h"

#include <windows.h>
#include <oleauto.h>
#include <wbemidl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/windows/support/deadline_windows.h"
#include "text/system_error_text.h"
#include "text/wide_text.h"

namespace korvane {
namespace {

// COM for this thread while the query runs; balanced only when this call
// initialised it.
class ComScope {
 public:
  ComScope() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE means COM was already initialised on this thread, yet the call still has to be
    // balanced. A failure such as RPC_E_CHANGED_MODE must not be.
    initialised_ = hr == S_OK || hr == S_FALSE;
  }
  ~ComScope() {
    if (initialised_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialised_ = false;
};

// Releases a COM interface pointer.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  // For out parameters: the callee stores a reference here without releasing an earlier one, so
  // use it only on an empty pointer.
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

class OwnedBstr {
 public:
  explicit OwnedBstr(const std::string& text) : b_(SysAllocString(Utf8ToWide(text).c_str())) {}
  ~OwnedBstr() { SysFreeString(b_); }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  // An empty text is handed on as no text.
  BSTR get() const { return b_ != nullptr && SysStringLen(b_) > 0 ? b_ : nullptr; }
  BSTR always() const { return b_; }

 private:
  BSTR b_;
};

class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&v_); }
  ~OwnedVariant() { VariantClear(&v_); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  VARIANT* get() { return &v_; }
  const VARIANT& value() const { return v_; }

 private:
  VARIANT v_;
};

void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) {
    throw std::runtime_error(std::string(what) + ": " + SystemErrorText(static_cast<uint32_t>(hr)));
  }
}

// The low 8 bits of a numeric property; 0 when it is absent or not a number.
uint8_t ByteProperty(IWbemClassObject* object, const wchar_t* name) {
  OwnedVariant value;
  if (FAILED(object->Get(name, 0, value.get(), nullptr, nullptr))) return 0;
  VARIANT as_number;
  // Converts whatever integer type, or numeric text, WMI delivers. A VT_UI4 owns no memory, so
  // as_number needs no clearing.
  VariantInit(&as_number);
  if (FAILED(VariantChangeType(&as_number, value.get(), 0, VT_UI4))) return 0;
  return static_cast<uint8_t>(as_number.ulVal & 0xFF);
}

// The announced table length in bytes. A result of 0, also given on failure, leaves the table
// empty, which makes ReadTable turn to the firmware.
uint32_t SizeProperty(IWbemClassObject* object) {
  OwnedVariant value;
  if (FAILED(object->Get(L"Size", 0, value.get(), nullptr, nullptr))) return 0;
  VARIANT as_number;
  VariantInit(&as_number);
  if (FAILED(VariantChangeType(&as_number, value.get(), 0, VT_UI4))) return 0;
  return as_number.ulVal;
}

// SMBiosData: an array of integers, each element's low 8 bits one table
// byte; elements beyond the announced size are not stored.
void ReadTableBytes(IWbemClassObject* object, std::vector<uint8_t>& data) {
  OwnedVariant value;
  Check(object->Get(L"SMBiosData", 0, value.get(), nullptr, nullptr), "SMBiosData");
  if ((value.value().vt & VT_ARRAY) == 0 || value.value().parray == nullptr) return;
  SAFEARRAY* array = value.value().parray;
  LONG lower = 0;
  LONG upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return;
  const VARTYPE element = static_cast<VARTYPE>(value.value().vt & VT_TYPEMASK);
  for (LONG i = lower; i <= upper; ++i) {
    // Array bounds need not start at 0: with a lower bound of 1, element 1 goes to byte 0.
    const size_t position = static_cast<size_t>(i - lower);
    if (position >= data.size()) break;
    // SafeArrayGetElement writes as many bytes as one element has, so each branch hands it a
    // variable of the matching size.
    if (element == VT_UI1) {
      uint8_t byte = 0;
      if (SUCCEEDED(SafeArrayGetElement(array, &i, &byte))) data[position] = byte;
    } else if (element == VT_VARIANT) {
      // Declared inside the loop so that each element's copy is cleared before the next is
      // fetched.
      OwnedVariant item;
      VARIANT as_number;
      VariantInit(&as_number);
      if (SUCCEEDED(SafeArrayGetElement(array, &i, item.get())) &&
          SUCCEEDED(VariantChangeType(&as_number, item.get(), 0, VT_UI4))) {
        data[position] = static_cast<uint8_t>(as_number.ulVal & 0xFF);
      }
    } else {
      int32_t number = 0;
      // These four-byte types fit into number; other element types are skipped and their bytes
      // stay as they were.
      if (element == VT_I4 || element == VT_UI4 || element == VT_INT || element == VT_UINT) {
        if (SUCCEEDED(SafeArrayGetElement(array, &i, &number))) data[position] = static_cast<uint8_t>(number & 0xFF);
      }
    }
  }
}

SmbiosTable NoTable(const std::string& detail) {
  SmbiosTable table;
  table.unavailable = SmbiosTableUnavailable::kNoTable;
  table.detail = detail;
  return table;
}

}  // namespace

SmbiosTable ReadWmiSmbiosTable(const WmiTarget& target) {
  // Comes first so that it is destroyed last: every interface below must be released before
  // CoUninitialize runs.
  const ComScope com;
  ComPtr<IWbemLocator> locator;
  Check(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                         reinterpret_cast<void**>(locator.Out())),
        "WMI locator");
  // This machine by the namespace alone; another one by its name before it.
  const OwnedBstr space(target.machine.empty() ? std::string("root\\WMI") : "\\\\" + target.machine + "\\root\\WMI");
  // WMI refuses explicit credentials for the local machine, so user and password are dropped there
  // and reach ConnectServer as null.
  const OwnedBstr user(target.machine.empty() ? std::string() : target.user);
  const OwnedBstr password(target.machine.empty() ? std::string() : target.password);
  ComPtr<IWbemServices> services;
  Check(
      locator->ConnectServer(space.always(), user.get(), password.get(), nullptr, 0, nullptr, nullptr, services.Out()),
      "WMI connection");
  // Lets the WMI provider impersonate the caller; it has to be set before the query goes through
  // this proxy.
  CoSetProxyBlanket(services.get(), RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                    RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
  const OwnedBstr language("WQL");
  const OwnedBstr query("SELECT * FROM MSSmBios_RawSMBiosTables");
  ComPtr<IEnumWbemClassObject> results;
  Check(services->ExecQuery(language.always(), query.always(), WBEM_FLAG_FORWARD_ONLY, nullptr, results.Out()),
        "WMI query");
  ComPtr<IWbemClassObject> object;
  ULONG returned = 0;
  // Waits without limit; the time limit comes from ReadWmiWithDeadline, so a direct caller can
  // block here. An empty result gives WBEM_S_FALSE and returned 0.
  const HRESULT next = results->Next(static_cast<LONG>(WBEM_INFINITE), 1, object.Out(), &returned);
  if (next != WBEM_S_NO_ERROR || returned == 0 || object.get() == nullptr) {
    return NoTable("WMI has no instance of MSSmBios_RawSMBiosTables");
  }
  SmbiosTable table;
  // The size has to be set before ReadTableBytes, which fills the vector but does not grow it.
  table.raw.SMBIOSTableData.resize(SizeProperty(object.get()));
  table.raw.DmiRevision = ByteProperty(object.get(), L"DmiRevision");
  table.raw.SMBIOSMajorVersion = ByteProperty(object.get(), L"SmbiosMajorVersion");
  table.raw.SMBIOSMinorVersion = ByteProperty(object.get(), L"SmbiosMinorVersion");
  ReadTableBytes(object.get(), table.raw.SMBIOSTableData);
  return table;
}

SmbiosTable ReadFirmwareSmbiosTable() {
  constexpr DWORD kRsmb = 'R' << 24 | 'S' << 16 | 'M' << 8 | 'B';
  const UINT size = GetSystemFirmwareTable(kRsmb, 0, nullptr, 0);
  if (size == 0) return NoTable("GetSystemFirmwareTable('RSMB'): " + SystemErrorText(GetLastError()));
  std::vector<uint8_t> raw(size);
  const UINT read = GetSystemFirmwareTable(kRsmb, 0, raw.data(), size);
  // Used20CallingMethod, major, minor, DMI revision, then the 32-bit length.
  constexpr size_t kHeader = 8;
  // A return above the buffer size means the table did not fit and was not copied.
  if (read < kHeader || read > raw.size()) return NoTable("GetSystemFirmwareTable('RSMB') returned no header");
  SmbiosTable table;
  table.raw.Used20CallingMethod = raw[0];
  table.raw.SMBIOSMajorVersion = raw[1];
  table.raw.SMBIOSMinorVersion = raw[2];
  table.raw.DmiRevision = raw[3];
  uint32_t length = 0;
  std::memcpy(&length, raw.data() + 4, sizeof length);
  // The smaller of the stated and the received length is used: 108 bytes read leave 100 after the
  // header, so a stated 120 is cut to 100.
  const size_t available = read - kHeader;
  table.raw.SMBIOSTableData.assign(raw.begin() + kHeader, raw.begin() + kHeader + std::min<size_t>(length, available));
  return table;
}

namespace {

// WMI's table, or an unreadable one with the reason when WMI fails or is
// not done by the deadline.
SmbiosTable ReadWmiWithDeadline(const std::function<SmbiosTable()>& wmi, std::chrono::milliseconds deadline) {
  // The lambda holds its own copy of wmi because its thread may still run after this function has
  // returned. Standard exceptions are caught inside it and travel back as a table with their text.
  std::optional<SmbiosTable> answer = WithDeadline<SmbiosTable>(
      [wmi] {
        try {
          return wmi();
        } catch (const std::exception& e) {
          SmbiosTable failed;
          failed.unavailable = SmbiosTableUnavailable::kUnreadable;
          failed.detail = e.what();
          return failed;
        }
      },
      deadline);
  if (answer) return std::move(*answer);
  SmbiosTable late;
  late.unavailable = SmbiosTableUnavailable::kUnreadable;
  late.detail = "WMI did not answer within " + std::to_string(deadline.count()) + " ms";
  return late;
}

}  // namespace

WindowsSmbiosTableSource::WindowsSmbiosTableSource()
    : readers_{[] { return ReadWmiSmbiosTable(WmiTarget{}); }, ReadFirmwareSmbiosTable} {}

SmbiosTable WindowsSmbiosTableSource::ReadTable() const {
  SmbiosTable table = ReadWmiWithDeadline(readers_.wmi, readers_.wmi_deadline);
  // Success with no bytes counts as no answer here, so the firmware is asked as well.
  if (table.unavailable == SmbiosTableUnavailable::kNone && !table.raw.SMBIOSTableData.empty()) return table;
  SmbiosTable firmware = readers_.firmware();
  if (firmware.unavailable == SmbiosTableUnavailable::kNone) return firmware;
  // A machine without a table says so both ways; anything else is a failure
  // to read one.
  if (table.unavailable != SmbiosTableUnavailable::kNoTable && table.unavailable != SmbiosTableUnavailable::kNone) {
    firmware.unavailable = SmbiosTableUnavailable::kUnreadable;
  }
  // Both reasons are joined. A WMI timeout at the default deadline and an absent firmware table
  // give kUnreadable and a text starting with "WMI did not answer within 15000 ms; ".
  firmware.detail =
      (table.detail.empty() ? std::string("WMI returned an empty table") : table.detail) + "; " + firmware.detail;
  return firmware;
}

}  // namespace korvane
