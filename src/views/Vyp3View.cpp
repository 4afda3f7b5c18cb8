#include "views/Vyp3View.h"

#include "doc/Mekaro1Doc.h"

#include <QStandardItemModel>

using namespace Qt::StringLiterals;

CVyp3View::CVyp3View()
    : m_pModel(new QStandardItemModel(0, 3, this))
{
    m_pModel->setHorizontalHeaderLabels({u"Kód"_s, u"Množství"_s, u"Cena práce"_s});
    setModel(m_pModel);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CVyp3View::~CVyp3View() = default;

CMekaro1Doc* CVyp3View::GetDocument() const
{
    return static_cast<CMekaro1Doc*>(CView::GetDocument());
}

void CVyp3View::OnInitialUpdate()
{
    CView::OnInitialUpdate();
}

void CVyp3View::OnUpdate(CDocView*, long)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const CMekaro1Doc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    for (int i = 0; i < pDoc->m_nOthers; ++i) {
        const CCodeItem* pItem = pDoc->m_apOthers[static_cast<size_t>(i)].get();
        const double amount = double(pItem->m_fQuantity) * double(pItem->m_fPrice);
        QList<QStandardItem*> row{new QStandardItem(QString::number(pItem->m_nCode)),
                                  new QStandardItem(u"%1"_s.arg(double(pItem->m_fQuantity), 8, 'f', 2)),
                                  new QStandardItem(u"%1"_s.arg(amount, 8, 'f', 2))};
        m_pModel->appendRow(row);
    }
}
