// A name typed in a save dialog survives the choice of another file type: only a suffix of
// one of the dialog's types changes.
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/SaveNameKeeper.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class TestSaveNameKeeper : public QObject
{
    Q_OBJECT

private slots:
    void typedNameKeepsAllButItsSuffix_data();
    void typedNameKeepsAllButItsSuffix();
};

void TestSaveNameKeeper::typedNameKeepsAllButItsSuffix_data()
{
    QTest::addColumn<QString>("filters");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // in the name field once the second type is chosen

    const QString strCsv = u"CSV pro tabulkový procesor (*.csv);;CSV (*.csv)"_s;
    const QString strPdfCsv = u"PDF (*.pdf);;CSV (*.csv)"_s;
    QTest::newRow("dots and blanks, no suffix") << strCsv << u"10. 2026 - říjen prostý"_s << u"10. 2026 - říjen prostý"_s;
    QTest::newRow("the same suffix") << strCsv << u"10. 2026 - říjen.csv"_s << u"10. 2026 - říjen.csv"_s;
    QTest::newRow("another type's suffix") << strPdfCsv << u"4. čtvrtletí.pdf"_s << u"4. čtvrtletí.csv"_s;
    QTest::newRow("suffix in capitals") << strPdfCsv << u"a.b.PDF"_s << u"a.b.csv"_s;
    QTest::newRow("a dot and no suffix of a type") << strPdfCsv << u"a.b"_s << u"a.b"_s;
}

void TestSaveNameKeeper::typedNameKeepsAllButItsSuffix()
{
    QFETCH(QString, filters);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QString strShown;
    QString strChosenFilter;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(pDialog != nullptr);
        auto* pName = pDialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        auto* pTypes = pDialog->findChild<QComboBox*>(u"fileTypeCombo"_s);
        // Closed however the checks end, so that a failure never leaves the dialog waiting.
        const auto close = qScopeGuard([pDialog] { pDialog->reject(); });
        QVERIFY(pName != nullptr && pTypes != nullptr);
        // Typed (Qt Test types ASCII only; the name has Czech letters).
        pName->setText(typed);
        // The other type, from the keyboard, as a user chooses it.
        pTypes->setFocus();
        QTest::keyClick(pTypes, Qt::Key_Down);
        QCOMPARE(pTypes->currentIndex(), 1);
        QTRY_COMPARE(pName->text(), expected);
        strShown = pName->text();
    });
    CQtFileDialogProvider provider;
    QString strFilter;
    const std::optional<QString> file = provider.GetSaveFileNameAndFilter(
        nullptr, u"Exportovat do CSV"_s, dir.filePath(u"vykaz.csv"_s), filters, u"csv"_s, &strFilter);
    QVERIFY(!file);
    QCOMPARE(strShown, expected);
}

int main(int argc, char** argv)
{
    // Qt's own dialog, whatever desktop the test runs on.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestSaveNameKeeper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SaveNameKeeper.moc"
