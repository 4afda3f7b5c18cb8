// Pieces of the shell that stand alone: the command line, the recent-file list, the
// splash wait and the resource tables.

#include "app/SplashWait.h"
#include "framework/ui/CommandLineInfo.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MessageBoxSink.h"
#include "framework/ui/QtTranslations.h"
#include "framework/ui/RecentFileList.h"
#include "framework/ui/SaveFileName.h"
#include "res/AcceleratorTable.h"
#include "res/MekaroResources.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "res/ToolBarResource.h"

#include "ShellTestSupport.h"
#include "support/RecordingMessageSink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Exercises small parts of the shell one by one, from argument parsing to message boxes, mostly by
// comparing results with tables that the _data slots fill and the slot of the same name fetches.
// Calls that open a modal window block, so those tests first start a timer whose handler runs
// inside the window's event loop, reads what is shown and answers it. Qt Test runs the slots in
// the order declared here. The translations installed by qtSpeaksCzech and the switch to Qt's own
// dialogs last for the process, and so reach the tests that follow.
class TestShellParts : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void recentFileListKeepsNewestThree();
    void recentFileListReadsAndWritesSettings();
    void splashWaitSleepsInShortSteps();
    void startWithSplashWaitsTwoSeconds();
    void templateStrings();
    void pictures();
    void qtSpeaksCzech();
    void saveDialogAddsSuffixBeforeAskingToReplace();
    void savedNameGetsSuffixAndAsksBeforeReplacing_data();
    void savedNameGetsSuffixAndAsksBeforeReplacing();
    void messageBoxes_data();
    void messageBoxes();
};

void TestShellParts::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("splash");
    QTest::addColumn<QString>("unknown"); // the switch the window refuses

    // With no arguments a new document is started and the splash is shown. The other rows differ
    // from this one in what their arguments change.
    QTest::newRow("none") << QStringList{} << int(CCommandLineInfo::FileNew) << QString() << false << true << QString();
    QTest::newRow("file") << QStringList{u"a.mkr"_s} << int(CCommandLineInfo::FileOpen) << u"a.mkr"_s << false
                          << true << QString();
    // A leading slash does not make a switch by itself: this path is a file to open, while
    // "/Embedding" further down is recognised as the switch.
    QTest::newRow("absolute path") << QStringList{u"/home/x/a.mkr"_s} << int(CCommandLineInfo::FileOpen)
                                   << u"/home/x/a.mkr"_s << false << true << QString();
    QTest::newRow("first file counts") << QStringList{u"a.mkr"_s, u"b.mkr"_s} << int(CCommandLineInfo::FileOpen)
                                       << u"a.mkr"_s << false << true << QString();
    QTest::newRow("-Embedding") << QStringList{u"-Embedding"_s} << int(CCommandLineInfo::FileNothing) << QString()
                                << true << false << QString();
    QTest::newRow("/Embedding") << QStringList{u"/Embedding"_s} << int(CCommandLineInfo::FileNothing) << QString()
                                << true << false << QString();
    // The file name is still recorded, but the command stays FileNothing, so code acting on the
    // result has to go by the command and not by whether a name is present.
    QTest::newRow("embedding beats a file") << QStringList{u"a.mkr"_s, u"-Embedding"_s}
                                            << int(CCommandLineInfo::FileNothing) << u"a.mkr"_s << true << false << QString();
    QTest::newRow("--no-splash") << QStringList{u"--no-splash"_s, u"a.mkr"_s} << int(CCommandLineInfo::FileOpen)
                                 << u"a.mkr"_s << false << false << QString();
    // A switch that is not known changes nothing in the parsed result, which equals that of an
    // empty command line. Only UnknownSwitch tells of it.
    QTest::newRow("unknown switch") << QStringList{u"-x"_s} << int(CCommandLineInfo::FileNew) << QString()
                                    << false << true << u"-x"_s;
    // The known switch before it takes effect, the misspelt one is reported by its full text, and
    // the file after it is still opened.
    QTest::newRow("mistyped option before a file")
        << QStringList{u"--no-splash"_s, u"--overveiw"_s, u"x.csv"_s} << int(CCommandLineInfo::FileOpen) << u"x.csv"_s
        << false << false << u"--overveiw"_s;
    // A lone dash is neither a file nor a switch: no name is recorded and nothing is refused.
    QTest::newRow("- alone is no unknown switch") << QStringList{u"-"_s} << int(CCommandLineInfo::FileNew)
                                                  << QString() << false << true << QString();
    // Everything after the double dash is taken as a file name, so "-Embedding" is opened as a
    // file, and neither embedded mode nor the hidden splash comes with it.
    QTest::newRow("after --") << QStringList{u"--"_s, u"-Embedding"_s} << int(CCommandLineInfo::FileOpen)
                              << u"-Embedding"_s << false << true << QString();
}

void TestShellParts::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(QString, fileName);
    QFETCH(bool, embedded);
    QFETCH(bool, splash);
    // Parsing has no way to fail. The refused switch comes from a second, independent call on the
    // same arguments, checked at the end.
    const CCommandLineInfo info = CCommandLineInfo::Parse(arguments);
    QCOMPARE(int(info.m_nShellCommand), command);
    QCOMPARE(info.m_strFileName, fileName);
    QCOMPARE(info.m_bRunEmbedded, embedded);
    QCOMPARE(info.m_bShowSplash, splash);
    QFETCH(QString, unknown);
    QCOMPARE(CCommandLineInfo::UnknownSwitch(arguments), unknown);
}

void TestShellParts::recentFileListKeepsNewestThree()
{
    // Paths from the root of the current drive: "/d/a.mkr" here, "C:/d/a.mkr" on Windows.
    const QString root = QFileInfo(u"/"_s).absoluteFilePath();
    // The root already ends in a slash, so the names are appended without one.
    auto path = [&root](const QString& strRest) { return root + strRest; };
    CRecentFileList list(3);
    // The second "a" moves to the front instead of appearing twice: after four names the list is
    // a, c, b. Adding "e" gives e, a, c, and "b" falls off the end because the list holds three.
    for (const QString& strName : {u"d/a.mkr"_s, u"d/b.mkr"_s, u"d/c.mkr"_s, u"d/a.mkr"_s, u"d/e.mkr"_s})
        list.Add(path(strName));
    QCOMPARE(list.Files(), (QStringList{path(u"d/e.mkr"_s), path(u"d/a.mkr"_s), path(u"d/c.mkr"_s)}));
    // The index counts from 0 and the number shown from 1. The ampersand before the number makes
    // it the shortcut key in a menu.
    QCOMPARE(list.GetDisplayName(0), u"&1 e.mkr"_s);

    // Entries of the same name are told apart by their path, written as the system writes
    // paths; "&" is shown as itself.
    list.Add(path(u"jiná/a.mkr"_s));
    // The list is now jiná/a, d/e, d/a. Only the two entries called "a.mkr" need their paths;
    // "e.mkr" is unique and keeps the short form.
    QCOMPARE(list.GetDisplayName(1), u"&2 e.mkr"_s);
    QCOMPARE(list.GetDisplayName(0), u"&1 "_s + QDir::toNativeSeparators(path(u"jiná/a.mkr"_s)));
    QCOMPARE(list.GetDisplayName(2), u"&3 "_s + QDir::toNativeSeparators(path(u"d/a.mkr"_s)));
    list.Add(path(u"d/R&D.mkr"_s));
    // A single ampersand would be taken as a shortcut mark, so the one in the name is doubled
    // while the one before the number stays single.
    QCOMPARE(list.GetDisplayName(0), u"&1 R&&D.mkr"_s);
}

void TestShellParts::recentFileListReadsAndWritesSettings()
{
    QTemporaryDir dir;
    const QString strFile = dir.filePath(u"settings.ini"_s);
    {
        // The inner block ends the life of this object, and with it the values are written to the
        // file before the next object reads them.
        QSettings settings(strFile, QSettings::IniFormat);
        settings.setValue(u"Recent File List/File1"_s, u"/x/1.mkr"_s);
        settings.setValue(u"Recent File List/File2"_s, u"/x/1.mkr"_s); // a duplicate is read once
        settings.setValue(u"Recent File List/File3"_s, u"/x/3.mkr"_s);
        settings.setValue(u"Recent File List/File4"_s, u"/x/4.mkr"_s); // beyond the size
    }
    QSettings settings(strFile, QSettings::IniFormat);
    CRecentFileList list(3);
    list.ReadList(settings);
    // The duplicate leaves a gap that the fourth entry does not fill: the first three keys are
    // read, and two different files remain.
    QCOMPARE(list.Files(), (QStringList{u"/x/1.mkr"_s, u"/x/3.mkr"_s}));
    list.Remove(0);
    // One file is left after the removal. Writing has to store it under File1 and also clear the
    // old keys behind it, even File4 beyond the list's size; otherwise removed files would come
    // back at the next reading.
    list.WriteList(settings);
    QCOMPARE(settings.value(u"Recent File List/File1"_s).toString(), u"/x/3.mkr"_s);
    QVERIFY(!settings.contains(u"Recent File List/File2"_s));
    QVERIFY(!settings.contains(u"Recent File List/File4"_s));
}

void TestShellParts::splashWaitSleepsInShortSteps()
{
    QElapsedTimer started;
    started.start();
    QList<qint64> steps;
    // The stand-in sleeps only briefly: a loaded machine may oversleep a whole step, which
    // would end the wait in fewer steps than it asks for.
    WaitAtLeast(started, 60, [&steps](qint64 nStep) {
        // The step asked for is recorded, not the time really slept, so the limits checked below
        // do not depend on how busy the machine is.
        steps.append(nStep);
        QTest::qSleep(1);
    });
    QVERIFY(started.elapsed() >= 60);
    // No step may be longer than 20 ms, so a wait of 60 ms takes at least 60 / 20 = 3 of them,
    // even if no time is lost in between.
    QVERIFY(steps.size() >= 3);
    for (qint64 nStep : steps)
        QVERIFY(nStep > 0 && nStep <= 20);

    // Time already past: no sleep at all.
    steps.clear();
    // The same timer is used without a restart. It already stands at 60 ms or more, past the 10
    // asked for here.
    WaitAtLeast(started, 10, [&steps](qint64 nStep) { steps.append(nStep); });
    QVERIFY(steps.isEmpty());
}

void TestShellParts::startWithSplashWaitsTwoSeconds()
{
    ShellFixture fixture;
    QElapsedTimer timer;
    // Started before InitInstance, so the time measured includes the whole wait. This test really
    // takes as long as the splash is shown.
    timer.start();
    // An empty argument list means a new document with the splash, as the first row of
    // commandLine_data has it.
    QVERIFY(fixture.App().InitInstance({}));
    QVERIFY(timer.elapsed() >= CMekaro1App::kSplashMilliseconds);
    QVERIFY(fixture.App().m_dwSplashStart.isValid());
    QVERIFY(fixture.Main()->isVisible());
    QCOMPARE(fixture.ActiveChild()->windowTitle(), u"Standard"_s);
    // The splash has gone once the main window is shown.
    QVERIFY(fixture.Main()->findChild<QWidget*>(u"splash"_s) == nullptr);
}

void TestShellParts::templateStrings()
{
    // The string is a list of seven fields separated by line breaks. Splitting keeps empty fields,
    // so the count checks the separators and not whether each field has text.
    QCOMPARE(LoadResourceString(IDR_STANDARD).split(u'\n').size(), 7);
    QCOMPARE(LoadResourceString(IDR_REPORT).split(u'\n').size(), 7);
    const CMekaroResources resources;
    // The prompt is expected with its trailing blank, just as it stands in the resource.
    QCOMPARE(resources.CommandPrompt(ID_VIEW_TOOLBAR), u"Zobraz nebo skryj toolbar "_s);
    QCOMPARE(resources.CommandTooltip(ID_VIEW_REPORT), u"Výpis výkazu"_s);
    // A command may have a prompt and no tooltip. The missing half comes back as an empty string,
    // and the next check shows that the prompt is still found.
    QCOMPARE(resources.CommandTooltip(ID_DEFINITIONS_UPDATE), QString());
    QCOMPARE(resources.CommandPrompt(ID_DEFINITIONS_UPDATE), u"Aktualizace definic výkazu "_s);
    // One command can have several keys. The lists are compared in order, so Ctrl+C has to come
    // first.
    QCOMPARE(resources.AcceleratorKeysFor(ID_EDIT_COPY),
             QList<QKeySequence>({QKeySequence(u"Ctrl+C"_s), QKeySequence(u"Ctrl+Ins"_s)}));
    QCOMPARE(LoadResourceString(AFX_IDS_IDLEMESSAGE), u"Připraven"_s);
    // Every key of the accelerator table is readable.
    for (const CAcceleratorResource& accel : MainAccelerators())
        QVERIFY(!QKeySequence(accel.strKey.toString(), QKeySequence::PortableText).isEmpty());
}

void TestShellParts::pictures()
{
    // A picture that cannot be loaded gives a null pixmap of size 0 x 0, so comparing the size
    // also proves that the path leads to a picture.
    QCOMPARE(QPixmap(SplashPicturePath()).size(), QSize(600, 178));
    for (unsigned nID : {128u, 129u, 130u, 131u, 132u})
        QCOMPARE(QPixmap(IconResourcePath(nID)).size(), QSize(32, 32));
    // Every button's picture, plain and twice as dense, is found by its name.
    for (unsigned nID : MainToolBarButtons()) {
        // An entry of 0 in the button list names no command and has no picture to look for.
        if (nID == 0)
            continue;
        QCOMPARE(ToolBarImageFor(nID).size(), QSize(16, 15));
        // The dense variant has twice the pixels each way, 16 x 15 becoming 32 x 30. It is loaded
        // by path because ToolBarImageFor is checked for the plain size.
        QCOMPARE(QPixmap(ToolBarPicturePath(ToolBarPictureName(nID), 2)).size(), QSize(32, 30));
    }
}

void TestShellParts::qtSpeaksCzech()
{
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    // Qt takes the texts of its standard buttons from this context, so the lookup shows that
    // dialogs get Czech buttons as well.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Zrušit"_s);
}

void TestShellParts::saveDialogAddsSuffixBeforeAskingToReplace()
{
    // The handler below finds the name field as a child widget, and a dialog drawn by the desktop
    // has no such child.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTemporaryDir dir;
    // The file on disk is "jaro.mkr" while the name typed is "jaro". The question about replacing
    // can therefore come only if the suffix is added before the dialog looks for an existing file.
    QFile existing(dir.filePath(u"jaro.mkr"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    // Types "jaro" into the dialog, accepts it, and answers the question about replacing.
    QString strAsked;
    QTimer driver;
    driver.setInterval(20);
    // GetSaveFileName does not return until the dialog closes, so the answers have to come from
    // this handler. The message box is looked for first, because it lies over the file dialog and
    // is then the active modal window.
    connect(&driver, &QTimer::timeout, this, [&strAsked] {
        QWidget* pModal = QApplication::activeModalWidget();
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal)) {
            strAsked = pBox->text();
            // The text is stored before the click. Once it is set, the branch for the file dialog
            // is switched off, and the name is not typed again while the dialog closes.
            pBox->button(QMessageBox::Yes)->click();
        } else if (auto* pDialog = qobject_cast<QFileDialog*>(pModal); pDialog != nullptr && strAsked.isEmpty()) {
            pDialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"jaro"_s);
            // The queued call lets the handler return before accept() opens the question about
            // replacing, which leaves the timer free to fire again and answer it. A direct call
            // would wait for that answer inside the handler itself.
            QMetaObject::invokeMethod(pDialog, "accept", Qt::QueuedConnection);
        }
    });
    driver.start();
    CQtFileDialogProvider provider;
    const std::optional<QString> strChosen = provider.GetSaveFileName(
        nullptr, u"Uložit výkaz jako"_s, dir.filePath(u"výkaz1.mkr"_s), u"Soubor výkazu (*.mkr)"_s, u"mkr"_s);
    driver.stop();
    QVERIFY(strChosen.has_value());
    QCOMPARE(*strChosen, dir.filePath(u"jaro.mkr"_s));
    QVERIFY(strAsked.contains(u"jaro.mkr"_s));
}

// The file a save really writes: the suffix added to a name that does not end with it, and
// a question before a file that only the suffix names is replaced.
void TestShellParts::savedNameGetsSuffixAndAsksBeforeReplacing_data()
{
    // In the rows where no question is expected the answer has no effect; it becomes the result
    // only if the question comes after all.
    QTest::addColumn<QString>("chosen");  // in the temporary folder, which holds "old.mkr"
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("answer");      // to the replace question, if one comes
    QTest::addColumn<QString>("written"); // empty: nothing is written
    QTest::addColumn<bool>("asked");
    QTest::newRow("suffix added") << u"new"_s << u"mkr"_s << int(IDYES) << u"new.mkr"_s << false;
    // Dots in a name are part of it: only the suffix itself counts, in any case.
    QTest::newRow("a quarter's name with dots") << u"4. čtvrtletí 2026"_s << u"mkr"_s << int(IDYES)
                                                << u"4. čtvrtletí 2026.mkr"_s << false;
    QTest::newRow("dot inside") << u"a.b"_s << u"mkr"_s << int(IDYES) << u"a.b.mkr"_s << false;
    // A suffix of another type counts as part of the name, so the file's own suffix is added after
    // it and nothing is replaced.
    QTest::newRow("another type's suffix") << u"new.txt"_s << u"mkr"_s << int(IDYES) << u"new.txt.mkr"_s << false;
    QTest::newRow("suffix there") << u"x.mkr"_s << u"mkr"_s << int(IDYES) << u"x.mkr"_s << false;
    QTest::newRow("suffix there, capitals") << u"x.MKR"_s << u"mkr"_s << int(IDYES) << u"x.MKR"_s << false;
    // The dot at the end serves as the dot of the suffix: the result is "new.mkr", not "new..mkr".
    QTest::newRow("trailing dot takes the suffix") << u"new."_s << u"mkr"_s << int(IDYES) << u"new.mkr"_s << false;
    QTest::newRow("PDF export") << u"4. čtvrtletí 2026"_s << u"pdf"_s << int(IDYES) << u"4. čtvrtletí 2026.pdf"_s << false;
    QTest::newRow("CSV export, suffix there") << u"duben.CSV"_s << u"csv"_s << int(IDYES) << u"duben.CSV"_s << false;
    QTest::newRow("CSV export of a statement's name") << u"duben.mkr"_s << u"csv"_s << int(IDYES)
                                                      << u"duben.mkr.csv"_s << false;
    // Without a suffix the name passes through unchanged, and no dot is added either.
    QTest::newRow("no suffix to add") << u"new"_s << QString() << int(IDYES) << u"new"_s << false;
    QTest::newRow("existing file: replace") << u"old"_s << u"mkr"_s << int(IDYES) << u"old.mkr"_s << true;
    // Completing "old." gives the existing "old.mkr", a file the user did not name in full, so the
    // question comes. The answer no leaves nothing to write.
    QTest::newRow("existing file, dotted name: keep") << u"old."_s << u"mkr"_s << int(IDNO) << QString() << true;
    QTest::newRow("existing file: keep") << u"old"_s << u"mkr"_s << int(IDNO) << QString() << true;
    // The dialog has asked about the name it returned itself.
    QTest::newRow("existing file chosen whole") << u"old.mkr"_s << u"mkr"_s << int(IDNO) << u"old.mkr"_s << false;
}

void TestShellParts::savedNameGetsSuffixAndAsksBeforeReplacing()
{
    QFETCH(QString, chosen);
    QFETCH(QString, suffix);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(bool, asked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile old(dir.filePath(u"old.mkr"_s));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    RecordingMessageSink messages;
    // The recording sink gives this prepared answer in place of a user and keeps each message for
    // the checks below.
    messages.m_answers = {answer};

    const std::optional<QString> file = CSaveFileName::Complete(dir.filePath(chosen), suffix, messages);

    // No value means that the user chose to keep the existing file, and the caller must then not
    // write anything.
    QCOMPARE(file.has_value(), !written.isEmpty());
    if (file)
        QCOMPARE(*file, dir.filePath(written));
    // The count is checked in both directions. For "old.mkr" chosen whole the prepared answer is
    // no, yet the name is returned, since a second question would only repeat the dialog's own.
    QCOMPARE(messages.m_shown.size(), asked ? 1 : 0);
    if (asked) {
        // The question has to show the complete path in the form of the system, so the expected
        // text is converted the same way.
        QVERIFY(messages.m_shown[0].strText.contains(QDir::toNativeSeparators(dir.filePath(u"old.mkr"_s))));
        QCOMPARE(messages.m_shown[0].buttons, MessageButtons::YesNo);
    }
}

void TestShellParts::messageBoxes_data()
{
    // The values travel as int and are cast back in the test, which spares the enumerations a
    // registration as Qt meta types. A click of 0 stands for pressing Return instead of a button.
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << int(MessageIcon::Error) << int(MessageButtons::Ok) << int(QMessageBox::Ok)
                               << int(QMessageBox::Critical) << int(IDOK);
    // The same icon and buttons appear twice with different clicks, so the result is shown to
    // follow the button and not the kind of box.
    QTest::newRow("delete question, OK") << int(MessageIcon::Error) << int(MessageButtons::OkCancel)
                                         << int(QMessageBox::Ok) << int(QMessageBox::Critical) << int(IDOK);
    QTest::newRow("delete question, Cancel") << int(MessageIcon::Error) << int(MessageButtons::OkCancel)
                                             << int(QMessageBox::Cancel) << int(QMessageBox::Critical)
                                             << int(IDCANCEL);
    QTest::newRow("save question, Yes") << int(MessageIcon::Exclamation) << int(MessageButtons::YesNoCancel)
                                        << int(QMessageBox::Yes) << int(QMessageBox::Warning) << int(IDYES);
    QTest::newRow("save question, No") << int(MessageIcon::Exclamation) << int(MessageButtons::YesNoCancel)
                                       << int(QMessageBox::No) << int(QMessageBox::Warning) << int(IDNO);
    QTest::newRow("save question, Cancel") << int(MessageIcon::Exclamation) << int(MessageButtons::YesNoCancel)
                                           << int(QMessageBox::Cancel) << int(QMessageBox::Warning)
                                           << int(IDCANCEL);
    // The two special choices are carried by standard buttons, Yes for taking the lock over and Ok
    // for opening read-only. Callers tell them apart by IDYES and IDOK, so the two must not be
    // swapped.
    QTest::newRow("held file, Převzít zámek") << int(MessageIcon::Question)
                                              << int(MessageButtons::OpenReadOnlyTakeOverCancel)
                                              << int(QMessageBox::Yes) << int(QMessageBox::Question) << int(IDYES);
    QTest::newRow("held file, Otevřít jen pro čtení") << int(MessageIcon::Question)
                                                      << int(MessageButtons::OpenReadOnlyTakeOverCancel)
                                                      << int(QMessageBox::Ok) << int(QMessageBox::Question)
                                                      << int(IDOK);
    // A question whose safe answer is no: Return answers "Zrušit".
    QTest::newRow("same days twice, Return") << int(MessageIcon::Exclamation) << int(MessageButtons::CancelFirst)
                                             << 0 << int(QMessageBox::Warning) << int(IDCANCEL);
    // The box still offers OK and returns it when it is clicked; what differs from an ordinary
    // question is the default button.
    QTest::newRow("same days twice, OK") << int(MessageIcon::Exclamation) << int(MessageButtons::CancelFirst)
                                         << int(QMessageBox::Ok) << int(QMessageBox::Warning) << int(IDOK);
}

void TestShellParts::messageBoxes()
{
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(int, click);
    QFETCH(int, boxIcon);
    QFETCH(int, result);
    QWidget owner;
    owner.show();
    CMessageBoxSink sink(u"Mekaro"_s);
    // The sink asks for its owner through this function. The parent of the box is compared with
    // the widget further down to prove that the answer was used.
    sink.SetOwnerProvider([&owner] { return &owner; });

    QString strCaption;
    int nShownIcon = -1;
    QWidget* pParent = nullptr;
    QStringList buttonTexts;
    QTimer driver;
    driver.setInterval(20);
    connect(&driver, &QTimer::timeout, this, [&] {
        // Ticks before the box is up or after it has closed find no message box and do nothing.
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            strCaption = pBox->windowTitle();
            nShownIcon = int(pBox->icon());
            pParent = pBox->parentWidget();
            for (QAbstractButton* pButton : pBox->buttons())
                buttonTexts.append(pButton->text());
            // Answering comes last in the handler because it closes the box, and the title, icon,
            // parent and button texts have to be read while it is open.
            if (click == 0)
                QTest::keyClick(pBox, Qt::Key_Return); // the default button
            else
                pBox->button(QMessageBox::StandardButton(click))->click();
        }
    });
    driver.start();
    // The call blocks until the handler has answered, so the captured variables are filled once it
    // returns.
    const int nAnswer = sink.ShowMessage(u"Zpráva"_s, MessageIcon(icon), MessageButtons(buttons));
    driver.stop();
    QCOMPARE(nAnswer, result);
    QCOMPARE(strCaption, u"Mekaro"_s);
    QCOMPARE(nShownIcon, boxIcon);
    QCOMPARE(pParent, &owner);
    if (MessageButtons(buttons) == MessageButtons::OpenReadOnlyTakeOverCancel) {
        // The order of the buttons depends on the platform's style, so the texts are sorted before
        // they are compared with a list in sorted order.
        buttonTexts.sort();
        QCOMPARE(buttonTexts, (QStringList{u"Otevřít jen pro čtení"_s, u"Převzít zámek"_s, u"Zrušit"_s}));
    }
    if (MessageButtons(buttons) == MessageButtons::CancelFirst)
        QVERIFY(buttonTexts.contains(u"Zrušit"_s));
}

// The macro creates the application object that the widgets, pixmaps and modal windows of these
// tests need before the first slot runs.
QTEST_MAIN(TestShellParts)
#include "tst_ShellParts.moc"
