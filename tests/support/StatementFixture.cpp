#include "support/StatementFixture.h"

CCodeItem& PutItem(CMekaro1Doc& doc, ItemCategory category, int nCode, const QByteArray& strName, float fPrice,
                   quint32 nCount, float fQuantity)
{
    int& count = doc.Count(category);
    auto& slot = doc.Items(category)[static_cast<size_t>(count)];
    slot = std::make_unique<CCodeItem>();
    slot->SetCode(nCode);
    slot->m_strName = strName;
    slot->m_fPrice = fPrice;
    slot->m_nCount = nCount;
    slot->m_fQuantity = fQuantity;
    ++count;
    return *slot;
}

QList<int> CodesOf(const CMekaro1Doc& doc, ItemCategory category)
{
    QList<int> codes;
    for (int i = 0; i < doc.Count(category); ++i)
        codes.append(doc.Items(category)[static_cast<size_t>(i)]->GetCode());
    return codes;
}

void CountingDocView::OnUpdate(CDocView* pSender, long lHint)
{
    ++m_nUpdates;
    m_hints.append(lHint);
    m_senders.append(pSender);
}
