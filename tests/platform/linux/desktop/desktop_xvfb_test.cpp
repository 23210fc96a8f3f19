// The desktop source against a real X server: an Xvfb started by the test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/desktop/desktop_linux.h"
#include "platform/linux/scoped_variable.h"
#include "platform/linux/desktop/silent_x_server.h"
#include "report/export_report.h"

// Xlib last: its macros (None, Bool, Status) clash with names in GoogleTest.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

// POSIX leaves this declaration to the program. It stands outside the namespace, since inside it
// would name a different variable.
extern char** environ;

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::SplitCrLf;
using testing::TempDir;

// Gives the first executable match in PATH order, or an empty string when no folder has one.
std::string FindInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    // The last entry has no colon after it; its end is the end of the string, and the next start
    // then lies past it, which ends the loop.
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// An Xvfb on a display number it picks itself (-displayfd), stopped at the end.
class Xvfb {
 public:
  ~Xvfb() { Stop(); }

  // Empty on success, else why the server could not be had.
  std::string Start() {
    const std::string binary = FindInPath("Xvfb");
    if (binary.empty()) return "Xvfb is not installed";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server gets the pipe's write end as descriptor 3, the number that -displayfd names
    // below; its own output is dropped.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // With -noreset the server keeps its state when the last client leaves. Without it, values set
    // by an XClient that has closed would be lost before the report reads them. The screen size
    // and depth are the ones the report test expects.
    const char* argv[] = {binary.c_str(), "-displayfd", "3",   "-screen",  "0",
                          "1280x1024x24", "-nolisten",  "tcp", "-noreset", nullptr};
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or a server that dies early would not show as
    // end of file and the loop below would wait out its whole timeout.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      // After a failed spawn the pid has no defined value, so it is reset to keep Stop from
      // signalling some other process.
      pid_ = -1;
      return "Xvfb could not be started";
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    // The 20 seconds apply to each byte, not to the whole number. A timeout, end of file or the
    // newline ends the loop: "99" and a newline give display ":99".
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // The child may still be running here; pid_ stays set, so the destructor ends it.
    if (number.empty()) return "Xvfb did not start";
    name_ = ":" + number;
    return {};
  }

  // Waits until the server has really exited, so a caller can count on its connections being dead
  // afterwards. Resetting pid_ makes the destructor's second call do nothing.
  void Stop() {
    // The guard matters because kill with 0 or -1 would signal a whole group of processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A client of the test's own that sets values on the server.
class XClient {
 public:
  // XOpenDisplay gives null when it cannot connect. The setters don't check for that, so a test
  // must assert get() first.
  explicit XClient(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
  ~XClient() {
    if (display_) XCloseDisplay(display_);
  }
  Display* get() const { return display_; }

  void SetNumLock(bool on) {
    // Num Lock has no fixed modifier bit, so the bit is looked up in the server's keymap. The mask
    // picks which locks change; Caps Lock is left alone.
    const unsigned mask = XkbKeysymToModifiers(display_, XK_Num_Lock);
    XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
    // XSync waits until the server has handled the request. Without it, another connection could
    // read the old value. The other setters end the same way for this reason.
    XSync(display_, False);
  }
  // The timeout is in seconds, and 0 turns the screen saver off.
  void SetScreenSaver(int seconds) {
    XSetScreenSaver(display_, seconds, 0, DefaultBlanking, DefaultExposures);
    XSync(display_, False);
  }
  void SetBell(int percent) {
    XKeyboardControl control{};
    control.bell_percent = percent;
    XChangeKeyboardControl(display_, KBBellPercent, &control);
    XSync(display_, False);
  }
  // Replaces the whole RESOURCE_MANAGER property of the root window, so earlier resources are gone
  // and an empty text leaves none.
  void SetResources(const std::string& text) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    XSync(display_, False);
  }
  void SetRepeat(unsigned delay_ms, unsigned interval_ms) {
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delay_ms, interval_ms);
    XSync(display_, False);
  }
  void SwapButtons() {
    unsigned char map[32];
    const int count = XGetPointerMapping(display_, map, sizeof map);
    // Exchanges the first and third buttons and leaves the middle one: 1, 2, 3 becomes 3, 2, 1. A
    // second call would undo it.
    if (count >= 3) std::swap(map[0], map[2]);
    // The server accepts only a map of the length it reported, so count is passed back unchanged.
    XSetPointerMapping(display_, map, count);
    XSync(display_, False);
  }

 private:
  Display* display_;
};

// Compares whole lines, so "Keyboard Speed: 8" is not satisfied by a longer number that begins
// with 8.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each test gets a server of its own, so values set in one cannot leak into another. server_ is
// declared last and is therefore stopped first, while the other members still exist.
class DesktopXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = server_.Start();
    // A skip in SetUp also keeps the test body from running.
    if (!why.empty()) GTEST_SKIP() << why;
  }

  // The whole report with the Linux desktop source in place of the fake one.
  std::vector<std::string> Report(const LinuxDesktopPaths& paths) {
    FakePlatform fake;
    fake.platform.desktop = std::make_unique<LinuxDesktopSource>(paths);
    return ReportWith(fake);
  }

  std::vector<std::string> ReportWith(FakePlatform& fake) {
    const std::string path = dir_.File("report.txt");
    ExportToTextFile(path, fake.platform, notifier_);
    return SplitCrLf(ReadFile(path));
  }

  ScopedReportEnvironment env_;
  TempDir dir_;
  RecordingNotifier notifier_;
  // A busy machine may keep our server from answering within the usual deadline.
  testing::ScopedVariable deadline_{"KORVANE_X_TIMEOUT_MS", "60000"};
  Xvfb server_;
};

TEST_F(DesktopXvfbTest, ValuesSetOnTheServerReachTheReport) {
  {
    XClient client(server_.name());
    ASSERT_NE(client.get(), nullptr);
    client.SetNumLock(true);
    // Values other than Xvfb's own (660 ms and 25 a second, 600 s, bell at 50 %).
    client.SetScreenSaver(180);
    client.SetBell(0);
    client.SetResources("Xft.antialias:\t1\nXft.dpi:\t120\n");
    client.SetRepeat(500, 100);
    client.SwapButtons();
  }
  const std::vector<std::string> lines = Report({server_.name()});
  // The report has its own scales: a delay of 500 ms is step 1, an interval of 100 ms is 10 a
  // second and gives speed 8, and 180 seconds of screen saver are 3 minutes. A depth of 24 is
  // stored in 32 bits per pixel.
  for (const char* expected : {"NumLock On: True", "CapsLock On: False", "Keyboard Delay: 1", "Keyboard Speed: 8",
                               "Color Depth: 24", "Bits Per Pixel: 32", "Screen Height: 1024", "Screen Width: 1280",
                               "Pixels per inch: 120", "Mouse Buttons Swapped: True", "Screen Saver Active: True",
                               "Screen Saver Delay: 3", "Warning Beep Enabled: False"}) {
    EXPECT_TRUE(Contains(lines, expected)) << expected;
  }
}

TEST_F(DesktopXvfbTest, OneConnectionFollowsChangesAndSurvivesTheServer) {
  LinuxDesktopSource source({server_.name()});
  {
    XClient client(server_.name());
    ASSERT_NE(client.get(), nullptr);
    client.SetBell(0);
    client.SetScreenSaver(0);
    client.SetResources("");
    DesktopMiscInfo misc = source.Misc();
    EXPECT_FALSE(misc.warning_beep);
    EXPECT_FALSE(misc.screen_saver_active);
    EXPECT_EQ(source.Screen().pixels_per_inch, 96);  // no Xft.dpi

    // The same source object is asked again after these changes, so values remembered from the
    // first read would fail here.
    client.SetBell(100);
    client.SetScreenSaver(90);
    misc = source.Misc();
    EXPECT_TRUE(misc.warning_beep);
    EXPECT_EQ(misc.screen_saver_seconds, 90);
  }

  // The server goes away: the next values are unknown, and the process lives on.
  server_.Stop();
  // Xlib by default ends the process when a connection breaks, so getting past this call is part
  // of what is tested.
  const ScreenInfo screen = source.Screen();
  EXPECT_FALSE(screen.mode_known);
  EXPECT_EQ(screen.width, 0u);
  EXPECT_FALSE(source.Misc().screen_saver_active);
}

TEST(DesktopWithoutDisplayTest, SectionsGetTheirUnknownForms) {
  ScopedReportEnvironment env;
  TempDir dir;
  RecordingNotifier notifier;
  const char* saved = std::getenv("DISPLAY");
  // Copied before unsetenv, after which the pointer from getenv may no longer be valid; saved
  // itself is then only tested for null.
  const std::string saved_display = saved ? saved : "";
  unsetenv("DISPLAY");
  // The silent server never answers, so this short deadline bounds how long that case waits.
  testing::ScopedVariable deadline("KORVANE_X_TIMEOUT_MS", "200");
  const testing::SilentServer silent(testing::SilentServer::kTcpBlackhole);
  ASSERT_FALSE(silent.display().empty()) << "no free display number on loopback";
  // No display named, a local display nobody serves, an address that never answers.
  for (const std::string& name : {std::string(), std::string(":4095"), silent.display()}) {
    FakePlatform fake;
    fake.platform.desktop = std::make_unique<LinuxDesktopSource>(LinuxDesktopPaths{name});
    const std::string path = dir.File("report.txt");
    ASSERT_NO_THROW(ExportToTextFile(path, fake.platform, notifier)) << name;
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    for (const char* expected :
         {"Keyboard Delay: 0", "Color Depth: 0", "Screen Width: 0", "Refresh Rate: 0Hz", "Pixels per inch: 0",
          "Mouse Buttons Swapped: False", "Screen Saver Active: False", "Warning Beep Enabled: False"}) {
      EXPECT_TRUE(Contains(lines, expected)) << name << ": " << expected;
    }
  }
  if (saved) setenv("DISPLAY", saved_display.c_str(), 1);
}

}  // namespace
}  // namespace korvane
