#include "views/PriceListDlg.h"

#include "doc/PriceListImport.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void AddSection(QTreeWidget* pList, const QString& strTitle, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    auto* pSection = new QTreeWidgetItem(QStringList{strTitle.arg(lines.size())});
    QFont font = pSection->font(0);
    font.setBold(true);
    pSection->setFont(0, font);
    for (const QString& strLine : lines)
        pSection->addChild(new QTreeWidgetItem(QStringList{strLine}));
    pList->addTopLevelItem(pSection);
    pSection->setExpanded(true);
}

} // namespace

CPriceListDlg::CPriceListDlg(const CPriceListCsv& csv, const CPriceListImport& plan, const QString& strFile,
                             QWidget* pParent)
    : QDialog(pParent)
{
    setObjectName(u"priceListDialog"_s);
    setWindowTitle(LoadResourceString(IDS_PRICES_CAPTION));
    auto* pLayout = new QVBoxLayout(this);
    auto* pIntro = new QLabel(LoadResourceString(IDS_PRICES_INTRO).arg(strFile, csv.Description()), this);
    pIntro->setWordWrap(true);
    pLayout->addWidget(pIntro);

    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(u"priceListLines"_s);
    m_pList->setHeaderHidden(true);
    m_pList->setSelectionMode(QAbstractItemView::NoSelection);
    QStringList problems;
    for (const CPriceListCsv::Problem& problem : plan.Problems())
        problems.append(CPriceListImport::ProblemLine(problem));
    const QStringList titles = LoadResourceString(IDS_PRICES_SECTIONS).split(u'\n');
    AddSection(m_pList, titles.value(0), problems);
    AddSection(m_pList, titles.value(1), plan.Changes().Lines());
    AddSection(m_pList, titles.value(2), plan.KeptLines());
    if (!plan.KeptLines().isEmpty())
        m_pList->topLevelItem(m_pList->topLevelItemCount() - 1)->setExpanded(false);
    m_pList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Long names scroll sideways instead of being cut off.
    m_pList->header()->setStretchLastSection(false);
    pLayout->addWidget(m_pList);

    auto* pVerdict = new QLabel(LoadResourceString(!problems.isEmpty() ? IDS_PRICES_REFUSED
                                                   : plan.Changes().IsEmpty() ? IDS_PRICES_NOTHING
                                                                              : IDS_PRICES_READY),
                                this);
    pVerdict->setObjectName(u"verdict"_s);
    pVerdict->setWordWrap(true);
    pLayout->addWidget(pVerdict);

    auto* pButtons = new QDialogButtonBox(this);
    m_pApply = pButtons->addButton(LoadResourceString(IDS_PRICES_APPLY), QDialogButtonBox::AcceptRole);
    QPushButton* pCancel = pButtons->addButton(LoadResourceString(IDS_CANCEL), QDialogButtonBox::RejectRole);
    m_pApply->setEnabled(plan.CanApply());
    m_pApply->setAutoDefault(false);
    pCancel->setDefault(true);
    pCancel->setFocus();
    pLayout->addWidget(pButtons);
    connect(m_pApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(660, 440);
}
