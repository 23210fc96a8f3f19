/*
 * Starts a private Xvfb server for each test, puts known windows on it through an Xlib connection,
 * and checks what the window list section and ReadWindowProperties report about them. The fixture
 * owns the server and skips the test when no display number came back. WriteSection gives its
 * source no display, so a test sets DISPLAY and WAYLAND_DISPLAY before calling it. Windows must be
 * synced to the server before another connection reads them, and the connection that made them
 * must stay open until then, since closing it destroys them.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/scoped_variable.h"
#include "platform/linux/desktop/window_list_linux.h"
#include "platform/linux/desktop/window_properties_linux.h"
#include "report/section_lines.h"
#include "report/sections/software_sections.h"

// Xlib's macros (None, Status, ...) clash with GoogleTest's names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::ScopedVariable;
using Lines = std::vector<std::string>;

// An Xvfb server of our own; it picks a free display number and tells it
// through -displayfd.
class XvfbServer {
 public:
  // Blocks until the server has written its number and a newline, which also means it is ready:
  // "99\n" becomes display ":99". A failed pipe or fork, a missing program or 15 seconds of
  // silence before any digit leaves display_ empty.
  XvfbServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
             static_cast<char*>(nullptr));
      // Reached when execlp fails. _exit ends the forked copy without running the test program's
      // exit handlers or flushing its buffers a second time.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies makes read return 0 at once instead of
    // leaving the loop to wait for its timeout.
    close(fds[1]);
    std::string number;
    pollfd wait_for{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ > 0 && poll(&wait_for, 1, 15000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    // The guard matters beyond skipping work: kill with a pid of -1 would signal every process the
    // user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Reaps the child, so no zombie is left and the server is gone before the next test starts
      // its own.
      waitpid(pid_, nullptr, 0);
    }
  }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Gives the window a WM_CLASS of instance "korvane-test" and class res_class; the section prints
// the second. The casts serve XClassHint's non-const fields, which XSetClassHint just reads.
// Requests stay buffered until the caller syncs.
Window MakeWindow(Display* display, const char* res_class, bool map) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 50, 0, 0, 0);
  XClassHint hint{const_cast<char*>("korvane-test"), const_cast<char*>(res_class)};
  XSetClassHint(display, window, &hint);
  if (map) XMapWindow(display, window);
  return window;
}

class WindowListXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
  }

  Lines WriteSection(RecordingNotifier& notifier) {
    FakePlatform fake;
    fake.platform.windows = std::make_unique<LinuxWindowListSource>();
    return testing::SectionLines(WriteRunningProcessLines, fake.platform, notifier);
  }

  // A busy machine may keep our server from answering within the usual deadline.
  ScopedVariable deadline_{"KORVANE_X_TIMEOUT_MS", "60000"};
  // Built after deadline_ and stopped before it is restored, as members are destroyed in reverse
  // order.
  XvfbServer server_;
  ScopedReportEnvironment env_;
};

// WM_NAME in COMPOUND_TEXT, the encoding of older toolkits, from UTF-8.
bool SetCompoundTextName(Display* display, Window window, const char* utf8) {
  std::string text = utf8;
  char* list[] = {text.data()};
  XTextProperty property{};
  // A positive result counts characters that could not be converted, so comparing with Success
  // also refuses a partly converted title.
  if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) != Success) return false;
  XSetWMName(display, window, &property);
  XFree(property.value);
  return true;
}

constexpr const char* kGermanWord = "Gr\xC3\xBC\xC3\x9F";

// Xlib takes 32-bit property items as an array of long, even where long has 64 bits, hence the
// parameter's type. The server stores four bytes per item.
void SetPid(Display* display, Window window, long pid) {
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
}

TEST_F(WindowListXvfbTest, ListsEveryTopLevelWindowWithIdAndPid) {
  ScopedVariable display_variable("DISPLAY", server_.display().c_str());
  ScopedVariable no_wayland("WAYLAND_DISPLAY", nullptr);
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  // A mapped window with a UTF-8 title, an unmapped one with only a Latin-1
  // WM_NAME, one with a COMPOUND_TEXT one, and a bare one that tells nothing.
  const Window first = MakeWindow(display, "KorvaneFirst", true);
  const std::string utf8_title = "Caf\xC3\xA9 \xE2\x82\xAC";
  XChangeProperty(display, first, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8_title.data()), static_cast<int>(utf8_title.size()));
  SetPid(display, first, 31337);
  const Window second = MakeWindow(display, "KorvaneSecond", false);
  // The bytes are Latin-1: each \xE9 must come out of the section as the UTF-8 pair \xC3\xA9.
  XStoreName(display, second, "Plain \xE9t\xE9");
  SetPid(display, second, 4242);
  const Window third = MakeWindow(display, "KorvaneThird", false);
  ASSERT_TRUE(SetCompoundTextName(display, third, kGermanWord));
  const Window bare = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  // The section reads through a connection of its own, so the server must have handled the
  // buffered requests first.
  XSync(display, False);

  RecordingNotifier notifier;
  const Lines lines = WriteSection(notifier);
  // Comes after WriteSection because closing the connection destroys the windows it created.
  XCloseDisplay(display);

  const Lines expected = {
      "Class Name = KorvaneFirst; Title = " + utf8_title + "; HWND = " + std::to_string(first) + "; Pid = 31337",
      "Class Name = KorvaneSecond; Title = Plain \xC3\xA9t\xC3\xA9; HWND = " + std::to_string(second) + "; Pid = 4242",
      "Class Name = KorvaneThird; Title = " + std::string(kGermanWord) + "; HWND = " + std::to_string(third) +
          "; Pid = 0",
      "Class Name = ; Title = ; HWND = " + std::to_string(bare) + "; Pid = 0"};
  // In stacking order: the window created first is the lowest.
  auto at = lines.begin();
  // Each search starts where the last match was found, so a line that appears too early fails the
  // test, while unrelated lines in between are allowed.
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << line << " not found in order in " << ::testing::PrintToString(lines);
  }
  EXPECT_TRUE(notifier.alerts.empty());
}

TEST_F(WindowListXvfbTest, UnderXWaylandTheRemarkSaysWaylandWindowsAreMissing) {
  ScopedVariable display_variable("DISPLAY", server_.display().c_str());
  ScopedVariable wayland("WAYLAND_DISPLAY", "wayland-0");
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  const Window shown = MakeWindow(display, "KorvaneXWayland", true);
  XSync(display, False);
  RecordingNotifier notifier;
  const Lines lines = WriteSection(notifier);
  XCloseDisplay(display);
  const std::string prefix = "Class Name = KorvaneXWayland; Title = ; HWND = " + std::to_string(shown);
  // Compares the start of the line up to the window id, since this window has no pid to check. The
  // window is still listed although the remark is given.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  EXPECT_TRUE(notifier.alerts.empty());
  ASSERT_EQ(notifier.remarks.size(), 1u);
  EXPECT_NE(notifier.remarks[0].find("native Wayland windows are not included"), std::string::npos);
}

// The properties asked for all at once are those read one by one: titles
// in every encoding, the class, a pid of the right and of a wrong type, and
// a window that no longer exists.
TEST_F(WindowListXvfbTest, AllAtOnceReadsWhatOneByOneReads) {
  Display* display = XOpenDisplay(server_.display().c_str());
  ASSERT_NE(display, nullptr);
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  const std::string utf8_title = "\xE2\x82\xAC title";
  const Window titled = MakeWindow(display, "KorvaneTitled", true);
  XChangeProperty(display, titled, net_wm_name, utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8_title.data()), static_cast<int>(utf8_title.size()));
  SetPid(display, titled, 77);
  const Window compound = MakeWindow(display, "KorvaneCompound", false);
  ASSERT_TRUE(SetCompoundTextName(display, compound, kGermanWord));
  // A pid of the wrong type is not a pid.
  XChangeProperty(display, compound, net_wm_pid, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>("12"), 2);
  // Creating and destroying a window yields an id that was valid but now leads to a BadWindow
  // error.
  const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);

  const std::vector<Window> windows = {titled, compound, gone};
  const auto at_once = ReadWindowProperties(display, windows, net_wm_name, net_wm_pid, PropertyFetch::kAllAtOnce);
  // Xlib's default error handler ends the process. It is still in place during the all-at-once
  // read above, so that way of reading must cope with the missing window without reaching it.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // the window that is gone, read the Xlib way
  const auto one_by_one = ReadWindowProperties(display, windows, net_wm_name, net_wm_pid, PropertyFetch::kOneByOne);
  // Brings in outstanding errors while the ignoring handler is still installed; passing nullptr
  // next restores the default one.
  XSync(display, False);
  XSetErrorHandler(nullptr);
  const Atom compound_text = XInternAtom(display, "COMPOUND_TEXT", False);
  XCloseDisplay(display);

  ASSERT_EQ(at_once.size(), windows.size());
  ASSERT_EQ(one_by_one.size(), windows.size());
  for (size_t w = 0; w < windows.size(); ++w) {
    for (size_t p = 0; p < kWindowPropertyCount; ++p) {
      SCOPED_TRACE("window " + std::to_string(w) + ", property " + std::to_string(p));
      EXPECT_EQ(at_once[w][p].type, one_by_one[w][p].type);
      EXPECT_EQ(at_once[w][p].format, one_by_one[w][p].format);
      EXPECT_EQ(at_once[w][p].items, one_by_one[w][p].items);
      EXPECT_EQ(at_once[w][p].data, one_by_one[w][p].data);
    }
  }
  EXPECT_EQ(at_once[0][kNetWmName].data, utf8_title);
  // The explicit length keeps the embedded zero bytes: 12 + 1 for the instance and 13 + 1 for the
  // class make 27.
  EXPECT_EQ(at_once[0][kWmClass].data, std::string("korvane-test\0KorvaneTitled\0", 27));
  // The data holds the four bytes of the item in host order, not the long that SetPid passed in.
  const uint32_t pid = 77;
  EXPECT_EQ(at_once[0][kNetWmPid].data, std::string(reinterpret_cast<const char*>(&pid), sizeof pid));
  EXPECT_EQ(at_once[1][kWmName].type, compound_text);
  EXPECT_EQ(at_once[1][kNetWmPid].type, XA_STRING);
  // On a type mismatch the actual type is reported but no data, so the string "12" cannot pass for
  // a pid.
  EXPECT_TRUE(at_once[1][kNetWmPid].data.empty());
  for (const XProperty& of_gone : at_once[2]) EXPECT_EQ(of_gone.type, static_cast<Atom>(None));
}

// Without a reachable X server nothing is listed and nothing blocks: one
// remark says why, in the words of the situation.
TEST_F(WindowListXvfbTest, WithoutAnXServerOneRemarkAndNoAlert) {
  // Our server, with a screen it does not have.
  const std::string absent = server_.display() + ".7";
  // A null display or wayland leaves that variable unset for the case; says is the part of the
  // remark that tells the three situations apart.
  struct Case {
    const char* display;
    const char* wayland;
    const char* says;
  } const cases[] = {
      {nullptr, nullptr, "no X display is set"},
      {nullptr, "wayland-0", "Wayland does not let programs list its windows"},
      {absent.c_str(), nullptr, "cannot be reached"},
  };
  for (const Case& c : cases) {
    ScopedVariable display_variable("DISPLAY", c.display);
    ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
    RecordingNotifier notifier;
    EXPECT_TRUE(WriteSection(notifier).empty()) << c.says;
    EXPECT_TRUE(notifier.alerts.empty()) << c.says;
    // Must be an ASSERT, as the checks below index remarks[0].
    ASSERT_EQ(notifier.remarks.size(), 1u) << c.says;
    EXPECT_NE(notifier.remarks[0].find("Windows cannot be listed on this desktop: "), std::string::npos);
    EXPECT_NE(notifier.remarks[0].find(c.says), std::string::npos) << notifier.remarks[0];
  }
}

}  // namespace
}  // namespace korvane
