// The shared X connection against servers that never answer: the report
// goes on after the deadline with the unknown forms and one remark.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "fakes/test_support.h"
#include "platform/linux/desktop/desktop_linux.h"
#include "platform/linux/desktop/window_list_linux.h"
#include "platform/linux/desktop/x_display_linux.h"
#include "platform/linux/scoped_variable.h"
#include "platform/linux/desktop/silent_x_server.h"
#include "report/export_report.h"

namespace korvane {
namespace {

using testing::FakePlatform;
using testing::ReadFile;
using testing::RecordingNotifier;
using testing::ScopedReportEnvironment;
using testing::ScopedVariable;
using testing::SilentServer;
using testing::SplitCrLf;
using testing::TempDir;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The two kinds hang at different points: the local socket lets connect succeed and then stays
// silent, while the TCP one leaves the connection attempt itself unanswered. Both must end in the
// same state, report lines and remark.
TEST(XConnectionTest, AServerThatNeverAnswersCostsOneDeadlineAndOneRemark) {
  for (const SilentServer::Kind kind : {SilentServer::kLocal, SilentServer::kTcpBlackhole}) {
    const SilentServer server(kind);
    ASSERT_FALSE(server.display().empty()) << "no free display number";
    ScopedVariable display("DISPLAY", server.display().c_str());
    ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    // Kept short so the test is quick; the remark checked at the end must quote this same figure.
    ScopedVariable deadline("KORVANE_X_TIMEOUT_MS", "200");
    ScopedReportEnvironment env;
    TempDir dir;
    RecordingNotifier notifier;

    // Every X source shares the one connection, as in the real platform.
    auto session = std::make_shared<XDisplaySession>();
    FakePlatform fake;
    // The desktop and window sources get the same session. With one each, the second would wait
    // for its own deadline and could add a second remark.
    fake.platform.desktop = std::make_unique<LinuxDesktopSource>(LinuxDesktopPaths{}, session);
    fake.platform.windows = std::make_unique<LinuxWindowListSource>(session);
    const std::string path = dir.File("report.txt");
    ExportToTextFile(path, fake.platform, notifier);

    EXPECT_EQ(session->State(), XDisplayState::kTimedOut) << server.display();
    const std::vector<std::string> lines = SplitCrLf(ReadFile(path));
    // These are the forms for values that could not be read: zeros for numbers and False for
    // switches.
    for (const char* expected : {"Color Depth: 0", "Screen Width: 0", "Refresh Rate: 0Hz", "Pixels per inch: 0",
                                 "Mouse Buttons Swapped: False", "Screen Saver Active: False"}) {
      EXPECT_TRUE(Contains(lines, expected)) << server.display() << ": " << expected;
    }
    EXPECT_TRUE(notifier.alerts.empty());
    ASSERT_EQ(notifier.remarks.size(), 1u) << server.display();
    EXPECT_NE(notifier.remarks[0].find("did not answer within 200 ms"), std::string::npos) << notifier.remarks[0];
  }
}

// A value counts when the whole text is a positive number: "250" gives 250 ms. Unset, empty,
// negative and non-numeric text gives 1000, and so does "10x", which is not cut down to 10.
TEST(XConnectionTest, DeadlineFromTheEnvironment) {
  struct Case {
    const char* value;
    long ms;
  } const cases[] = {{nullptr, 1000}, {"250", 250}, {"", 1000}, {"abc", 1000}, {"-5", 1000}, {"10x", 1000}};
  for (const Case& c : cases) {
    ScopedVariable deadline("KORVANE_X_TIMEOUT_MS", c.value);
    EXPECT_EQ(DefaultXDeadline().count(), c.ms) << (c.value ? c.value : "unset");
  }
}

}  // namespace
}  // namespace korvane
