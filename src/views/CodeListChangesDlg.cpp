/*
 * Asks for confirmation before a code list is written, showing the differences line by line with
 * their totals by kind. The constructor fills everything from the diff and keeps no reference to
 * it, so the diff need not outlive that call. Nothing is written here: the buttons only end the
 * dialog as accepted or rejected, and the caller acts on that result.
 */
#include "views/CodeListChangesDlg.h"

#include "framework/ui/ScreenFit.h"
#include "doc/CodeListDiff.h"
#include "framework/ui/HelpPage.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CCodeListChangesDlg::CCodeListChangesDlg(const CCodeListDiff& diff, const QString& strFolder,
                                         const QString& strNote, QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(u"codeListChangesDialog"_s);
    CHelpPage::Set(*this, u"ciselnik"_s);
    setWindowTitle(LoadResourceString(IDS_CODELIST_CHANGES_CAPTION));
    auto* pLayout = new QVBoxLayout(this);

    auto* pIntro = new QLabel(LoadResourceString(IDS_CODELIST_CHANGES_INTRO).arg(strFolder), this);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);
    // Without a note no label is made, so the layout leaves no empty gap above the list.
    if (!strNote.isEmpty()) {
        auto* pNote = new QLabel(strNote, this);
        pNote->setObjectName(u"note"_s);
        pNote->setWordWrap(true);
        pLayout->addWidget(pNote);
    }

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(u"changesList"_s);
    m_pList->setRootIsDecorated(false);
    m_pList->setAccessibleName(u"Změny číselníku"_s);
    m_pList->setHeaderHidden(true);
    // The lines are only for reading; the answer covers the whole list, so no single change can be
    // picked.
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    for (const QString& strLine : diff.Lines())
        m_pList->addTopLevelItem(new QTreeWidgetItem(QStringList{strLine}));
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Long names scroll sideways instead of being cut off.
    m_pList->header()->setStretchLastSection(false);
    pLayout->addWidget(m_pList);

    using Kind = CCodeListDiff::Kind;
    // Each arg call fills the lowest-numbered place marker still in the text, so the order of the
    // calls ties each count to its marker. With 2 added, 0 removed, 1 renamed and 5 repriced
    // codes, the values go in as 2, 0, 1, 5.
    auto* pSummary = new QLabel(LoadResourceString(IDS_CODELIST_CHANGES_SUMMARY)
                                    .arg(diff.CountOf(Kind::Added))
                                    .arg(diff.CountOf(Kind::Removed))
                                    .arg(diff.CountOf(Kind::Renamed))
                                    .arg(diff.CountOf(Kind::Repriced)),
                                this);
    pSummary->setObjectName(u"summary"_s);
    pSummary->setWordWrap(true);
    pLayout->addWidget(pSummary);

    auto* pButtons = new QDialogButtonBox(this);
    m_pWrite = pButtons->addButton(LoadResourceString(IDS_CODELIST_WRITE), QDialogButtonBox::AcceptRole);
    m_pCancel = pButtons->addButton(LoadResourceString(IDS_CANCEL), QDialogButtonBox::RejectRole);
    // Writing replaces the practice's code list: Enter must not do it by accident.
    m_pWrite->setAutoDefault(false);
    m_pCancel->setDefault(true);
    // The focus goes to Cancel as well, since Space presses the focused button whatever the
    // default is.
    m_pCancel->setFocus();
    pLayout->addWidget(pButtons);
    // The buttons' own clicks end the dialog; connecting the button box's accepted and rejected
    // signals too would run accept or reject twice for one click.
    connect(m_pWrite, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // From the font and the screen: never off the screen at a large font or scale.
    CScreenFit::Resize(*this, 88, 22);
}
