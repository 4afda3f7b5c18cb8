// Drives the program through a user's actions in one process (the application, its main
// window and its documents, as main() starts them), for bench/syncs/run.sh to count the
// disk syncs each action makes and on which thread. Before each action it touches the path
// "mekaro-sync-mark:NAME" (an access() that fails), so a system-call trace shows where each
// action begins; "mekaro-sync-mark:end" follows the last.
//
//   sync_actions FILLINGS
//
// Run in a scratch folder holding the sample code list, with a scratch HOME. The actions:
// start (a new statement from the code list, its window shown), FILLINGS filling
// confirmations each followed by its recovery copy, the first save (Save As), one more
// confirmation and its copy, Ctrl+S, and quit.
#include "app/MainFrame.h"
#include "app/Mekaro1App.h"
#include "doc/CommandIds.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/StandardIds.h"
#include "framework/storage/AutoSaver.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void Mark(const char* pszAction)
{
    const std::string strPath = std::string("mekaro-sync-mark:") + pszAction;
    (void)::access(strPath.c_str(), F_OK);
}

// Every question is answered as a user who wants to keep the work would: Yes / OK.
class AnsweringSink : public CMessageSink
{
public:
    int ShowMessage(const QString& strText, MessageIcon, MessageButtons buttons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(strText));
        return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? IDYES : IDOK;
    }
};

// The save dialog names one file in the current folder.
class NamingDialogs : public CFileDialogProvider
{
public:
    std::optional<QString> GetOpenFileName(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                                           const QString&) override
    {
        return QDir::current().filePath(QStringLiteral("vykaz.mkr"));
    }
};

// Runs events until the condition holds (at most 10 s); false when it never did.
template <class TCondition>
bool RunUntil(TCondition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    const int nFillings = argc > 1 ? std::atoi(argv[1]) : 5;
    QCoreApplication::setApplicationName(QStringLiteral("mekaro"));
    Mark("start");
    QApplication application(argc, argv);
    InstallQtTranslations(application);
    AnsweringSink messages;
    NamingDialogs dialogs;
    auto pApp = std::make_unique<CMekaro1App>(messages, dialogs);
    if (!pApp->InitInstance({QStringLiteral("--no-splash")}))
        return 1;
    auto* pMain = static_cast<CMainFrame*>(pApp->GetMainWnd());
    if (!RunUntil([pMain] { return pMain->isVisible() && pMain->MDIGetActive() != nullptr; }))
        return 2;
    Settle();

    auto* pDoc = static_cast<CMekaro1Doc*>(pMain->GetActiveFrame()->GetActiveDocument());
    auto* pSaver = pDoc->findChild<CAutoSaver*>();
    if (pSaver == nullptr)
        return 3;
    // The copies follow the same rules, sooner: the bench need not wait 2 s for each.
    pSaver->SetIntervals(20, 100);
    int nCopies = 0;
    QObject::connect(pSaver, &CAutoSaver::copyWritten, [&nCopies] { ++nCopies; });
    const quint32 nCode = pDoc->Tables().Item(ItemCategory::Standard, 0).m_nCode;

    const auto fillAndCopy = [&] {
        Mark("filling confirmation");
        pDoc->FillOne(nCode);
        Settle();
        Mark("recovery copy");
        const int nBefore = nCopies;
        return RunUntil([&] { return nCopies > nBefore; });
    };
    for (int i = 0; i < nFillings; ++i) {
        if (!fillAndCopy())
            return 4;
    }

    Mark("save as");
    pMain->OnCommand(ID_FILE_SAVE_AS);
    Settle();
    if (pDoc->IsModified())
        return 5;

    if (!fillAndCopy())
        return 6;
    Mark("ctrl+s");
    pMain->OnCommand(ID_FILE_SAVE);
    Settle();
    if (pDoc->IsModified())
        return 7;

    Mark("quit");
    pMain->OnCommand(ID_APP_EXIT);
    Settle();
    pApp.reset();
    Mark("end");
    return 0;
}
