#pragma once
// A stream buffer that turns UTF-8 into UTF-16 pieces for a console. A
// character split between two writes waits for its last byte; a malformed
// byte becomes U+FFFD.

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace korvane {

class ConsoleTextBuffer : public std::streambuf {
 public:
  // `write` takes each piece of wide text; false when it failed.
  explicit ConsoleTextBuffer(std::function<bool(std::wstring_view)> write) : write_(std::move(write)) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  // Writes every complete character of pending_.
  bool Drain();

  std::function<bool(std::wstring_view)> write_;
  std::string pending_;
};

// The buffer std::cout had before UseConsoleTextOutput put it on the
// console; null while it has its own. UseBinaryStandardOutput puts it back.
std::streambuf*& ConsoleOutputBytes();

}  // namespace korvane
