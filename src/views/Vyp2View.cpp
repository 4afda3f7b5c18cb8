#include "views/Vyp2View.h"

#include "doc/Mekaro1Doc.h"

#include <QStandardItemModel>

using namespace Qt::StringLiterals;

CVyp2View::CVyp2View()
    : m_pModel(new QStandardItemModel(0, 3, this))
{
    m_pModel->setHorizontalHeaderLabels({u"Kód"_s, u"Počet výkonů"_s, u"Cena Práce"_s});
    setModel(m_pModel);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CVyp2View::~CVyp2View() = default;

CMekaro1Doc* CVyp2View::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

void CVyp2View::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void CVyp2View::OnUpdate(CDocView*, long)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < pDoc->m_nProsthetics; ++i) {
        const CCodeItem* pItem = pDoc->m_apProsthetics[static_cast<size_t>(i)].get();
        const double amount = double(pItem->m_nCount) * double(pItem->m_fPrice);
        QList<QStandardItem*> row{new QStandardItem(QString::number(pItem->m_nCode)),
                                  new QStandardItem(QString::number(pItem->m_nCount)),
                                  new QStandardItem(u"%1"_s.arg(amount, 8, 'f', 2))};
        m_pModel->appendRow(row);
    }
}
