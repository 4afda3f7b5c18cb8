// When recovery copies are written: after a quiet spell, at the latest a fixed time after the
// first unwritten change, never more often than the quiet spell, never while nothing
// changes; gone when the statement is saved. Run with short intervals (100 ms / 500 ms)
// in place of the program's 2 s / 10 s, the rules being the same.

#include "doc/Mekaro1Doc.h"
#include "framework/storage/AutoSaver.h"
#include "framework/storage/RecoveryStore.h"
#include "support/RecordingMessageSink.h"
#include "support/StatementFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestAutoSaver : public QObject
{
    Q_OBJECT

private slots:
    void writesAfterAQuietSpellAndNotAgainWhileNothingChanges();
    void steadyTypingIsWrittenAtTheLatestAfterTheLongInterval();
    void savingRemovesTheCopy();
};

namespace {

constexpr int kQuiet = 100;
constexpr int kLatest = 500;

struct Fixture
{
    Fixture() : store(dir.filePath(u"recovery"_s)), doc(messages), saver(doc, store, dir.path())
    {
        store.Open();
        PutItem(doc, ItemCategory::Standard, 101, "Prohl\xed" "dka", 100.0f);
        saver.SetIntervals(kQuiet, kLatest);
    }
    int CopyFiles() const
    {
        return int(QDir(store.Folder()).entryList({u"*.mkr"_s, u"*.json"_s}, QDir::Files).size());
    }

    QTemporaryDir dir;
    RecordingMessageSink messages;
    CRecoveryStore store;
    CMekaro1Doc doc;
    CAutoSaver saver;
};

} // namespace

void TestAutoSaver::writesAfterAQuietSpellAndNotAgainWhileNothingChanges()
{
    Fixture f;
    QSignalSpy written(&f.saver, &CAutoSaver::copyWritten);
    QElapsedTimer sinceChange;
    f.doc.FillOne(101);
    sinceChange.start();
    QTRY_COMPARE(written.size(), 1);
    QVERIFY(sinceChange.elapsed() >= kQuiet);
    QCOMPARE(f.CopyFiles(), 2);
    QTest::qWait(4 * kQuiet);
    QCOMPARE(written.size(), 1);
}

void TestAutoSaver::steadyTypingIsWrittenAtTheLatestAfterTheLongInterval()
{
    Fixture f;
    QList<qint64> writes;
    QElapsedTimer clock;
    clock.start();
    connect(&f.saver, &CAutoSaver::copyWritten, [&] { writes.append(clock.elapsed()); });
    // A change every 40 ms, never quiet for 100 ms, for 1.5 s.
    while (clock.elapsed() < 1500) {
        f.doc.FillOne(101);
        QTest::qWait(40);
    }
    QStringList times;
    for (qint64 nAt : std::as_const(writes))
        times.append(QString::number(nAt));
    QVERIFY2(writes.size() >= 2, qPrintable(u"writes at %1 ms"_s.arg(times.join(u", "_s))));
    QVERIFY(writes.first() <= kLatest + 400); // timers run late on a loaded machine
    // A coarse timer may fire up to 5 % early.
    for (qsizetype i = 1; i < writes.size(); ++i)
        QVERIFY(writes[i] - writes[i - 1] >= kQuiet * 9 / 10);
}

void TestAutoSaver::savingRemovesTheCopy()
{
    Fixture f;
    QSignalSpy written(&f.saver, &CAutoSaver::copyWritten);
    f.doc.FillOne(101);
    QTRY_COMPARE(written.size(), 1);
    QVERIFY(f.doc.OnSaveDocument(f.dir.filePath(u"leden.mkr"_s)));
    QCOMPARE(f.CopyFiles(), 0);
    QTest::qWait(2 * kQuiet);
    QCOMPARE(written.size(), 1);
}

QTEST_GUILESS_MAIN(TestAutoSaver)
#include "tst_autosaver.moc"
