/*
 * Assembles the main window and keeps its status bar in step with the active document. The
 * constructor wires controllers and commands; OnCreate then builds both bars and only afterwards
 * restores the window's saved placement. From there events drive it: title updates carry the
 * document's read-only reason, identity and load notice into their panes, and key events refresh
 * the lock indicators. The bars and panes stay null until OnCreate has run, so the methods that
 * show text in the panes test for null first.
 */
#include "app/MainFrame.h"

#include "app/ExportController.h"
#include "app/YearReportsController.h"
#include "doc/Insurers.h"
#include "doc/StatementIdentity.h"
#include "app/HelpController.h"
#include "app/PrintController.h"
#include "app/StatementDrop.h"
#include "app/WindowPersistence.h"
#include "doc/Mekaro1Doc.h"
#include "framework/document/Document.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/KeyLockState.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/View.h"
#include "framework/ui/WinApp.h"
#include "res/ResourceIds.h"
#include "res/ToolBarResource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

// Members are initialised in their order of declaration in the class, so m_pPrinting must stay
// declared before m_pExport and m_pYearReports, which take objects from it. The message callbacks
// use m_wndStatusBar, still null here, so they may be called only after CreateStatusBar.
CMainFrame::CMainFrame(CWinApp& app)
    : CMDIFrameWnd(app)
    , m_app(app)
    , m_pHelp(std::make_unique<CHelpController>(*this))
    , m_pPrinting(std::make_unique<CPrintController>(app, *this, [this] { return ActiveStatement(); }))
    , m_pExport(std::make_unique<CExportController>(
          app, *this, [this] { return ActiveStatement(); }, m_pPrinting->DetailedStatement(),
          [this](const QString& strText) { m_wndStatusBar->showMessage(strText, 5000); }))
    , m_pYearReports(std::make_unique<CYearReportsController>(
          app, *this, [this] { return ActiveStatement(); }, m_pPrinting->PrintDialogs(),
          [this](const QString& strText) { m_wndStatusBar->showMessage(strText, 5000); }))
    , m_pPersistence(std::make_unique<CWindowPersistence>(*this, app))
{
    setObjectName(u"mainFrame"_s);
    // Each kind of statement window has its "Zobraz" command.
    for (const CWindowKind& kind : app.GetWindowKinds()) {
        // A kind with show command 0 gets no command of its own.
        if (kind.nShowCommand != 0)
            MapViewCommand(kind.nShowCommand, kind.nID);
    }
    AddCommandTarget(*m_pExport);
    AddCommandTarget(*m_pYearReports);
    AddCommandTarget(*m_pPrinting);
    AddCommandTarget(*m_pHelp);
    // A statement dropped from a file manager opens as through "Otevři".
    new CStatementDrop(*this, [this](const QString& strPath) { m_app.OpenDocumentFile(strPath); });
}

CMainFrame::~CMainFrame()
{
    // Stops eventFilter from being entered on a half-destroyed frame. If creation failed before
    // the filter was installed, this does nothing.
    qApp->removeEventFilter(this);
    // The toolbar is a child widget, deleted only by the base destructors. A visibilityChanged
    // sent that late would call into a frame whose own part is already gone.
    if (m_wndToolBar != nullptr)
        m_wndToolBar->disconnect(this);
}

bool CMainFrame::OnCreate()
{
    if (!CMDIFrameWnd::OnCreate())
        return false;
    if (!CreateToolBar() || !CreateStatusBar())
        return false;
    // Runs last, so that it acts on a window with both bars in place.
    m_pPersistence->Restore();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    // Noted before the base class handles the close, while the window is still as the user left
    // it. It is kept only if the event is still accepted afterwards, so a cancelled close stores
    // nothing.
    m_pPersistence->NoteClosing();
    CMDIFrameWnd::closeEvent(pEvent);
    if (pEvent->isAccepted())
        m_pPersistence->KeepNoted();
}

bool CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(u"Toolbar"_s, this);
    // QMainWindow tells toolbars apart by object name when saving and restoring their state, so
    // this name must not change.
    m_wndToolBar->setObjectName(u"toolBar"_s);
    m_wndToolBar->setIconSize(QSize(kToolBarImageWidth, kToolBarImageHeight));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // An ID of 0 marks a separator. Other buttons show the command's own action, so they follow
    // its enabled state.
    for (unsigned nID : Resources().ToolBarButtons()) {
        if (nID == 0)
            m_wndToolBar->addSeparator();
        else
            m_wndToolBar->addAction(GetCommandAction(nID));
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);
    RegisterControlBar(ID_VIEW_TOOLBAR, m_wndToolBar);
    // The bar can also be hidden from its own context menu or by closing it while floating.
    connect(m_wndToolBar, &QToolBar::visibilityChanged, this, &CMDIFrameWnd::UpdateAllCommandUI);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    m_wndStatusBar->setObjectName(u"statusBar"_s);
    setStatusBar(m_wndStatusBar);
    auto* pPrompt = new QLabel(Resources().LoadString(AFX_IDS_IDLEMESSAGE), m_wndStatusBar);
    pPrompt->setObjectName(u"promptPane"_s);
    // The texts of the bar never widen the window: a narrow window cuts them instead.
    pPrompt->setMinimumWidth(1);
    // Stretch 1 gives the prompt the spare width. Widgets added this way are covered by a
    // temporary showMessage text, while the permanent ones to the right stay visible.
    m_wndStatusBar->addWidget(pPrompt, 1);
    m_pRecoveryPane = new QLabel(m_wndStatusBar);
    m_pRecoveryPane->setObjectName(u"recoveryPane"_s);
    m_pRecoveryPane->setStyleSheet(u"QLabel { color: palette(highlighted-text); background: palette(highlight); }"_s);
    m_pRecoveryPane->hide();
    m_wndStatusBar->addPermanentWidget(m_pRecoveryPane);
    m_pIdentityPane = new QLabel(m_wndStatusBar);
    m_pIdentityPane->setObjectName(u"identityPane"_s);
    m_pIdentityPane->setMinimumWidth(1);
    m_pIdentityPane->hide();
    m_wndStatusBar->addPermanentWidget(m_pIdentityPane);
    m_pReadOnlyPane = new QLabel(m_wndStatusBar);
    m_pReadOnlyPane->setObjectName(u"readOnlyPane"_s);
    m_pReadOnlyPane->hide();
    m_wndStatusBar->addPermanentWidget(m_pReadOnlyPane);
    // A pane of its own: a temporary message would be drawn over the prompt pane when it
    // comes before the window is shown (a statement named on the command line).
    m_pNoticePane = new QLabel(m_wndStatusBar);
    m_pNoticePane->setObjectName(u"noticePane"_s);
    m_pNoticePane->hide();
    m_wndStatusBar->addPermanentWidget(m_pNoticePane);
    m_pNoticeTimer = new QTimer(this);
    m_pNoticeTimer->setSingleShot(true);
    connect(m_pNoticeTimer, &QTimer::timeout, m_pNoticePane, &QWidget::hide);
    // UpdateKeyIndicators matches labels to lock states by position, so this order must stay CAP,
    // NUM, SCRL.
    for (unsigned nID : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* pIndicator = new QLabel(Resources().LoadString(nID), m_wndStatusBar);
        pIndicator->setObjectName(u"indicator%1"_s.arg(nID));
        pIndicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pIndicator->setAlignment(Qt::AlignCenter);
        // Gives the three panes a common minimum width: if "SCRL" measures 28 pixels, each gets at
        // least 38.
        pIndicator->setMinimumWidth(pIndicator->fontMetrics().horizontalAdvance(u"SCRL"_s) + 10);
        m_wndStatusBar->addPermanentWidget(pIndicator);
        m_indicators.append(pIndicator);
    }
    RegisterControlBar(ID_VIEW_STATUS_BAR, m_wndStatusBar);
    // Labels start enabled, so without this first reading all three would look lit until a key is
    // pressed.
    UpdateKeyIndicators();
    // Installed on the application object, so keys going to other windows and dialogs are seen
    // too. The destructor removes it.
    qApp->installEventFilter(this);
    return true;
}

void CMainFrame::ShowRecoveryProblem(const QString& strReason)
{
    if (m_pRecoveryPane == nullptr)
        return;
    // An empty reason clears and hides the pane; this is how the warning goes away once a copy has
    // been written again.
    m_pRecoveryPane->setText(strReason.isEmpty() ? QString()
                                                 : Resources().LoadString(IDS_RECOVERY_NOT_WORKING).arg(strReason));
    m_pRecoveryPane->setVisible(!strReason.isEmpty());
}

void CMainFrame::ShowNotice(const QString& strNotice)
{
    // The timer is made together with the pane, so this test covers both.
    if (m_pNoticePane == nullptr)
        return;
    m_pNoticePane->setText(strNotice);
    m_pNoticePane->show();
    // Starting a running timer begins its time anew: a second notice 10 s after the first is
    // hidden at 25 s, not at 15 s.
    m_pNoticeTimer->start(kNoticeMs);
}

QString CMainFrame::IdentityText(const CStatementIdentity& identity)
{
    const QString strIdentifiers = identity.IdentifiersText();
    const QString strInsurer = CInsurers::Text(identity.nInsurer);
    // Without identifiers the insurer stands alone, with no trailing separator. Both texts go in
    // with one arg call, so a "%2" inside the first would not be replaced.
    return strIdentifiers.isEmpty() ? strInsurer : u"%1 · %2"_s.arg(strInsurer, strIdentifiers);
}

void CMainFrame::OnUpdateFrameTitle()
{
    CMDIFrameWnd::OnUpdateFrameTitle();
    // The base class has set the title by now. One test is enough for the panes used below, since
    // CreateStatusBar makes them together.
    if (m_pReadOnlyPane == nullptr)
        return;
    CDocument* pDocument = GetActiveFrame()->GetActiveDocument();
    const QString strReason = pDocument != nullptr ? pDocument->GetReadOnlyReason() : QString();
    m_pReadOnlyPane->setText(strReason);
    m_pReadOnlyPane->setVisible(!strReason.isEmpty());
    // The cast gives null both for no document and for one of another class; either way the
    // identity pane is emptied and hidden.
    auto* pStatement = dynamic_cast<CMekaro1Doc*>(pDocument);
    m_pIdentityPane->setText(pStatement != nullptr ? IdentityText(pStatement->Properties().identity) : QString());
    m_pIdentityPane->setVisible(pStatement != nullptr);
    // What an open skipped behind a statement's tables is told once, in the status bar.
    if (pStatement != nullptr) {
        if (const QString strNotice = pStatement->TakeLoadNotice(); !strNotice.isEmpty())
            ShowNotice(strNotice);
    }
}

void CMainFrame::UpdateKeyIndicators()
{
    const std::optional<CKeyLockState> state = ReadKeyLockState();
    // Where the platform tells nothing, state is empty and all three are shown unlit. The entries
    // follow the order of m_indicators.
    const bool bLit[] = {state && state->bCapsLock, state && state->bNumLock, state && state->bScrollLock};
    for (int i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setEnabled(bLit[i]);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A lock key may have been pressed while another program had the focus, so the state is read
    // again on return.
    case QEvent::ApplicationActivate:
        UpdateKeyIndicators();
        break;
    default:
        break;
    }
    // The event is passed on; this class only observes it.
    return CMDIFrameWnd::eventFilter(pWatched, pEvent);
}

void CMainFrame::MapViewCommand(unsigned nCommand, unsigned nKindID)
{
    // The kind is captured by value, so each command keeps its own, while one update handler
    // serves them all.
    MapCommandFunction(nCommand, [this, nKindID] { ActivateOrCreateView(nKindID); });
    MapUpdate(nCommand, &CMainFrame::OnUpdateViewCommand);
}

// Only the active statement's views are looked at.
void CMainFrame::ActivateOrCreateView(unsigned nKindID)
{
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDocument = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    if (pDocument == nullptr)
        return;
    // A view is known by the kind of the window that holds it.
    if (CView* pView = m_app.FindView(nKindID, pDocument)) {
        pView->GetParentFrame()->ActivateFrame(-1);
        return;
    }
    // A window that cannot be made leaves the active one as it is, without a message.
    m_app.OpenWindow(nKindID, pDocument);
}

void CMainFrame::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    // Without a document ActivateOrCreateView would return without doing anything, so the command
    // is greyed.
    if (GetActiveFrame()->GetActiveDocument() == nullptr)
        pCmdUI->Enable(false);
}

const CMekaro1Doc* CMainFrame::ActiveStatement()
{
    // Looked up anew at each call, so the controllers holding it as a callback get the statement
    // active at that moment. They must expect null.
    return dynamic_cast<const CMekaro1Doc*>(GetActiveFrame()->GetActiveDocument());
}
