#include "views/Vyp1View.h"

#include "doc/Mekaro1Doc.h"

#include <QStandardItemModel>

using namespace Qt::StringLiterals;

CVyp1View::CVyp1View()
    : m_pModel(new QStandardItemModel(0, 3, this))
{
    m_pModel->setHorizontalHeaderLabels({u"Kód"_s, u"Počet výkonů"_s, u"Cena Práce"_s});
    setModel(m_pModel);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CVyp1View::~CVyp1View() = default;

CMekaro1Doc* CVyp1View::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

void CVyp1View::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void CVyp1View::OnUpdate(CDocView*, long)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < pDoc->m_nStandard; ++i) {
        const CCodeItem* pItem = pDoc->m_apStandard[static_cast<size_t>(i)].get();
        const double amount = double(pItem->m_nCount) * double(pItem->m_fPrice);
        QList<QStandardItem*> row{new QStandardItem(QString::number(pItem->m_nCode)),
                                  new QStandardItem(QString::number(pItem->m_nCount)),
                                  new QStandardItem(u"%1"_s.arg(amount, 8, 'f', 2))};
        m_pModel->appendRow(row);
    }
}
