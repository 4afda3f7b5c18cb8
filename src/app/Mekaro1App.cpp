#include "app/Mekaro1App.h"

#include "app/AboutDlg.h"
#include "app/HelpKey.h"
#include "app/InstanceChannel.h"
#include "app/MainFrame.h"
#include "app/RecoveryOffer.h"
#include "app/SplashDlg.h"
#include "app/SplashWait.h"
#include "app/StatementWindowKinds.h"
#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "doc/StatementTexts.h"
#include "framework/storage/AutoSaver.h"
#include "framework/storage/PlatformFile.h"
#include "framework/storage/RecoveryStore.h"
#include "doc/StatementSum.h"
#include "framework/ui/CommandLineInfo.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/RecentFileList.h"
#include "res/MekaroResources.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "doc/PracticeDetails.h"
#include "framework/storage/ProfileSettings.h"
#include "views/GuiDocumentDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

using namespace Qt::StringLiterals;


CMekaro1App::CMekaro1App(CMessageSink& messages, CFileDialogProvider& fileDialogs)
    : CWinApp(messages, fileDialogs, std::make_unique<CMekaroResources>())
    , m_pHelpKey(std::make_unique<CHelpKey>(*this))
{
    MapCommand(ID_APP_ABOUT, &CMekaro1App::OnAppAbout);
    MapCommand(ID_FILE_SUM, &CMekaro1App::OnFileSum);
    // A file another program holds for a moment is waited for under the busy cursor.
    CPlatformFile::SetHeldWaitIndicator(&m_busyCursor);
}

CMekaro1App::~CMekaro1App()
{
    // The statements go before the dialogs they were given.
    CloseAllDocuments();
    DestroySplash();
    CPlatformFile::SetHeldWaitIndicator(nullptr);
}

void CMekaro1App::RegisterStatementKinds()
{
    auto createStatement = [this]() -> std::unique_ptr<CDocument> {
        auto pDocument = std::make_unique<CMekaro1Doc>(Messages(), QDir::current());
        pDocument->SetDialogs(m_pDocumentDialogs.get());
        pDocument->SetWaitIndicator(&m_busyCursor);
        if (m_pRecovery != nullptr) {
            // The document's child. A folder that could not be made at start is tried again
            // with every copy; the status bar says so while copies fail.
            auto* pSaver = new CAutoSaver(*pDocument, *m_pRecovery, QDir::currentPath());
            if (auto* pMainFrame = qobject_cast<CMainFrame*>(GetMainWnd()); pMainFrame != nullptr) {
                QObject::connect(pSaver, &CAutoSaver::copyFailed, pMainFrame, &CMainFrame::ShowRecoveryProblem);
                QObject::connect(pSaver, &CAutoSaver::copyWritten, pMainFrame,
                                 [pMainFrame] { pMainFrame->ShowRecoveryProblem({}); });
            }
        }
        return pDocument;
    };
    // The string of the standard table's windows names the statement too. Its fields: the
    // caption, the base of a new statement's title, one unused, the file type, its extension.
    enum : int { kNewTitle = 1, kFilterName = 3, kExtension = 4 };
    const unsigned nStandard = CCategoryInfo::Of(ItemCategory::Standard).nWindowId;
    const CFrameResources& resources = GetResources();
    SetDocumentKind({createStatement, &StatementTexts(), resources.LoadStringField(nStandard, kNewTitle),
                     resources.LoadStringField(nStandard, kFilterName), resources.LoadStringField(nStandard, kExtension)});
    for (CWindowKind& kind : StatementWindowKinds(GetResources()))
        AddWindowKind(std::move(kind));
}

bool CMekaro1App::InitInstance(const QStringList& arguments)
{
    SetRegistryKey(RegistryKey());
    LoadStdProfileSettings(kRecentFileCount);
    RegisterStatementKinds();

    auto pMainFrame = std::make_unique<CMainFrame>(*this);
    if (!pMainFrame->Create(IDR_MAINFRAME))
        return false;
    SetMainWnd(std::move(pMainFrame));
    auto pDocumentDialogs = std::make_unique<CGuiDocumentDialogs>(GetMainWnd(), Messages());
    pDocumentDialogs->SetPracticeSource([this] { return CPracticeDetails::Read(*OpenProfile()); });
    // The open, save and sum dialogs start where a file was last chosen, this run or the last.
    FileDialogs().SetFolderMemory(ProfileSettings::kLastFolder.Read(*OpenProfile()), [this](const QString& strFolder) {
        ProfileSettings::kLastFolder.Write(*OpenProfile(), strFolder);
    });
    m_pDocumentDialogs = std::move(pDocumentDialogs);

    const CCommandLineInfo cmdInfo = CCommandLineInfo::Parse(arguments);
    m_pRecovery = std::make_unique<CRecoveryStore>(CRecoveryStore::DefaultFolder());
    m_pRecovery->Open();
    // Unsaved work of a program that did not end properly is offered before anything else.
    const bool bRestored = !cmdInfo.m_bRunEmbedded && CRecoveryOffer(*this, Messages(), *m_pRecovery).Run() > 0;
    if (!cmdInfo.m_bRunEmbedded) {
        if (cmdInfo.m_bShowSplash)
            ShowSplash();
        m_dwSplashStart.start();
        // The splash stays at least this long; nothing is processed meanwhile.
        if (m_dlgSplash != nullptr)
            WaitAtLeast(m_dwSplashStart, kSplashMilliseconds);
        // Restored statements take the place of the new one.
        const bool bSkipNew = bRestored && cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew;
        if (!bSkipNew && !ProcessShellCommand(cmdInfo)) {
            DestroySplash();
            return false;
        }
        if (!bSkipNew && cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
            TellHowToGoOnWithoutStatement();
    }
    GetMainWnd()->show();
    DestroySplash();
    GetMainWnd()->ActivateFrame(-1);
    return true;
}

bool CMekaro1App::ListenForOtherStarts(const QString& strChannel)
{
    m_pInstanceChannel = std::make_unique<CInstanceChannel>(strChannel);
    QObject::connect(m_pInstanceChannel.get(), &CInstanceChannel::filesReceived,
                     [this](const QStringList& files) { OpenHandedOver(files); });
    return m_pInstanceChannel->Listen();
}

void CMekaro1App::OpenHandedOver(const QStringList& files)
{
    QWidget* pMain = GetMainWnd();
    if (pMain == nullptr)
        return;
    // The window comes forward first, so a question the opening asks stands over it.
    if (pMain->isMinimized())
        pMain->showNormal();
    pMain->show();
    pMain->raise();
    pMain->activateWindow();
    for (const QString& strFile : files)
        OpenDocumentFile(strFile);
}

void CMekaro1App::TellHowToGoOnWithoutStatement()
{
    // The message box has said why the code list could not be read; the window that then
    // stays empty says how to go on.
    auto* pMainFrame = static_cast<CMainFrame*>(GetMainWnd());
    if (pMainFrame->GetActiveFrame()->GetActiveDocument() != nullptr)
        return;
    pMainFrame->ShowNotice(u"Výkaz nebyl založen, protože číselník nelze načíst. Až bude složka číselníku "
                           u"dostupná, založte výkaz příkazem Soubor › Nový (Ctrl+N), nebo otevřete uložený "
                           u"výkaz (Ctrl+O)."_s);
}

void CMekaro1App::ShowSplash()
{
    m_dlgSplash = new CSplashDlg(GetMainWnd());
    m_dlgSplash->show();
    // Paint it at once: let the window system map and expose it before the wait.
    QElapsedTimer painting;
    painting.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } while (painting.elapsed() < 100);
    m_dlgSplash->repaint();
}

void CMekaro1App::DestroySplash()
{
    delete m_dlgSplash.data();
}

QWidget* CMekaro1App::GetMessageOwner() const
{
    if (m_dlgSplash != nullptr && m_dlgSplash->isVisible())
        return m_dlgSplash.data();
    if (GetMainWnd() != nullptr && GetMainWnd()->isVisible())
        return GetMainWnd();
    return nullptr;
}

bool CMekaro1App::CloseActiveStatement()
{
    CMDIFrameWnd* pMainWnd = GetMainWnd();
    CDocument* pDocument = pMainWnd != nullptr ? pMainWnd->GetActiveFrame()->GetActiveDocument() : nullptr;
    if (pDocument == nullptr)
        return true;
    if (!SaveModified(pDocument))
        return false;
    OnCloseDocument(pDocument);
    return true;
}

void CMekaro1App::OnFileNew()
{
    if (!CloseActiveStatement())
        return;
    OpenNewDocument();
}

void CMekaro1App::OnFileOpen()
{
    if (!CloseActiveStatement())
        return;
    CWinApp::OnFileOpen();
}

CDocument* CMekaro1App::OpenRecoveredCopy(const QString& strCopyPath)
{
    CRecentFileList* pRecent = GetRecentFileList();
    const QStringList recentBefore = pRecent != nullptr ? pRecent->Files() : QStringList();
    CDocument* pDocument = ReadDocumentFile(strCopyPath);
    // The copy's own name is no file the user opened: the recent files stay as they were.
    if (pDocument != nullptr && pRecent != nullptr) {
        while (!pRecent->Files().isEmpty())
            pRecent->Remove(0);
        for (auto it = recentBefore.crbegin(); it != recentBefore.crend(); ++it)
            pRecent->Add(*it);
        SaveStdProfileSettings();
    }
    return pDocument;
}

void CMekaro1App::OnFileSum()
{
    const QStringList files =
        FileDialogs().GetOpenFileNames(GetMainWnd(), LoadResourceString(IDS_SUM_OPEN), GetFileFilter());
    if (files.isEmpty())
        return;
    // Everything is read and added up before anything closes: a refusal changes nothing.
    CStatementSum sum = CStatementSum::OfFiles(files);
    // Statements of several insurers or practices are added only when the user says so
    // ("Zrušit" the default, as for the same days twice).
    if (sum.IsMixedRefusal()) {
        const int nAnswer = Messages().ShowMessage(
            u"Vybrané výkazy nejsou pro jednu pojišťovnu a ordinaci:\n\n%1\n\nChcete-li je přesto sečíst do jednoho "
            u"výkazu, stiskněte OK. Součet pak nebude pro žádnou pojišťovnu a v poznámce bude uvedeno, že je z více "
            u"pojišťoven."_s
                .arg(sum.Mixture().join(u'\n')),
            MessageIcon::Exclamation, MessageButtons::CancelFirst);
        if (nAnswer != IDOK)
            return;
        sum = CStatementSum::OfFiles(files, CStatementSum::Mixing::Allow);
    }
    if (sum.IsRefused()) {
        Messages().ShowMessage(sum.Refusal() + u"\n\n"_s + LoadResourceString(IDS_SUM_NOTHING_OPENED),
                               MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // The same days twice would count their work twice: asked before anything closes.
    if (!sum.Overlaps().isEmpty()
        && Messages().ShowMessage(sum.OverlapsQuestion(), MessageIcon::Exclamation, MessageButtons::CancelFirst) != IDOK)
        return;
    if (!CloseActiveStatement())
        return;
    CDocument* pDocument = OpenNewDocument([&sum](CDocument& document) {
        static_cast<CMekaro1Doc&>(document).ResetStatement(sum.Tables(), sum.Properties());
        return true;
    });
    if (pDocument == nullptr)
        return;
    // A sum is work made in the program: closing it unsaved asks first.
    pDocument->SetModifiedFlag(true);
    // What was skipped stands first: it left the sum's period out; then the periods summed.
    QStringList told = sum.Notices() + sum.PeriodLines();
    if (!sum.Differences().isEmpty())
        told.append((told.isEmpty() ? QString() : u"\n"_s) + sum.DifferencesText());
    if (!told.isEmpty())
        Messages().ShowMessage(told.join(u'\n'), sum.Notices().isEmpty() && sum.PeriodLines().size() < 2
                                                      ? MessageIcon::Information
                                                      : MessageIcon::Exclamation,
                               MessageButtons::Ok);
}

void CMekaro1App::OnAppAbout()
{
    CAboutDlg aboutDlg(Messages(), GetMainWnd());
    aboutDlg.DoModal();
}
