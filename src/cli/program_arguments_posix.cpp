#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <streambuf>

#include "cli/program_arguments.h"

namespace korvane {
namespace {

// An unbuffered stream buffer over a descriptor: each message goes out whole
// as it is written.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return WriteAll(&byte, 1) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    return WriteAll(data, static_cast<size_t>(size)) ? size : 0;
  }

 private:
  bool WriteAll(const char* data, size_t size) const {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  int fd_;
};

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseBinaryStandardOutput() {}

std::ostream& OwnStandardError() {
  // -1 when standard error is closed: the messages are then lost, as they
  // would be anyway.
  static DescriptorBuffer buffer(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3));
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace korvane
