/*
 * Fills and reads a document's tables for tests, going through whole-table replacement rather than
 * editing commands.
 */
#include "support/StatementFixture.h"

#include "doc/CategoryInfo.h"

#include <QStringList>

const CCodeItem& PutItem(CMekaro1Doc& doc, ItemCategory category, int nCode, const QByteArray& strName,
                         float fPrice, quint32 nCount, float fQuantity)
{
    CCodeItem item;
    item.SetCode(nCode);
    item.m_strName = strName;
    item.m_fPrice = fPrice;
    item.m_nCount = nCount;
    item.m_fQuantity = fQuantity;
    // Tables are changed in a copy and put back whole; passing IsCodeListChanged() back carries
    // the present flag through the reset.
    CCodeTables tables = doc.Tables();
    tables.Append(category, item);
    doc.ResetTables(tables, doc.IsCodeListChanged());
    // Read back from the document, since the local item ends with this call.
    return doc.Tables().Item(category, doc.Count(category) - 1);
}

QList<int> CodesOf(const CMekaro1Doc& doc, ItemCategory category)
{
    QList<int> codes;
    for (int i = 0; i < doc.Count(category); ++i)
        codes.append(doc.Items(category)[static_cast<size_t>(i)].GetCode());
    return codes;
}

QString TableLetter(ItemCategory category)
{
    static const QStringList letters{QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("O")};
    // The letters follow the enum's numeric order; an index of 3 or more falls back to the tag.
    return letters.value(static_cast<int>(category), QString::fromLatin1(CCategoryInfo::Of(category).pszFillTag));
}
