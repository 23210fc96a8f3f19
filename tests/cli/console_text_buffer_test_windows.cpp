// UTF-8 program text becomes the UTF-16 a console is written with, also when
// a character is split between two writes.

#include "cli/console_text_buffer_windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace korvane {
namespace {

TEST(ConsoleTextBufferTest, WholeCharactersReachTheConsole) {
  std::wstring console;
  int writes = 0;
  ConsoleTextBuffer buffer([&](std::wstring_view text) {
    console += text;
    ++writes;
    return true;
  });
  std::ostream out(&buffer);
  out << "C:\\Users\\J\xC3\xBCrgen\\Documents\\PC-07.txt\n";
  EXPECT_EQ(console, L"C:\\Users\\J\u00fcrgen\\Documents\\PC-07.txt\n");
  // "Ж" (D0 96) and "€" (E2 82 AC) split across writes wait for their last
  // byte.
  console.clear();
  out.write("\xD0", 1);
  out.write("\x96 \xE2\x82", 4);
  EXPECT_EQ(console, L"\u0416 ");
  out.write("\xAC", 1);
  out.flush();
  EXPECT_EQ(console, L"\u0416 \u20ac");
  EXPECT_GT(writes, 0);
}

TEST(ConsoleTextBufferTest, FailedConsoleWriteFailsTheStream) {
  ConsoleTextBuffer buffer([](std::wstring_view) { return false; });
  std::ostream out(&buffer);
  out << "korvane-report: cannot open the file\n";
  EXPECT_TRUE(out.fail());
}

}  // namespace
}  // namespace korvane
