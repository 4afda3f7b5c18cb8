// One program per user and working folder: a second start naming a statement hands it to
// the running program (a real second process of the built program), which opens it or
// brings its window forward; a .mkr dropped on the main window opens.

#include "ShellTestSupport.h"

#include "app/InstanceChannel.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestOneProgram : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsStatementOver();
    void channelNamesDifferByUserAndFolder();
    void droppedStatementOpens_data();
    void droppedStatementOpens();
};

namespace {

// Starts the built program as a second start would, in the fixture's folder, and waits
// (with the event loop running, so this program can answer) until it ends.
int StartSecond(ShellFixture& fixture, const QStringList& arguments)
{
    QProcess second;
    second.setWorkingDirectory(fixture.m_dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(MEKARO_EXECUTABLE), QStringList{u"--no-splash"_s} + arguments);
    if (!second.waitForStarted())
        return -1;
    QElapsedTimer waited;
    waited.start();
    while (second.state() != QProcess::NotRunning && waited.elapsed() < 20000)
        QTest::qWait(20);
    if (second.state() != QProcess::NotRunning) {
        second.kill();
        second.waitForFinished();
        return -2;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
}

} // namespace

void TestOneProgram::secondStartHandsItsStatementOver()
{
#ifndef MEKARO_HAVE_LOCAL_SOCKETS
    QSKIP("built without Qt's local sockets: every start is a program of its own");
#endif
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    QVERIFY(fixture.App().ListenForOtherStarts(CInstanceChannel::CurrentName()));
    const QString strFile = fixture.WriteStatementFile(u"leden.mkr"_s);
    const size_t nBefore = fixture.App().GetOpenDocuments().size();

    QCOMPARE(StartSecond(fixture, {u"leden.mkr"_s}), 0);
    QTRY_COMPARE(fixture.App().GetOpenDocuments().size(), nBefore + 1);
    QCOMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), u"leden.mkr"_s);

    // The same statement again: its window comes forward, no lock question, no copy.
    for (CMDIChildWnd* pFrame : fixture.Main()->GetChildFrames()) {
        if (pFrame->GetActiveDocument()->GetPathName().isEmpty())
            pFrame->ActivateFrame(-1);
    }
    QTRY_VERIFY(fixture.ActiveDoc()->GetPathName().isEmpty());
    const size_t nOpen = fixture.App().GetOpenDocuments().size();
    QCOMPARE(StartSecond(fixture, {strFile}), 0);
    QTRY_COMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), u"leden.mkr"_s);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), nOpen);
    QVERIFY(fixture.m_messages.m_shown.isEmpty());
}

void TestOneProgram::channelNamesDifferByUserAndFolder()
{
    const QString strName = CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro"_s);
    QCOMPARE(CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro/"_s), strName);
    QVERIFY(CInstanceChannel::NameFor(u"petr"_s, u"/home/jana/Mekaro"_s) != strName);
    QVERIFY(CInstanceChannel::NameFor(u"jana"_s, u"/home/jana/Mekaro2"_s) != strName);
    // Nobody listens under a fresh name: the start works on its own, at once.
    QVERIFY(!CInstanceChannel::HandOver(CInstanceChannel::NameFor(u"nikdo"_s, QDir::tempPath()), {u"/x.mkr"_s}, 1000));
}

void TestOneProgram::droppedStatementOpens_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::newRow("statement") << u"unor.mkr"_s << true;
    QTest::newRow("statement, capitals") << u"BREZEN.MKR"_s << true;
    QTest::newRow("other file") << u"cenik.csv"_s << false;
}

void TestOneProgram::droppedStatementOpens()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);
    ShellFixture fixture;
    QVERIFY(fixture.Start());
    const QString strFile = fixture.WriteStatementFile(name);
    const size_t nBefore = fixture.App().GetOpenDocuments().size();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(strFile)});
    CMainFrame* pMain = fixture.Main();
    const QPoint at = pMain->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pMain, &enter);
    QCOMPARE(enter.isAccepted(), opens);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pMain, &drop);
    QCOMPARE(fixture.App().GetOpenDocuments().size(), nBefore + (opens ? 1 : 0));
    if (opens)
        QCOMPARE(QFileInfo(fixture.ActiveDoc()->GetPathName()).fileName(), name);
}

QTEST_MAIN(TestOneProgram)
#include "tst_OneProgram.moc"
