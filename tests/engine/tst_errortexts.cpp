// The reasons Windows gives for failed file operations, inside the program's Czech messages:
// Czech words for the errors files meet (the C runtime knows only English, and the system
// speaks the language of the installed Windows, under Wine always English), and the code
// kept for any other.

#include "framework/storage/PlatformFile.h"
#include "framework/storage/SafeSave.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <windows.h>

using namespace Qt::StringLiterals;

class TestErrorTexts : public QObject
{
    Q_OBJECT

private slots:
    void systemErrors_data();
    void systemErrors();
    void runtimeErrors_data();
    void runtimeErrors();
    void otherCodesKeepTheirNumber();
    void failedOperationsGiveCzechReasons();
};

void TestErrorTexts::systemErrors_data()
{
    QTest::addColumn<quint32>("nError");
    QTest::addColumn<QString>("strWords");
    QTest::newRow("missing file") << quint32(ERROR_FILE_NOT_FOUND) << u"Systém nemůže nalézt uvedený soubor"_s;
    QTest::newRow("missing folder") << quint32(ERROR_PATH_NOT_FOUND) << u"Systém nemůže nalézt uvedenou cestu"_s;
    QTest::newRow("access denied") << quint32(ERROR_ACCESS_DENIED) << u"Přístup byl odepřen"_s;
    QTest::newRow("sharing violation") << quint32(ERROR_SHARING_VIOLATION)
                                       << u"Proces nemá přístup k souboru, protože jej používá jiný proces"_s;
    QTest::newRow("lock violation") << quint32(ERROR_LOCK_VIOLATION)
                                    << u"Proces nemá přístup k souboru, protože jiný proces uzamkl jeho část"_s;
    QTest::newRow("disk full") << quint32(ERROR_DISK_FULL) << u"Na disku není dost místa"_s;
    QTest::newRow("disk full on writing") << quint32(ERROR_HANDLE_DISK_FULL) << u"Na disku není dost místa"_s;
    QTest::newRow("path too long") << quint32(ERROR_FILENAME_EXCED_RANGE)
                                   << u"Název souboru nebo jeho cesta je příliš dlouhá"_s;
    QTest::newRow("network path gone") << quint32(ERROR_BAD_NETPATH) << u"Síťová cesta nebyla nalezena"_s;
}

void TestErrorTexts::systemErrors()
{
    QFETCH(quint32, nError);
    QFETCH(QString, strWords);
    QCOMPARE(CPlatformFile::SystemErrorText(nError), strWords);
}

void TestErrorTexts::runtimeErrors_data()
{
    QTest::addColumn<int>("nError");
    QTest::addColumn<QString>("strWords");
    QTest::newRow("missing file") << ENOENT << u"Adresář nebo soubor neexistuje"_s;
    QTest::newRow("access denied") << EACCES << u"Přístup odepřen"_s;
    QTest::newRow("disk full") << ENOSPC << u"Na zařízení není volné místo"_s;
    QTest::newRow("name too long") << ENAMETOOLONG << u"Jméno souboru je příliš dlouhé"_s;
    QTest::newRow("name taken") << EEXIST << u"Soubor již existuje"_s;
}

void TestErrorTexts::runtimeErrors()
{
    QFETCH(int, nError);
    QFETCH(QString, strWords);
    QCOMPARE(CPlatformFile::ErrorText(nError), strWords);
}

void TestErrorTexts::otherCodesKeepTheirNumber()
{
    // No words of ours: the system's (in whatever language it has), and the code to look up.
    QVERIFY2(CPlatformFile::SystemErrorText(ERROR_INVALID_FUNCTION).endsWith(u"(chyba systému č. 1)"_s),
             qPrintable(CPlatformFile::SystemErrorText(ERROR_INVALID_FUNCTION)));
    QCOMPARE(CPlatformFile::SystemErrorText(0x2fffffff), u"chyba systému č. 805306367"_s);
    QCOMPARE(CPlatformFile::ErrorText(12345), u"chyba knihovny C č. 12345"_s);
}

// The reasons the file seam gives when the operation really fails.
void TestErrorTexts::failedOperationsGiveCzechReasons()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFile = dir.filePath(u"leden.mkr"_s);
    QString strError;
    CPlatformFile::Status status;

    // A file that is not there.
    QCOMPARE(CPlatformFile::OpenInput(strFile, CPlatformFile::Links::Follow, &status, &strError),
             CPlatformFile::kNoHandle);
    QCOMPARE(strError, u"Adresář nebo soubor neexistuje"_s);

    {
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("MKR");
    }

    // A file another program holds sharing nothing: after the wait, who holds it and the
    // system's reason in Czech.
    const HANDLE held = ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(strFile).utf16()),
                                      GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    strError.clear();
    const CPlatformFile::Handle handle = CPlatformFile::OpenInput(strFile, CPlatformFile::Links::Follow, &status,
                                                                  &strError);
    ::CloseHandle(held);
    QCOMPARE(handle, CPlatformFile::kNoHandle);
    QCOMPARE(strError, CPlatformFile::HeldText(u"Proces nemá přístup k souboru, protože jej používá jiný proces"_s));

    // A save over it: Qt's reason (the system's message, English under Wine) in our words.
    const HANDLE heldAgain = ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(strFile).utf16()),
                                           GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(heldAgain != INVALID_HANDLE_VALUE);
    strError.clear();
    const bool bSaved = CSafeSave::SaveBytes([&] { return std::make_unique<QSaveFile>(strFile); }, "MKR2", &strError);
    ::CloseHandle(heldAgain);
    QVERIFY(!bSaved);
    const QStringList ours{u"Přístup byl odepřen"_s, u"Proces nemá přístup k souboru, protože jej používá jiný proces"_s};
    QVERIFY2(strError == CPlatformFile::HeldText(ours[0]) || strError == CPlatformFile::HeldText(ours[1]),
             qPrintable(strError));
}

QTEST_GUILESS_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
