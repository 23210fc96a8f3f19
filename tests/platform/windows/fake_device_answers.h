#pragma once
// How the fake device calls of the disk and battery tests answer a control
// code: the bytes copied into the caller's buffer as a driver would, or a
// failure when the buffer is too small.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvane::testing {

inline bool AnswerBytes(const void* bytes, size_t size, void* out, DWORD out_bytes, DWORD* returned) {
  if (out_bytes < size) return false;
  std::memcpy(out, bytes, size);
  *returned = static_cast<DWORD>(size);
  return true;
}

inline bool AnswerBytes(const std::vector<uint8_t>& bytes, void* out, DWORD out_bytes, DWORD* returned) {
  return AnswerBytes(bytes.data(), bytes.size(), out, out_bytes, returned);
}

template <typename T>
bool Answer(const T& value, void* out, DWORD out_bytes, DWORD* returned) {
  return AnswerBytes(&value, sizeof value, out, out_bytes, returned);
}

}  // namespace korvane::testing
