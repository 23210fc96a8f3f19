/*
 * Fills the DeviceIo table with the real Windows calls and wraps one opened device in a handle
 * that closes itself. The system functions fetch the error code right after a failed call, so
 * callers read it from OpenError or an Answer and not from the thread's last error.
 */
#include "platform/windows/support/device_io_windows.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/windows/support/device_records_windows.h"

namespace korvane {
namespace {

// Opened without the overlapped flag, which SystemControl relies on when it passes no OVERLAPPED.
HANDLE SystemOpen(const wchar_t* path, DWORD access, DWORD* error) {
  const HANDLE handle =
      CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  *error = handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  return handle;
}

bool SystemControl(HANDLE device, DWORD code, void* in, DWORD in_bytes, void* out, DWORD out_bytes, DWORD* returned,
                   DWORD* error) {
  *returned = 0;
  // Blocks until the driver answers; a time limit has to come from the caller, as with
  // WithDeadline.
  const bool ok = DeviceIoControl(device, code, in, in_bytes, out, out_bytes, returned, nullptr) != FALSE;
  *error = ok ? 0 : GetLastError();
  return ok;
}

void SystemClose(HANDLE device) { CloseHandle(device); }

// The return value tells whether the system knew; *on is written only then.
bool SystemPoweredOn(HANDLE device, bool* on) {
  BOOL state = FALSE;
  if (!GetDevicePowerState(device, &state)) return false;
  *on = state != FALSE;
  return true;
}

}  // namespace

DeviceIo SystemDeviceIo() { return {SystemOpen, SystemControl, SystemClose, SystemPoweredOn, ListInterfacePaths}; }

// Keeps a reference to the table, not a copy, so the table must outlive the handle.
DeviceHandle::DeviceHandle(const DeviceIo& io, const std::wstring& path, DWORD access) : io_(io) {
  // In the body: error_ is declared after handle_, so its initialiser would
  // wipe out an error the open wrote during handle_'s.
  handle_ = io.open(path.c_str(), access, &error_);
}

DeviceHandle::~DeviceHandle() {
  if (IsOpen()) io_.close(handle_);
}

// Does not test for an open device; callers check IsOpen first.
DeviceHandle::Answer DeviceHandle::Control(DWORD code, std::span<uint8_t> in, std::span<uint8_t> out) const {
  Answer answer;
  answer.ok =
      io_.control(handle_, code, in.empty() ? nullptr : in.data(), static_cast<DWORD>(in.size()),
                  out.empty() ? nullptr : out.data(), static_cast<DWORD>(out.size()), &answer.bytes, &answer.error);
  // A driver never tells of more than the buffer holds; a fake might.
  answer.bytes = std::min<DWORD>(answer.bytes, static_cast<DWORD>(out.size()));
  // Callers cut their buffers with first(bytes), which is valid only up to the buffer's size.
  return answer;
}

std::optional<bool> DeviceHandle::PoweredOn() const {
  bool on = false;
  if (!io_.powered_on(handle_, &on)) return std::nullopt;
  return on;
}

bool IsAccessDenied(DWORD error) { return error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD; }

// ERROR_INVALID_PARAMETER is among them, so a request the driver rejects as malformed also counts
// as not supported.
bool IsNotSupported(DWORD error) {
  constexpr std::array<DWORD, 4> kNotSupported = {ERROR_INVALID_FUNCTION, ERROR_NOT_SUPPORTED, ERROR_INVALID_PARAMETER,
                                                  ERROR_BAD_COMMAND};
  return std::find(kNotSupported.begin(), kNotSupported.end(), error) != kNotSupported.end();
}

std::string DeadlineText(std::chrono::milliseconds deadline) {
  const auto count = deadline.count();
  // Whole seconds only: 4000 gives "4 s", 1500 stays "1500 ms".
  if (count % 1000 == 0) return std::to_string(count / 1000) + " s";
  return std::to_string(count) + " ms";
}

}  // namespace korvane
