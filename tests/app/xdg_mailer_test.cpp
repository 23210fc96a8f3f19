// The mail message through xdg-email and the file opened through xdg-open.

#include <QTest>

#include "app/xdg_launcher.h"
#include "app/xdg_mailer.h"
#include "app_test_support.h"
#include "fakes/test_support.h"

using namespace korvane;
using korvane::testing::RecordingRunner;
using korvane::testing::TempDir;

// Checks how XdgEmailMailer and XdgOpenLauncher turn a message or a path into a program call, and
// what they do when that call fails. A RecordingRunner takes the place of real processes: a test
// sets its exit_status or cannot_start first, makes the call, then reads the recorded program,
// arguments and detached flag. The two differ on failure: the mailer throws std::runtime_error,
// while the launcher returns normally.
class XdgMailerTest : public QObject {
  Q_OBJECT

 private slots:
  void passesSubjectBodyAndAttachmentAsArguments() {
    TempDir dir;
    const std::string report = dir.File("my report.txt");
    korvane::testing::WriteFile(report, "x");
    RecordingRunner runner;
    XdgEmailMailer mailer(runner);
    mailer.SendMail({"Subject & more", {"line one", "line two"}, {report}});
    QCOMPARE(runner.calls.size(), size_t{1});
    QCOMPARE(runner.calls[0].program, std::string("xdg-email"));
    QVERIFY(!runner.calls[0].detached);
    // Each body line gets a line feed, the last one too, so two lines become "line one\nline
    // two\n". The ampersand and the blank in the path stay unquoted, because each value is an
    // argument of its own.
    const std::vector<std::string> expected = {
        "--subject", "Subject & more", "--body", "line one\nline two\n", "--attach", report};
    QVERIFY(runner.calls[0].args == expected);
  }

  void missingAttachmentFailsBeforeStarting() {
    TempDir dir;
    RecordingRunner runner;
    XdgEmailMailer mailer(runner);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, mailer.SendMail({"s", {"b"}, {dir.File("gone.txt")}}));
    // No recorded call shows that the file is checked before xdg-email is started.
    QVERIFY(runner.calls.empty());
  }

  void failureStatusesBecomeErrors_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("no mail program")
        << 3 << "The mail message could not be created: no mail program is set up for this user";
    QTest::newRow("mail program failed") << 4
                                         << "The mail message could not be created: the mail program reported an error";
    // A status without a text of its own is reported by its number.
    QTest::newRow("unknown status") << 9 << "The mail message could not be created: xdg-email ended with status 9";
  }

  void failureStatusesBecomeErrors() {
    QFETCH(int, status);
    QFETCH(QString, text);
    TempDir dir;
    // The attachment must exist, or SendMail would fail on it before the exit status matters.
    korvane::testing::WriteFile(dir.File("r.txt"), "x");
    RecordingRunner runner;
    runner.exit_status = status;
    XdgEmailMailer mailer(runner);
    try {
      mailer.SendMail({"s", {"b"}, {dir.File("r.txt")}});
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      QCOMPARE(QString::fromStdString(e.what()), text);
    }
  }

  void programThatCannotStartIsAnError() {
    TempDir dir;
    // Only the exception type is checked below, so a missing file would let this test pass without
    // trying to start the program.
    korvane::testing::WriteFile(dir.File("r.txt"), "x");
    RecordingRunner runner;
    runner.cannot_start = true;
    XdgEmailMailer mailer(runner);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, mailer.SendMail({"s", {"b"}, {dir.File("r.txt")}}));
  }

  void launcherPassesThePathAsOneArgumentAndIgnoresFailure() {
    RecordingRunner runner;
    runner.cannot_start = true;
    XdgOpenLauncher launcher(runner);
    launcher.OpenFile("/tmp/with blank/PC 07.txt");
    QCOMPARE(runner.calls.size(), size_t{1});
    // The launcher starts its program detached, unlike the mailer, which needs the exit status.
    QVERIFY(runner.calls[0].detached);
    QCOMPARE(runner.calls[0].program, std::string("xdg-open"));
    QVERIFY(runner.calls[0].args == std::vector<std::string>{"/tmp/with blank/PC 07.txt"});
  }
};

QTEST_APPLESS_MAIN(XdgMailerTest)
#include "xdg_mailer_test.moc"
