// The options in the per-user settings file.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include "app/qt/settings_option_store.h"
#include "app_test_support.h"
#include "fakes/test_support.h"

using korvane::SettingsOptionStore;
using korvane::testing::TempDir;

class SettingsOptionStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void writtenTextsAreReadBack() {
    SettingsOptionStore store;
    QVERIFY(!store.KeyExists());
    QCOMPARE(store.ReadText("PopUp"), std::string());
    store.WriteText("PopUp", "True");
    QVERIFY(store.KeyExists());
    QCOMPARE(store.ReadText("PopUp"), std::string("True"));
  }

  void valueThatIsNotATextIsAnError() {
    QSettings(QStringLiteral("BrinlowSoft"), QStringLiteral("Korvane")).setValue("Attach", QStringList{"a", "b"});
    SettingsOptionStore store;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, store.ReadText("Attach"));
  }

  // Last: the failed write may stay pending in QSettings' cache of the file.
  void failedWriteIsAnError() {
    // A plain file where the settings folder should be: no user can write there.
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/BrinlowSoft";
    QVERIFY(QFile::remove(folder + "/Korvane.conf"));
    QVERIFY(QDir().rmdir(folder));
    korvane::testing::WriteFile(folder.toStdString(), "not a folder");
    SettingsOptionStore store;
    try {
      store.WriteText("AutoOpen", "True");
      QFAIL("no error");
    } catch (const std::runtime_error& e) {
      QVERIFY(std::string(e.what()).starts_with("Failed to set data for 'AutoOpen'"));
    }
  }
};

int main(int argc, char** argv) {
  return korvane::testing::RunWithPrivateSettings<QCoreApplication, SettingsOptionStoreTest>(argc, argv);
}

#include "settings_option_store_test.moc"
