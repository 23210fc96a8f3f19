// The main window as a user meets it: options kept in the settings file, the
// flush command and the actions after an export.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/qt/form1.h"
#include "app/qt/settings_option_store.h"
#include "app_test_support.h"
#include "fakes/fake_platform.h"
#include "fakes/test_support.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// The option file of this test run (in the temporary folder of
// RunWithPrivateSettings).
QString OptionFile() { return QSettings(QStringLiteral("BrinlowSoft"), QStringLiteral("Korvane")).fileName(); }

// Prepares the settings as an earlier run would have left them, so it has to run before the window
// is opened. The sync writes them out at once.
void StoreOptions(const std::vector<std::pair<QString, QVariant>>& values) {
  QSettings settings(QStringLiteral("BrinlowSoft"), QStringLiteral("Korvane"));
  for (const auto& [name, value] : values) settings.setValue(name, value);
  settings.sync();
}

// All five options, "False" unless given.
void StoreChoices(const std::vector<std::pair<QString, QVariant>>& on) {
  StoreOptions(
      {{"HTMLCopy", "False"}, {"AutoOpen", "False"}, {"AutoSave", "False"}, {"PopUp", "False"}, {"Attach", "False"}});
  // The second write replaces the "False" of the named options, so a test names only what it turns
  // on. AutoSave stays off unless named, which brings up the dialog.
  StoreOptions(on);
}

// An option that is not stored reads as an empty text, so a comparison with "False" also proves
// that the value was written.
QString Stored(const QString& name) {
  return QSettings(QStringLiteral("BrinlowSoft"), QStringLiteral("Korvane")).value(name).toString();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace

// Drives a real TForm1 whose dialog, message boxes and program runner are recorders: a test stores
// options, opens the window, clicks, and then reads what was asked of them. Qt Test runs init
// before and cleanup after each test function, and once per row for a function with a _data
// partner.
class Form1Test : public QObject {
  Q_OBJECT

  std::unique_ptr<ScopedReportEnvironment> environment_;
  // The window is a local of each test, so it is gone before the next init replaces this platform.
  std::unique_ptr<FakePlatform> fake_;
  // The current folder while a test runs; the auto-saved report is expected here.
  std::unique_ptr<TempDir> folder_;
  QString saved_current_;
  SettingsOptionStore options_;
  ScriptedSaveDialog dialog_;
  RecordingBoxes boxes_;
  RecordingRunner runner_;

  // Opening the window reads the options, so they must be stored before this call. The services
  // are passed as addresses, so a test can still change the recorders while the window is open.
  std::unique_ptr<TForm1> OpenWindow() {
    return std::make_unique<TForm1>(fake_->platform, Form1Services{&options_, &dialog_, &boxes_, &runner_});
  }

  // Every action on, the report saved through the dialog.
  void StoreAllActionsOn() {
    // AutoSave is off here so that the dialog opens and dialog_.chosen or dialog_.confirm decides
    // what happens.
    StoreOptions(
        {{"HTMLCopy", "True"}, {"AutoOpen", "True"}, {"AutoSave", "False"}, {"PopUp", "True"}, {"Attach", "True"}});
  }

 private slots:
  void init() {
    // All tests share one settings folder, so without this the options of one test would reach the
    // next. A test that stores nothing thus sees a first start.
    QFile::remove(OptionFile());
    environment_ = std::make_unique<ScopedReportEnvironment>();
    fake_ = std::make_unique<FakePlatform>();
    // The tests expect this name in the report file, the dialog and the mail texts.
    fake_->identity->computer_name = "PC-07";
    folder_ = std::make_unique<TempDir>();
    // Kept for cleanup, because the folder entered next lasts only as long as the test.
    saved_current_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(folder_->path())));
    // The recorders are members and outlive a test, so their calls, texts and settings are reset
    // here.
    dialog_ = ScriptedSaveDialog{};
    boxes_ = RecordingBoxes{};
    runner_ = RecordingRunner{};
  }

  void cleanup() {
    // The boxes are not shown on screen, so their texts go to the test log, where they help to
    // explain a failure.
    for (const std::string& error : boxes_.errors) qInfo("error box: %s", error.c_str());
    // The process leaves the folder before folder_ is reset; otherwise its current directory would
    // be the one being deleted.
    QDir::setCurrent(saved_current_);
    folder_.reset();
    environment_.reset();
  }

  void windowIsLaidOutAsDesigned() {
    auto form = OpenWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Korvane 1.0"));
    QCOMPARE(form->size(), QSize(225, 233));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form->btn1->text(), QStringLiteral("Flush System Info"));
    QVERIFY(form->btn1->font().bold());
    QVERIFY(!form->btn2->font().bold());
    QCOMPARE(form->btn1->toolTip(), QStringLiteral("Click to flush Computer informaton to a text file"));
    QCOMPARE(form->chk3->geometry(), QRect(3, 56, 219, 17));
    for (QCheckBox* box : {form->chk1, form->chk2, form->chk3, form->chk4, form->chk5}) {
      // The width a caption needs depends on the font in use, so it is measured instead of
      // compared with a fixed number.
      QVERIFY2(box->sizeHint().width() <= box->width(), qPrintable(box->text() + " is cut off"));
      QCOMPARE(box->font(), form->font());
    }
    QCOMPARE(form->btn3->geometry(), QRect(145, 176, 75, 29));
    QCOMPARE(form->stsbr1->geometry(), QRect(0, 214, 225, 19));
    QCOMPARE(QApplication::focusWidget(), form->btn1);
    // Tab order chk1 ... chk5, btn1, btn2, btn3, then round again.
    const QWidget* order[] = {form->chk1, form->chk2, form->chk3, form->chk4,
                              form->chk5, form->btn1, form->btn2, form->btn3};
    form->chk1->setFocus();
    // Goes one step past the last widget: with eight entries, i = 8 gives index 0, so the final
    // Tab must return to chk1.
    for (size_t i = 1; i <= std::size(order); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[i % std::size(order)]);
    }
  }

  // With no stored options the window has to write all five itself, and the boxes must agree with
  // what was written.
  void firstStartStoresDefaultsAndChecksOnlyAutoSave() {
    auto form = OpenWindow();
    QVERIFY(boxes_.errors.empty());
    QCOMPARE(Stored("HTMLCopy"), QStringLiteral("False"));
    QCOMPARE(Stored("AutoOpen"), QStringLiteral("False"));
    QCOMPARE(Stored("AutoSave"), QStringLiteral("True"));
    QCOMPARE(Stored("PopUp"), QStringLiteral("False"));
    QCOMPARE(Stored("Attach"), QStringLiteral("False"));
    QVERIFY(form->chk3->isChecked());
    for (QCheckBox* box : {form->chk1, form->chk2, form->chk4, form->chk5}) QVERIFY(!box->isChecked());
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    // The dialog gets its suggested name when the window opens, before any click.
    QCOMPARE(dialog_.file_name, std::string("PC-07"));
  }

  // Any letter case of "true" and the digit 1 switch an option on, and each is written back as
  // "True".
  void valuesReadAsTrueAreRewritten() {
    StoreOptions({{"HTMLCopy", "TRUE"}, {"AutoOpen", "0"}, {"AutoSave", "false"}, {"PopUp", "tRuE"}, {"Attach", "1"}});
    auto form = OpenWindow();
    QVERIFY(boxes_.errors.empty());
    QVERIFY(form->chk1->isChecked() && form->chk4->isChecked() && form->chk5->isChecked());
    QVERIFY(!form->chk2->isChecked() && !form->chk3->isChecked());
    QCOMPARE(Stored("HTMLCopy"), QStringLiteral("True"));
    QCOMPARE(Stored("PopUp"), QStringLiteral("True"));
    QCOMPARE(Stored("Attach"), QStringLiteral("True"));
    // Values read as false are left as they are.
    QCOMPARE(Stored("AutoOpen"), QStringLiteral("0"));
    QCOMPARE(Stored("AutoSave"), QStringLiteral("false"));
  }

  void badValueStopsReadingThere_data() {
    QTest::addColumn<QVariant>("popup");
    QTest::addColumn<QString>("error");
    QTest::newRow("yes") << QVariant("yes") << "'yes' is not a valid boolean value.";
    // An invalid QVariant stands for a key that is not stored; it reads as an empty text, hence
    // the empty quotes in the error.
    QTest::newRow("missing") << QVariant() << "'' is not a valid boolean value.";
    QTest::newRow("not a text") << QVariant(QStringList{"a", "b"})
                                << "Invalid data type for 'PopUp'";  // ends below the period
  }

  void badValueStopsReadingThere() {
    QFETCH(QVariant, popup);
    QFETCH(QString, error);
    // Read in the order AutoSave, PopUp, HTMLCopy, AutoOpen, Attach.
    StoreOptions({{"AutoSave", "True"}, {"HTMLCopy", "True"}, {"AutoOpen", "True"}, {"Attach", "True"}});
    // The "missing" row skips this write, so PopUp is absent while the other four options exist.
    // That is an error, unlike a first start with nothing stored.
    if (popup.isValid()) StoreOptions({{"PopUp", popup}});
    auto form = OpenWindow();
    QCOMPARE(boxes_.errors.size(), size_t{1});
    QCOMPARE(QString::fromStdString(boxes_.errors[0]), error);
    // AutoSave is read before the bad PopUp and takes effect; the three options after it stay
    // unchecked although "True" is stored for them.
    QVERIFY(form->chk3->isChecked());
    for (QCheckBox* box : {form->chk1, form->chk2, form->chk4, form->chk5}) QVERIFY(!box->isChecked());
    // The error ends the start before the status becomes "Ready".
    QCOMPARE(form->StatusText(), QString());
    QCOMPARE(Stored("HTMLCopy"), QStringLiteral("True"));  // nothing repaired
    // The window still works: a click writes the box's option anew.
    form->chk4->click();
    QCOMPARE(Stored("PopUp"), QStringLiteral("True"));
  }

  void boxClickedTwiceStoresItsFinalState() {
    auto form = OpenWindow();
    // AutoOpen is off by default, so the first click turns it on and the second off again.
    form->chk2->click();
    QCOMPARE(Stored("AutoOpen"), QStringLiteral("True"));
    form->chk2->click();
    QCOMPARE(Stored("AutoOpen"), QStringLiteral("False"));
    // The first window is destroyed, so the next one cannot take the state from it.
    form.reset();
    // The next start reads what was stored.
    form = OpenWindow();
    QVERIFY(!form->chk2->isChecked());
    QVERIFY(form->chk3->isChecked());
  }

  void failedWriteIsShownAndTheBoxKeepsItsState() {
    // Reports its options as present and all "False", so opening the window writes nothing and the
    // click makes the first write, which throws.
    struct ReadOnlyStore : OptionStore {
      bool KeyExists() const override { return true; }
      std::string ReadText(const std::string&) const override { return "False"; }
      void WriteText(const std::string& name, const std::string&) override {
        throw std::runtime_error("Failed to set data for '" + name + "'");
      }
    } store;
    TForm1 form(fake_->platform, Form1Services{&store, &dialog_, &boxes_, &runner_});
    QVERIFY(boxes_.errors.empty());
    form.chk2->click();
    QVERIFY(boxes_.errors == std::vector<std::string>{"Failed to set data for 'AutoOpen'"});
    // The click is not undone: the box stays on although nothing was stored.
    QVERIFY(form.chk2->isChecked());
  }

  void autoSaveWritesTheComputerFileAndReplacesIt() {
    // Nothing is stored, so the defaults apply and AutoSave is on.
    auto form = OpenWindow();
    const std::string expected = folder_->File("PC-07.txt");
    form->btn1->click();
    QVERIFY(boxes_.errors.empty());
    QCOMPARE(form->Controller().ReportFileName(), expected);
    QVERIFY(ReadFile(expected).starts_with("Computer Info report created by Korvane at "));
    QCOMPARE(form->StatusText(), QStringLiteral("Finished!"));
    QCOMPARE(dialog_.shown, 0);

    // A report appended to this text would not start with the heading checked below, so the check
    // proves that the file is replaced.
    WriteFile(expected, "left over");
    form->btn1->click();
    QVERIFY(ReadFile(expected).starts_with("Computer Info report created by Korvane at "));
    QVERIFY(runner_.calls.empty() && boxes_.messages.empty());
  }

  void cancelledDialogWritesNothing() {
    // With the actions on, the empty recorders show that the cancel is what stopped them.
    StoreAllActionsOn();
    dialog_.confirm = false;
    auto form = OpenWindow();
    form->btn1->click();
    QCOMPARE(dialog_.shown, 1);
    QVERIFY(std::filesystem::is_empty(folder_->path()));
    QVERIFY(boxes_.messages.empty() && boxes_.errors.empty() && runner_.calls.empty());
    QVERIFY(!form->tmr1->isActive());
    // A cancel ends the run normally; the status stays at "Running..." only where an error broke
    // it off.
    QCOMPARE(form->StatusText(), QStringLiteral("Finished!"));
  }

  void htmlCopyAppearsAboutOneSecondLater_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("copy");
    // An extension of the report is replaced by ".html", not followed by it; a name without one
    // gets it added.
    QTest::newRow("extension replaced") << "report.log"
                                        << "report.html";
    QTest::newRow("no extension") << "report"
                                  << "report.html";
  }

  void htmlCopyAppearsAboutOneSecondLater() {
    QFETCH(QString, report);
    QFETCH(QString, copy);
    StoreChoices({{"HTMLCopy", "True"}, {"PopUp", "True"}});
    // AutoSave is off, so the report goes to the name the dialog returns.
    dialog_.chosen = folder_->File(report.toStdString());
    const std::string html = folder_->File(copy.toStdString());
    auto form = OpenWindow();
    QElapsedTimer clock;
    clock.start();
    form->btn1->click();
    QCOMPARE(boxes_.messages.size(), size_t{1});
    QCOMPARE(boxes_.messages[0], "System Info saved at: " + dialog_.chosen);
    // The copy is left to a timer, so it must not exist right after the click, although the
    // message is already shown.
    QVERIFY(!Exists(html));
    QTRY_VERIFY_WITH_TIMEOUT(Exists(html), 5000);
    // Slightly less than a second is accepted, because timers may fire a little early; the wait
    // above sets the upper limit.
    QVERIFY(clock.elapsed() >= 900);
    // The timer has to stop after its first run, or it would make the copy again.
    QVERIFY(!form->tmr1->isActive());
    QVERIFY(ReadFile(html).starts_with("<pre>\r\nComputer Info report created by Korvane at "));
    QVERIFY(boxes_.errors.empty());
  }

  void everyMailHasOneAttachmentAndOneBodyLine() {
    StoreChoices({{"AutoOpen", "True"}, {"Attach", "True"}, {"AutoSave", "True"}});
    auto form = OpenWindow();
    const std::string report = folder_->File("PC-07.txt");
    // Each argument is an element of its own, so the blanks in the subject need no quoting.
    const std::vector<std::string> mail_args = {"--subject", "Korvane report for computer: PC-07",
                                                "--body",    "Attached a Korvane report for computer: PC-07\n",
                                                "--attach",  report};
    // The second click would show an attachment or body line left over from the first mail.
    for (int click = 0; click < 2; ++click) {
      runner_.calls.clear();
      form->btn1->click();
      QVERIFY(boxes_.errors.empty());
      QCOMPARE(runner_.calls.size(), size_t{2});
      QCOMPARE(runner_.calls[0].program, std::string("xdg-open"));
      // The report is opened without waiting for the program to end.
      QVERIFY(runner_.calls[0].detached);
      QVERIFY(runner_.calls[0].args == std::vector<std::string>{report});
      QCOMPARE(runner_.calls[1].program, std::string("xdg-email"));
      QVERIFY(runner_.calls[1].args == mail_args);
    }
  }

  void failedMailLeavesRunningAndNoStaleAttachment() {
    StoreChoices({{"Attach", "True"}, {"PopUp", "True"}, {"AutoSave", "True"}});
    auto form = OpenWindow();
    // The runner returns this status for the mail program, and the window must turn it into an
    // error box.
    runner_.exit_status = 3;
    form->btn1->click();
    QCOMPARE(boxes_.errors.size(), size_t{1});
    QCOMPARE(boxes_.errors[0],
             std::string("The mail message could not be created: no mail program is set up for this user."));
    // PopUp is on, but the failed mail ends the chain before its message is shown.
    QVERIFY(boxes_.messages.empty());
    QCOMPARE(form->StatusText(), QStringLiteral("Running..."));

    // A fresh runner has no recorded calls and succeeds again, so the next click runs to the end.
    runner_ = RecordingRunner{};
    form->btn1->click();
    QCOMPARE(runner_.calls.size(), size_t{1});
    const auto& args = runner_.calls[0].args;
    // An attachment kept from the failed mail would make this count 2.
    QCOMPARE(std::count(args.begin(), args.end(), std::string("--attach")), 1);
    QCOMPARE(form->StatusText(), QStringLiteral("Finished!"));
  }

  void failedExportLeavesRunningAndRunsNoAction() {
    StoreAllActionsOn();
    // This folder is not created, so the report file cannot be opened for writing.
    dialog_.chosen = folder_->File("missing-folder/report.txt");
    auto form = OpenWindow();
    form->btn1->click();
    QCOMPARE(boxes_.errors.size(), size_t{1});
    QCOMPARE(boxes_.errors[0], "Cannot create file \"" + dialog_.chosen + "\". No such file or directory.");
    QVERIFY(boxes_.messages.empty() && runner_.calls.empty());
    // The HTML copy is on, but without a report its timer must not start.
    QVERIFY(!form->tmr1->isActive());
    QCOMPARE(form->StatusText(), QStringLiteral("Running..."));
  }

  void remarksAreShownOnceAfterFinishedAndAlertsAtOnce() {
    Form1Services services{&options_, &dialog_, &boxes_, &runner_};
    std::string status_during_export;
    // The export function needs the window, which is built only after the function is handed over.
    // It is called at the click, when the pointer is set.
    TForm1* window = nullptr;
    // Takes the place of the real export, so the test can send notices and look at the window in
    // the middle of a run.
    services.export_report = [&](const std::string& path, ReportNotifier& notifier) {
      WriteFile(path, "report");
      status_during_export = window->StatusText().toStdString();
      notifier.Alert("An alert");
      notifier.Remark("The SMBIOS table needs root rights");
      // The same remark is sent twice on purpose: it must appear once in the window.
      notifier.Remark("The SMBIOS table needs root rights");
      // Remarks wait until the export is over, while the alert goes straight to a message box.
      QVERIFY(window->RemarksText().isEmpty());
    };
    auto form = std::make_unique<TForm1>(fake_->platform, std::move(services));
    window = form.get();
    form->btn1->click();
    QCOMPARE(status_during_export, std::string("Running..."));
    QVERIFY(boxes_.messages == std::vector<std::string>{"An alert"});
    QCOMPARE(form->StatusText(), QStringLiteral("Finished!"));
    QCOMPARE(form->RemarksText(), QStringLiteral("The SMBIOS table needs root rights"));
    // The next report starts without the old remarks.
    form->chk3->click();  // off: the dialog is cancelled, nothing is written
    dialog_.confirm = false;
    // This run sends no remarks, so an empty text shows that the old ones were removed.
    form->btn1->click();
    QVERIFY(form->RemarksText().isEmpty());
  }

  void aboutAndExit() {
    auto form = OpenWindow();
    form->show();
    form->btn2->click();
    QCOMPARE(boxes_.messages.size(), size_t{1});
    QVERIFY(boxes_.messages[0].starts_with("Korvane 1.0\n\r"));
    QVERIFY(boxes_.messages[0].ends_with("\n\rBrinlowSoft"));
    // The last button closes the window, which is why it was shown first.
    form->btn3->click();
    QVERIFY(!form->isVisible());
  }
};

// Used instead of QTEST_MAIN because the settings folder has to be redirected before the
// application and the first QSettings exist.
int main(int argc, char** argv) {
  return korvane::testing::RunWithPrivateSettings<QApplication, Form1Test>(argc, argv);
}

#include "form1_test.moc"
