#include "cli/console_text_buffer_windows.h"

#include "text/wide_text.h"

namespace korvane {
namespace {

// The length of pending_'s head that ends on a whole character: a lead byte
// near the end whose sequence is not complete yet is kept back.
size_t CompletePart(const std::string& text) {
  const size_t size = text.size();
  for (size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    size_t length = 1;
    if (byte >= 0xF0) {
      length = 4;
    } else if (byte >= 0xE0) {
      length = 3;
    } else if (byte >= 0xC0) {
      length = 2;
    }
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

bool ConsoleTextBuffer::Drain() {
  const size_t complete = CompletePart(pending_);
  if (complete == 0) return true;
  const std::wstring wide = Utf8ToWide(std::string_view(pending_).substr(0, complete));
  pending_.erase(0, complete);
  return wide.empty() || write_(wide);
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (c == '\n' && !Drain()) return traits_type::eof();
  return c;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize size) {
  pending_.append(text, static_cast<size_t>(size));
  return Drain() ? size : 0;
}

int ConsoleTextBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace korvane
