// Reading the stored option texts.

#include <QTest>

#include "app/option_value.h"

using korvane::InvalidOptionValue;
using korvane::ReadOptionValue;

// Runs ReadOptionValue over two tables of stored texts, each with the decimal separator in force:
// one of texts that must give a bool, one of texts that must throw InvalidOptionValue. Qt Test
// pairs a slot with the slot of the same name plus "_data", calls that one first to fill the rows,
// then runs the test slot once per row. A new case therefore needs only a new row with its columns
// in the declared order.
class OptionValueTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("expected");
    const QString dot = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    QTest::newRow("True") << "True" << dot << true;
    QTest::newRow("TRUE") << "TRUE" << dot << true;
    QTest::newRow("true") << "true" << dot << true;
    QTest::newRow("False") << "False" << dot << false;
    QTest::newRow("fAlSe") << "fAlSe" << dot << false;
    QTest::newRow("1") << "1" << dot << true;
    QTest::newRow("0") << "0" << dot << false;
    QTest::newRow("-1") << "-1" << dot << true;
    QTest::newRow("0.000") << "0.000" << dot << false;
    // The fraction counts: cut to a whole number, 0.5 would be 0 and read as false.
    QTest::newRow("0.5") << "0.5" << dot << true;
    QTest::newRow("0,5 with comma") << "0,5" << comma << true;
    QTest::newRow("0,0 with comma") << "0,0" << comma << false;
    // Blanks are allowed around a number but not around a word: "True " is among the rejected
    // texts.
    QTest::newRow("blanks around") << " 2 " << dot << true;
    QTest::newRow("exponent") << "1E3" << dot << true;
    QTest::newRow("zero with exponent") << "0e5" << dot << false;
  }

  void reads() {
    QFETCH(QString, stored);
    QFETCH(QString, separator);
    QFETCH(bool, expected);
    QCOMPARE(ReadOptionValue(stored.toStdString(), separator.toStdString()), expected);
  }

  void rejects_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("separator");
    QTest::newRow("yes") << "yes"
                         << ".";
    QTest::newRow("empty") << ""
                           << ".";
    QTest::newRow("blanks only") << "  "
                                 << ".";
    QTest::newRow("True with blank") << "True "
                                     << ".";
    // The same text is true when the separator is a dot, so the separator passed in decides, not a
    // fixed one.
    QTest::newRow("dot with comma separator") << "0.5"
                                              << ",";
    QTest::newRow("separator alone") << "."
                                     << ".";
    QTest::newRow("exponent without digits") << "1e"
                                             << ".";
    QTest::newRow("trailing text") << "1x"
                                   << ".";
  }

  void rejects() {
    QFETCH(QString, stored);
    QFETCH(QString, separator);
    try {
      ReadOptionValue(stored.toStdString(), separator.toStdString());
      QFAIL("accepted");
    } catch (const InvalidOptionValue& e) {
      // The message quotes the stored text unchanged, blanks included: "True " must appear as
      // 'True '.
      QCOMPARE(QString::fromStdString(e.what()), "'" + stored + "' is not a valid boolean value");
    }
  }
};

QTEST_APPLESS_MAIN(OptionValueTest)
#include "option_value_test.moc"
