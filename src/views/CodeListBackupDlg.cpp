/*
 * Lets the user pick one backup from an upper list while a lower list shows what restoring it
 * would change. Each change of the current row runs ShowChangesOf, which refills the lower list
 * and decides whether the restore button can be pressed. A row's position in the upper list is its
 * index in m_rows, and both ShowChangesOf and Chosen depend on that. The dialog restores nothing
 * itself: the caller reads Chosen after it was accepted.
 */
#include "views/CodeListBackupDlg.h"

#include "framework/ui/ScreenFit.h"
#include "framework/ui/HelpPage.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CCodeListBackupDlg::CCodeListBackupDlg(const QList<CDocumentDialogs::BackupRow>& rows, const QString& strFolder,
                                       QWidget* pParent)
    : QDialog(pParent), m_rows(rows)
{
    setObjectName(u"codeListBackupDialog"_s);
    CHelpPage::Set(*this, u"ciselnik"_s);
    setWindowTitle(LoadResourceString(IDS_BACKUP_CAPTION));
    auto* pLayout = new QVBoxLayout(this);
    auto* pIntro = new QLabel(LoadResourceString(IDS_BACKUP_INTRO).arg(strFolder), this);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(u"backupList"_s);
    m_pList->setRootIsDecorated(false);
    m_pList->setAccessibleName(u"Zálohy číselníku"_s);
    // One string resource holds all the column titles, one per line; their order must match the
    // three texts of each row below.
    m_pList->setHeaderLabels(LoadResourceString(IDS_BACKUP_COLUMNS).split(u'\n'));
    for (const CDocumentDialogs::BackupRow& row : rows) {
        // A negative nCodes marks a backup that could not be read: its row then shows the problem
        // instead of a number of changes. With nCodes 250 and 3 changes the row reads "250" and
        // "3"; 0 codes still counts as readable.
        const QString strCodes = row.nCodes < 0 ? LoadResourceString(IDS_BACKUP_UNREADABLE) : QString::number(row.nCodes);
        const QString strChanges = row.nCodes < 0          ? row.strProblem
                                   : row.changes.isEmpty() ? LoadResourceString(IDS_BACKUP_SAME)
                                                           : QString::number(row.changes.size());
        // Rows are added in the order of m_rows and must not be sorted, or the index would name
        // another backup.
        m_pList->addTopLevelItem(new QTreeWidgetItem(QStringList{row.strWhen, strCodes, strChanges}));
    }
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pLayout->addWidget(m_pList, 1);

    m_pChanges = new QTreeWidget(this);
    m_pChanges->setObjectName(u"changesList"_s);
    m_pChanges->setRootIsDecorated(false);
    m_pChanges->setHeaderHidden(true);
    m_pChanges->setSelectionMode(QAbstractItemView::NoSelection);
    // Reached with Tab so that the keys scroll a long list; named for screen readers.
    m_pChanges->setFocusPolicy(Qt::StrongFocus);
    m_pChanges->setAccessibleName(u"Co obnovení změní"_s);
    // Long names scroll sideways instead of being cut off.
    m_pChanges->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pChanges->header()->setStretchLastSection(false);
    pLayout->addWidget(m_pChanges, 1);

    auto* pButtons = new QDialogButtonBox(this);
    m_pRestore = pButtons->addButton(LoadResourceString(IDS_BACKUP_RESTORE), QDialogButtonBox::AcceptRole);
    QPushButton* pCancel = pButtons->addButton(LoadResourceString(IDS_CANCEL), QDialogButtonBox::RejectRole);
    // A button in a dialog is auto-default, so with the focus on it Enter would press it; switched
    // off, Enter goes to the default button, Cancel.
    m_pRestore->setAutoDefault(false);
    pCancel->setDefault(true);
    pLayout->addWidget(pButtons);
    connect(m_pRestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the first row is made current below, so that this first choice already
    // fills the lower list and sets the restore button.
    connect(m_pList, &QTreeWidget::currentItemChanged, this,
            [this] { ShowChangesOf(m_pList->indexOfTopLevelItem(m_pList->currentItem())); });
    if (!rows.isEmpty())
        m_pList->setCurrentItem(m_pList->topLevelItem(0));
    m_pList->setFocus();
    // From the font and the screen: never off the screen at a large font or scale.
    CScreenFit::Resize(*this, 90, 26);
}

int CCodeListBackupDlg::Chosen() const
{
    // Gives -1 when no row is current.
    return m_pList->indexOfTopLevelItem(m_pList->currentItem());
}

void CCodeListBackupDlg::ShowChangesOf(int nRow)
{
    // Cleared before the check, so an unreadable backup does not leave the previous one's changes
    // on show.
    m_pChanges->clear();
    // The range check also catches the -1 that stands for no current row.
    const bool bReadable = nRow >= 0 && nRow < m_rows.size() && m_rows[nRow].nCodes >= 0;
    m_pRestore->setEnabled(bReadable); // a backup that cannot be read is not put back
    if (!bReadable)
        return;
    for (const QString& strLine : m_rows[nRow].changes)
        m_pChanges->addTopLevelItem(new QTreeWidgetItem(QStringList{strLine}));
}
