/*
 * Fills the about box that its dialog template lays out. The constructor picks the link opener,
 * makes three hidden link controls and chooses the icon; OnInitDialog later puts the links in the
 * places of the template's static texts and gives them their targets.
 */
#include "app/AboutDlg.h"

#include "app/DesktopLinkOpener.h"
#include "app/LinkStatic.h"
#include "res/DialogTemplates.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The icon control is the first control of the template.
constexpr size_t kIconControl = 0;

} // namespace

// Without a given opener the dialog makes and owns a desktop one; m_opener refers to whichever is
// in use. The initialisers rely on the header's member order: m_pDesktopOpener first, then
// m_opener, then the links that take it.
CAboutDlg::CAboutDlg(CMessageSink& messages, QWidget* pParent, CLinkOpener* pOpener, const QIcon& icon)
    : CDialog(CDialogTemplates::Get(IDD_ABOUTBOX), messages, pParent)
    , m_pDesktopOpener(pOpener ? nullptr : std::make_unique<CDesktopLinkOpener>())
    , m_opener(pOpener ? *pOpener : *m_pDesktopOpener)
    , m_linkWeb(*new CLinkStatic(messages, m_opener, this))
    , m_linkMail(*new CLinkStatic(messages, m_opener, this))
    , m_linkParser(*new CLinkStatic(messages, m_opener, this))
{
    for (CLinkStatic* pLink : {&m_linkWeb, &m_linkMail, &m_linkParser})
        pLink->hide(); // until it takes the place of its static text
    ShowIcon(icon);
}

// Defined here because the header only forward-declares CLinkOpener, and deleting it through the
// unique_ptr needs the full type.
CAboutDlg::~CAboutDlg() = default;

QString CAboutDlg::MakerWebAddress()
{
    return QStringLiteral(MEKARO_MAKER_WEB);
}

QString CAboutDlg::MakerMailAddress()
{
    return QStringLiteral(MEKARO_MAKER_MAIL);
}

QString CAboutDlg::ParserHomeAddress()
{
    return u"https://libexpat.github.io/"_s;
}

void CAboutDlg::ShowIcon(const QIcon& icon)
{
    // Null when the first control is not a label; the dialog then goes without an icon.
    auto* pIconLabel = qobject_cast<QLabel*>(GetControlAt(kIconControl));
    if (!pIconLabel)
        return;
    QIcon shown = icon;
    if (shown.isNull() && !pIconLabel->pixmap().isNull())
        return; // the template's own icon resource is there
    if (shown.isNull())
        shown = QApplication::windowIcon();
    // The style's information icon is the last resort, when the application has no icon either.
    if (shown.isNull())
        shown = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const int nSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    pIconLabel->setPixmap(shown.pixmap(nSize, nSize));
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template's three link statics become links, once.
    m_linkWeb.AttachOnce(IDC_LINK_WEB, this);
    m_linkMail.AttachOnce(IDC_LINK_MAIL, this);
    m_linkParser.AttachOnce(IDC_LINK_PARSER, this);
    m_linkWeb.SetTarget(MakerWebAddress());
    m_linkMail.SetTarget(u"mailto:"_s + MakerMailAddress());
    m_linkParser.SetTarget(ParserHomeAddress());
    // Every showing starts with unopened links.
    for (CLinkStatic* pLink : {&m_linkWeb, &m_linkMail, &m_linkParser})
        pLink->SetOpened(false);
    return true;
}
