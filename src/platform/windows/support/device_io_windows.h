#pragma once
// Asking a device through its handle: the few system calls the disk and
// battery sources make, behind a table of function pointers that the tests
// replace. Plain pointers, so that work handed to a deadline thread can hold
// its own copy.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

struct DeviceIo {
  // CreateFileW for an existing device, shared for reading and writing;
  // INVALID_HANDLE_VALUE with the system's error code in *error.
  HANDLE (*open)(const wchar_t* path, DWORD access, DWORD* error);
  // DeviceIoControl, synchronous; false with the error code in *error.
  bool (*control)(HANDLE device, DWORD code, void* in, DWORD in_bytes, void* out, DWORD out_bytes, DWORD* returned,
                  DWORD* error);
  void (*close)(HANDLE device);
  // GetDevicePowerState: false when the system cannot tell.
  bool (*powered_on)(HANDLE device, bool* on);
  // The paths of the present devices of a device interface class (SetupAPI).
  std::vector<std::wstring> (*interface_paths)(const GUID& interface_class);
};

// The system's own calls.
DeviceIo SystemDeviceIo();

// An opened device, closed through the same table.
class DeviceHandle {
 public:
  DeviceHandle(const DeviceIo& io, const std::wstring& path, DWORD access);
  ~DeviceHandle();
  DeviceHandle(const DeviceHandle&) = delete;
  DeviceHandle& operator=(const DeviceHandle&) = delete;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD OpenError() const { return error_; }

  struct Answer {
    bool ok = false;
    DWORD error = 0;
    DWORD bytes = 0;  // written to the output buffer
  };
  // One control code; `in` and `out` may be the same buffer.
  Answer Control(DWORD code, std::span<uint8_t> in, std::span<uint8_t> out) const;
  // Whether the device is in its working power state; unset when unknown.
  std::optional<bool> PoweredOn() const;

 private:
  const DeviceIo& io_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  DWORD error_ = 0;
};

// Errors that mean the caller lacks the rights to open or ask the device.
bool IsAccessDenied(DWORD error);

// Errors that mean the device or its driver does not know the request.
bool IsNotSupported(DWORD error);

// A deadline as a remark tells it: "4 s", "200 ms".
std::string DeadlineText(std::chrono::milliseconds deadline);

// A fixed structure read from the front of a buffer the system filled;
// false when fewer bytes came back than the structure needs.
template <typename T>
bool ReadStruct(std::span<const uint8_t> bytes, T& value) {
  if (bytes.size() < sizeof(T)) return false;
  std::memcpy(&value, bytes.data(), sizeof(T));
  return true;
}

}  // namespace korvane
