/*
 * Catches F1 for the whole application and decides by the window under the focus what it opens. In
 * a dialog, PageOf picks the page and ShowOver shows it in a modal help window; in the main window
 * the help command runs instead. Any other window keeps the key.
 */
#include "app/HelpKey.h"

#include "app/HelpWindow.h"
#include "framework/ui/Dialog.h"
#include "framework/ui/HelpPage.h"
#include "framework/ui/MDIFrameWnd.h"
#include "framework/ui/WinApp.h"
#include "res/HelpPages.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

CHelpKey::CHelpKey(CWinApp& app)
    : m_app(app)
{
    qApp->installEventFilter(this);
}

CHelpKey::~CHelpKey()
{
    qApp->removeEventFilter(this);
}

bool CHelpKey::IsHelpKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F1 && key.modifiers() == Qt::NoModifier;
}

std::optional<QString> CHelpKey::PageOf(const QDialog& dlg)
{
    // A page the dialog names itself wins over its template's page.
    if (QString strPage = CHelpPage::Of(dlg); !strPage.isEmpty())
        return strPage;
    if (const auto* pTemplated = dynamic_cast<const CDialog*>(&dlg))
        return HelpPages::ForDialog(pTemplated->GetTemplateID());
    // Qt's own dialogs know nothing of the help.
    if (!QByteArray(dlg.metaObject()->className()).startsWith('Q'))
        return std::nullopt;
    // The print dialogs are matched by class name, which also covers classes derived from them.
    const bool bFiles = qobject_cast<const QFileDialog*>(&dlg) != nullptr || dlg.inherits("QAbstractPrintDialog")
                        || dlg.inherits("QPrintPreviewDialog") || dlg.inherits("QPageSetupDialog");
    return bFiles ? u"soubory"_s : u"index"_s;
}

void CHelpKey::ShowOver(QDialog& dlg, const QString& strPage)
{
    auto* pHelp = new CHelpWindow(&dlg);
    // Each F1 makes a new window, so it has to delete itself when closed.
    pHelp->setAttribute(Qt::WA_DeleteOnClose);
    pHelp->setWindowModality(Qt::ApplicationModal);
    pHelp->ShowPage(strPage);
    pHelp->show();
}

bool CHelpKey::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Qt hands a key press to the native window object before the widget; only the widget's
    // counts.
    if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType()
        || !IsHelpKey(*static_cast<const QKeyEvent*>(pEvent)))
        return false;
    QWidget* pWindow = static_cast<QWidget*>(pWatched)->window();
    if (auto* pDialog = qobject_cast<QDialog*>(pWindow)) {
        const std::optional<QString> page = PageOf(*pDialog);
        if (!page)
            return false;
        ShowOver(*pDialog, *page);
        // The key is used up, so the dialog doesn't see it.
        return true;
    }
    if (CMDIFrameWnd* pMain = m_app.GetMainWnd(); pMain != nullptr && pWindow == pMain) {
        pMain->OnCommand(ID_HELP_CONTENTS);
        return true;
    }
    return false;
}
