#include "app/HelpWindow.h"

#include "framework/ui/ScreenFit.h"
#include "framework/ui/SpokenNotice.h"
#include "res/HelpPages.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lower case without accents, so "vysetreni" finds "vyšetření".
QString Folded(const QString& strText)
{
    // Form D splits "š" into "s" and a combining caron; the caron is dropped, so "Vyšetření"
    // becomes "vysetreni".
    QString strFolded;
    for (const QChar c : strText.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            strFolded += c.toLower();
    }
    return strFolded;
}

QString PageUrl(const QString& strName)
{
    return u"qrc"_s + HelpPages::Folder() + u'/' + strName + u".html"_s;
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* pParent)
    : QWidget(pParent, Qt::Window)
    , m_pSearch(new QLineEdit(this))
    , m_pPages(new QListWidget(this))
    , m_pBrowser(new QTextBrowser(this))
{
    setObjectName(u"helpWindow"_s);
    setWindowTitle(u"Nápověda Mekaro"_s);
    m_pSearch->setPlaceholderText(u"Hledat"_s);
    m_pSearch->setAccessibleName(u"Hledat"_s);
    m_pPages->setAccessibleName(u"Stránky nápovědy"_s);
    m_pSearch->setClearButtonEnabled(true);
    m_pBrowser->setOpenExternalLinks(false);
    m_pBrowser->setOpenLinks(true);
    m_pBrowser->setSearchPaths({HelpPages::Folder()});

    for (const QString& strName : HelpPages::Names()) {
        QFile page(HelpPages::Folder() + u'/' + strName + u".html"_s);
        if (!page.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page.readAll()));
        m_names.append(strName);
        m_titles.append(document.metaInformation(QTextDocument::DocumentTitle));
        m_plainTexts.append(Folded(document.toPlainText()));
        auto* pItem = new QListWidgetItem(m_titles.last(), m_pPages);
        pItem->setData(Qt::UserRole, strName);
    }

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(m_pSearch);
    pLeft->addWidget(m_pPages, 1);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->addLayout(pLeft, 1);
    pLayout->addWidget(m_pBrowser, 3);
    // From the font and the screen: never off the screen at a large font or scale.
    CScreenFit::Resize(*this, 130, 36);

    // A link reached with Tab is said with its text (the page's links are no objects of
    // their own for assistive technology).
    m_pBrowser->setAccessibleName(u"Stránka nápovědy"_s);
    m_pBrowser->installEventFilter(this);
    connect(m_pSearch, &QLineEdit::textChanged, this, &CHelpWindow::Search);
    connect(m_pSearch, &QLineEdit::returnPressed, this, &CHelpWindow::FindInPage);
    connect(m_pPages, &QListWidget::currentItemChanged, this, &CHelpWindow::OnPageChosen);
    ShowPage({});
}

void CHelpWindow::ShowPage(const QString& strPage)
{
    const QString strName = m_names.contains(strPage) ? strPage : u"index"_s;
    m_pBrowser->setSource(QUrl(PageUrl(strName)));
    for (int i = 0; i < m_pPages->count(); ++i) {
        if (m_pPages->item(i)->data(Qt::UserRole).toString() == strName) {
            // Without the blocker the new row would call OnPageChosen and load the page a second
            // time.
            const QSignalBlocker blocker(m_pPages);
            m_pPages->setCurrentRow(i);
        }
    }
}

QString CHelpWindow::CurrentPage() const
{
    const QString strPath = m_pBrowser->source().path();
    // A path ending in "/index.html" gives "index.html", and without its last five characters
    // "index".
    return strPath.section(u'/', -1).chopped(5); // without ".html"
}

QStringList CHelpWindow::ListedPages() const
{
    QStringList names;
    for (int i = 0; i < m_pPages->count(); ++i) {
        if (!m_pPages->item(i)->isHidden())
            names.append(m_pPages->item(i)->data(Qt::UserRole).toString());
    }
    return names;
}

void CHelpWindow::Search(const QString& strText)
{
    // For callers other than the search field: setText emits textChanged, which runs Search once
    // more with equal text, so it goes no deeper.
    if (m_pSearch->text() != strText)
        m_pSearch->setText(strText);
    // Empty or blank text gives no words, and then every page is listed. A word also matches
    // inside a longer one.
    const QStringList words = Folded(strText).split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (int i = 0; i < m_pPages->count(); ++i) {
        bool bAll = true;
        for (const QString& word : words)
            bAll = bAll && m_plainTexts[i].contains(word);
        m_pPages->item(i)->setHidden(!bAll);
    }
}

bool CHelpWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Tab and Shift+Tab in a page select its next or previous link (no signal says so):
    // once the key has done it, the link is told.
    if (pWatched == m_pBrowser && pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab)
            QTimer::singleShot(0, this, &CHelpWindow::TellFocusedLink);
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CHelpWindow::TellFocusedLink()
{
    const QTextCursor cursor = m_pBrowser->textCursor();
    // The format of the selection's last character: the link's when a link is selected.
    QTextCursor last(cursor);
    last.setPosition(cursor.selectionEnd());
    if (m_pBrowser->hasFocus() && cursor.hasSelection() && last.charFormat().isAnchor())
        CSpokenNotice::Tell(m_pBrowser, u"odkaz "_s + cursor.selectedText());
}

void CHelpWindow::FindInPage()
{
    const QString strWords = m_pSearch->text().trimmed();
    if (strWords.isEmpty())
        return;
    // From the place found last on; at the end of the page the search starts again at its top.
    if (!m_pBrowser->find(strWords)) {
        m_pBrowser->moveCursor(QTextCursor::Start);
        m_pBrowser->find(strWords);
    }
}

void CHelpWindow::OnPageChosen()
{
    // There may be no current row, and then the page shown stays.
    if (const QListWidgetItem* pItem = m_pPages->currentItem())
        m_pBrowser->setSource(QUrl(PageUrl(pItem->data(Qt::UserRole).toString())));
}

void CHelpWindow::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Escape) {
        // Closing hides the window CHelpController keeps, but deletes the one CHelpKey opened over
        // a dialog.
        close();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}
