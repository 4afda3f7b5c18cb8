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
#include "framework/ui/SaveFileName.h"
#include "framework/ui/View.h"
#include "framework/ui/WinApp.h"
#include "framework/ui/WindowPlacement.h"
#include "res/ResourceIds.h"
#include "res/ToolBarResource.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

CMainFrame::CMainFrame(CWinApp& app)
    : CMDIFrameWnd(app), m_app(app)
{
    setObjectName(u"mainFrame"_s);
    for (ItemCategory category : kAllCategories)
        MapViewCommand(CCategoryInfo::Of(category).nViewCommand, CCategoryInfo::Of(category).nTemplateId);
    MapViewCommand(ID_VIEW_REPORT, IDR_REPORT);
    MapCommand(ID_FILE_EXPORT_PDF, &CMainFrame::OnFileExportPdf);
    MapUpdate(ID_FILE_EXPORT_PDF, &CMainFrame::OnUpdateExportCommand);
    MapCommand(ID_FILE_EXPORT_CSV, &CMainFrame::OnFileExportCsv);
    MapUpdate(ID_FILE_EXPORT_CSV, &CMainFrame::OnUpdateExportCommand);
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

// --- Export ----------------------------------------------------------------------------------

void CMainFrame::OnFileExportPdf()
{
    ExportActiveStatement(CStatementExport::Format::Pdf);
}

void CMainFrame::OnFileExportCsv()
{
    ExportActiveStatement(CStatementExport::Format::Csv);
}

void CMainFrame::OnUpdateExportCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(dynamic_cast<const CMekaro1Doc*>(GetActiveFrame()->GetActiveDocument()) != nullptr);
}

void CMainFrame::ExportActiveStatement(CStatementExport::Format format)
{
    const auto* pDoc = dynamic_cast<const CMekaro1Doc*>(GetActiveFrame()->GetActiveDocument());
    if (pDoc == nullptr)
        return;
    const std::optional<QString> strFile = AskExportFile(*pDoc, format);
    if (!strFile)
        return;
    // The statement's own file is never overwritten by its export.
    if (!pDoc->GetPathName().isEmpty() && QFileInfo(*strFile) == QFileInfo(pDoc->GetPathName())) {
        m_app.AfxMessageBox(u"Soubor %1 je výkaz, který se má vypsat; %2 do něj nelze zapsat!"_s.arg(
            QDir::toNativeSeparators(*strFile), CStatementExport::FormatName(format)));
        return;
    }
    if (!CStatementExport(*pDoc, format).WriteFile(*strFile, m_app.Messages()))
        return;
    m_wndStatusBar->showMessage(u"Exportováno do %1"_s.arg(QDir::toNativeSeparators(*strFile)), 5000);
}

std::optional<QString> CMainFrame::AskExportFile(const CDocument& doc, CStatementExport::Format format)
{
    const QString strSuffix = CStatementExport::Suffix(format);
    // Offered: the statement's name beside its file, or its title in the current folder.
    const QFileInfo statement(doc.GetPathName());
    const QString strSuggested = doc.GetPathName().isEmpty()
        ? QDir::current().filePath(doc.GetTitle() + u'.' + strSuffix)
        : statement.dir().filePath(statement.completeBaseName() + u'.' + strSuffix);
    const QString strFilter = format == CStatementExport::Format::Pdf ? u"Dokument PDF (*.pdf);;Všechny soubory (*)"_s
                                                                      : u"Soubor CSV (*.csv);;Všechny soubory (*)"_s;
    const QString strCaption = u"Exportovat do %1"_s.arg(CStatementExport::FormatName(format));
    const std::optional<QString> strChosen =
        m_app.FileDialogs().GetSaveFileName(this, strCaption, strSuggested, strFilter, strSuffix);
    if (!strChosen)
        return std::nullopt;
    return CSaveFileName::Complete(*strChosen, strSuffix, m_app.Messages());
}
