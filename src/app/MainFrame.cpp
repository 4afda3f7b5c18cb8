#include "app/MainFrame.h"

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"
#include "framework/core/Document.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/FrameResources.h"
#include "framework/ui/MultiDocTemplate.h"
#include "framework/ui/KeyLockState.h"
#include "framework/ui/MDIChildWnd.h"
#include "framework/ui/RuntimeClass.h"
#include "framework/ui/View.h"
#include "framework/ui/WinApp.h"
#include "framework/ui/WindowPlacement.h"
#include "res/ResourceIds.h"
#include "res/ToolBarResource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

using namespace Qt::StringLiterals;

CMainFrame::CMainFrame(CWinApp& app)
    : CMDIFrameWnd(app)
    , m_app(app)
    , m_export(*this, app.Messages(), app.FileDialogs(),
               [this](const QString& strText) { m_wndStatusBar->showMessage(strText, 5000); })
{
    setObjectName(u"mainFrame"_s);
    for (ItemCategory category : kAllCategories)
        MapViewCommand(CCategoryInfo::Of(category).nViewCommand, CCategoryInfo::Of(category).nTemplateId);
    MapViewCommand(ID_VIEW_REPORT, IDR_REPORT);
    for (auto [nID, format] : {std::pair{ID_FILE_EXPORT_PDF, CStatementExport::Format::Pdf},
                               std::pair{ID_FILE_EXPORT_CSV, CStatementExport::Format::Csv}}) {
        MapCommandFunction(nID, [this, format] { m_export.Run(ActiveStatement(), format); });
        MapUpdateFunction(nID, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveStatement() != nullptr); });
    }
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    if (m_wndToolBar != nullptr)
        m_wndToolBar->disconnect(this);
}

bool CMainFrame::OnCreate()
{
    if (!CMDIFrameWnd::OnCreate())
        return false;
    if (!CreateToolBar() || !CreateStatusBar())
        return false;
    PlaceWindow();
    return true;
}

void CMainFrame::PlaceWindow()
{
    const std::unique_ptr<QSettings> pSettings = m_app.OpenProfile();
    if (const std::optional<CWindowPlacement> placement = CWindowPlacement::Read(*pSettings);
        placement && placement->ApplyTo(*this))
        return;
    // Three quarters of the screen, centred.
    if (const QScreen* pScreen = screen()) {
        QRect frame(QPoint(), pScreen->availableGeometry().size() * 3 / 4);
        frame.moveCenter(pScreen->availableGeometry().center());
        setGeometry(frame);
    }
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    const CWindowPlacement placement = CWindowPlacement::Of(*this);
    CMDIFrameWnd::closeEvent(pEvent);
    if (pEvent->isAccepted())
        placement.Write(*m_app.OpenProfile());
}

bool CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(u"Toolbar"_s, this);
    m_wndToolBar->setObjectName(u"toolBar"_s);
    m_wndToolBar->setIconSize(QSize(kToolBarImageWidth, kToolBarImageHeight));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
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
    m_wndStatusBar->addWidget(pPrompt, 1);
    m_pReadOnlyPane = new QLabel(m_wndStatusBar);
    m_pReadOnlyPane->setObjectName(u"readOnlyPane"_s);
    m_pReadOnlyPane->hide();
    m_wndStatusBar->addPermanentWidget(m_pReadOnlyPane);
    for (unsigned nID : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* pIndicator = new QLabel(Resources().LoadString(nID), m_wndStatusBar);
        pIndicator->setObjectName(u"indicator%1"_s.arg(nID));
        pIndicator->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pIndicator->setAlignment(Qt::AlignCenter);
        pIndicator->setMinimumWidth(pIndicator->fontMetrics().horizontalAdvance(u"SCRL"_s) + 10);
        m_wndStatusBar->addPermanentWidget(pIndicator);
        m_indicators.append(pIndicator);
    }
    RegisterControlBar(ID_VIEW_STATUS_BAR, m_wndStatusBar);
    UpdateKeyIndicators();
    qApp->installEventFilter(this);
    return true;
}

void CMainFrame::OnUpdateFrameTitle()
{
    CMDIFrameWnd::OnUpdateFrameTitle();
    if (m_pReadOnlyPane == nullptr)
        return;
    const CDocument* pDocument = GetActiveFrame()->GetActiveDocument();
    const QString strReason = pDocument != nullptr ? pDocument->GetReadOnlyReason() : QString();
    m_pReadOnlyPane->setText(strReason);
    m_pReadOnlyPane->setVisible(!strReason.isEmpty());
}

void CMainFrame::UpdateKeyIndicators()
{
    const std::optional<CKeyLockState> state = ReadKeyLockState();
    const bool bLit[] = {state && state->bCapsLock, state && state->bNumLock, state && state->bScrollLock};
    for (int i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setEnabled(bLit[i]);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ApplicationActivate:
        UpdateKeyIndicators();
        break;
    default:
        break;
    }
    return CMDIFrameWnd::eventFilter(pWatched, pEvent);
}

void CMainFrame::MapViewCommand(unsigned nCommand, unsigned nTemplateId)
{
    MapCommandFunction(nCommand, [this, nTemplateId] { ActivateOrCreateView(m_app.FindTemplate(nTemplateId)); });
    MapUpdate(nCommand, &CMainFrame::OnUpdateViewCommand);
}

// Only the active statement's views are looked at.
void CMainFrame::ActivateOrCreateView(CDocTemplate* pTemplate)
{
    CMDIChildWnd* pActive = MDIGetActive();
    CDocument* pDocument = pActive != nullptr ? pActive->GetActiveDocument() : nullptr;
    if (pDocument == nullptr || pTemplate == nullptr)
        return;
    const CRuntimeClass* pViewClass = pTemplate->GetViewClass();
    for (CDocView* pDocView : pDocument->GetViews()) {
        auto* pView = dynamic_cast<CView*>(pDocView);
        if (pView != nullptr && pViewClass->IsKindOf(pView)) {
            if (CMDIChildWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame(-1);
            return;
        }
    }
    CMDIChildWnd* pFrame = pTemplate->CreateNewFrame(pDocument, nullptr);
    if (pFrame == nullptr)
        return;
    pTemplate->InitialUpdateFrame(pFrame, pDocument, true);
}

void CMainFrame::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    if (GetActiveFrame()->GetActiveDocument() == nullptr)
        pCmdUI->Enable(false);
}

const CMekaro1Doc* CMainFrame::ActiveStatement()
{
    return dynamic_cast<const CMekaro1Doc*>(GetActiveFrame()->GetActiveDocument());
}
