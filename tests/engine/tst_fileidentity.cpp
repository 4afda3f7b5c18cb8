#include "framework/storage/FileIdentity.h"
#include "support/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unordered_set>

using namespace Qt::StringLiterals;

// Whether two names are one file, on a local folder and, where MEKARO_SHARED_FOLDER names
// one, on a network folder whose file system numbers every name of its own (sshfs).
class TestFileIdentity : public QObject
{
    Q_OBJECT

private slots:
    void namesOfOneFile_data();
    void namesOfOneFile();
    void setsKeepOneEntryPerFile_data() { namesOfOneFile_data(); }
    void setsKeepOneEntryPerFile();

private:
    // A fresh folder in the place the row names; null (after QSKIP) when there is none.
    std::unique_ptr<QTemporaryDir> FolderFor(const QByteArray& place);
};

std::unique_ptr<QTemporaryDir> TestFileIdentity::FolderFor(const QByteArray& place)
{
    if (place == "local")
        return std::make_unique<QTemporaryDir>();
    const QString strShared = qEnvironmentVariable("MEKARO_SHARED_FOLDER");
    if (strShared.isEmpty())
        return nullptr;
    return std::make_unique<QTemporaryDir>(QDir(strShared).filePath(u"identity-XXXXXX"_s));
}

void TestFileIdentity::namesOfOneFile_data()
{
    QTest::addColumn<QByteArray>("place");
    QTest::addColumn<QByteArray>("second"); // how the second name is made
    QTest::addColumn<bool>("same");

    for (const char* pszPlace : {"local", "shared"}) {
        const QByteArray place(pszPlace);
        QTest::addRow("%s: the same path", pszPlace) << place << QByteArray("same path") << true;
        QTest::addRow("%s: another spelling of the path", pszPlace) << place << QByteArray("dotted path") << true;
#ifndef Q_OS_WIN
        QTest::addRow("%s: a hard link", pszPlace) << place << QByteArray("hard link") << true;
        // A link's target is a path of one computer: shares hold none.
        if (place == "local")
            QTest::addRow("%s: a symbolic link", pszPlace) << place << QByteArray("symbolic link") << true;
#endif
        QTest::addRow("%s: a copy, a moment later", pszPlace) << place << QByteArray("copy") << false;
        QTest::addRow("%s: another file of the same size", pszPlace) << place << QByteArray("same size") << false;
        QTest::addRow("%s: a missing name", pszPlace) << place << QByteArray("missing") << false;
    }
}

namespace {

// Makes the second name of strFirst as the row says; its path.
QString MakeSecondName(const QDir& dir, const QString& strFirst, const QByteArray& second)
{
    const QString strSecond = dir.filePath(u"second.mkr"_s);
    if (second == "same path")
        return strFirst;
    if (second == "dotted path")
        return dir.filePath(u"./sub/../first.mkr"_s);
    if (second == "hard link")
        return MakeHardLink(strFirst, strSecond) ? strSecond : QString();
    if (second == "symbolic link")
        return QFile::link(strFirst, strSecond) ? strSecond : QString();
    if (second == "copy") {
        // Copied files keep no time of their own where the time step is a second (sftp):
        // the copy is made in a later second, as any copy the user makes by hand.
        QFile copy(strSecond);
        if (!QFile::copy(strFirst, strSecond) || !copy.open(QIODevice::ReadWrite))
            return {};
        copy.setFileTime(QFileInfo(strFirst).lastModified().addSecs(2), QFileDevice::FileModificationTime);
        return strSecond;
    }
    if (second == "same size") {
        if (!WriteFile(strSecond, "other-bytes"))
            return {};
        QFile other(strSecond);
        if (!other.open(QIODevice::ReadWrite))
            return {};
        other.setFileTime(QFileInfo(strFirst).lastModified(), QFileDevice::FileModificationTime);
        return strSecond;
    }
    return strSecond; // missing
}

} // namespace

void TestFileIdentity::namesOfOneFile()
{
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, second);
    QFETCH(bool, same);
    const std::unique_ptr<QTemporaryDir> pFolder = FolderFor(place);
    if (!pFolder)
        QSKIP("no network folder (MEKARO_SHARED_FOLDER); the network stage sets one");
    QVERIFY(pFolder->isValid());
    const QDir dir(pFolder->path());
    QVERIFY(dir.mkpath(u"sub"_s));
    const QString strFirst = dir.filePath(u"first.mkr"_s);
    QVERIFY(WriteFile(strFirst, "first-bytes"));
    const QString strSecond = MakeSecondName(dir, strFirst, second);
    QVERIFY(!strSecond.isEmpty());

    QCOMPARE(CFileIdentity::Same(strFirst, strSecond), same);
    QCOMPARE(CFileIdentity::Same(strSecond, strFirst), same);
    const CFileIdentity first = CFileIdentity::Of(strFirst);
    QVERIFY(first.IsValid());
    if (same)
        QCOMPARE(first.Hash(), CFileIdentity::Of(strSecond).Hash());
    if (place == "shared")
        QVERIFY2(first.IsByContents(), "the network folder was expected to number its names");
}

void TestFileIdentity::setsKeepOneEntryPerFile()
{
    QFETCH(QByteArray, place);
    QFETCH(QByteArray, second);
    QFETCH(bool, same);
    if (second == "missing")
        QSKIP("a missing name has no identity to keep");
    const std::unique_ptr<QTemporaryDir> pFolder = FolderFor(place);
    if (!pFolder)
        QSKIP("no network folder (MEKARO_SHARED_FOLDER); the network stage sets one");
    const QDir dir(pFolder->path());
    QVERIFY(dir.mkpath(u"sub"_s));
    const QString strFirst = dir.filePath(u"first.mkr"_s);
    QVERIFY(WriteFile(strFirst, "first-bytes"));
    const QString strSecond = MakeSecondName(dir, strFirst, second);
    QVERIFY(!strSecond.isEmpty());

    const QSet<CFileIdentity> qtSet {CFileIdentity::Of(strFirst), CFileIdentity::Of(strSecond)};
    const std::unordered_set<CFileIdentity> stdSet {CFileIdentity::Of(strFirst), CFileIdentity::Of(strSecond)};
    QCOMPARE(qtSet.size(), same ? 1 : 2);
    QCOMPARE(stdSet.size(), same ? 1u : 2u);
}

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "tst_fileidentity.moc"
