/*
 * Collects a document's change signals in arrival order, counts those that report something done,
 * and words a single change for test messages.
 */
#include "support/ChangeRecorder.h"

#include "doc/CategoryInfo.h"
#include "doc/Mekaro1Doc.h"

#include <QTest>

#include <algorithm>

CChangeRecorder::CChangeRecorder(CMekaro1Doc& doc)
{
    // With this as context, the connection ends when the recorder is destroyed.
    connect(&doc, &CMekaro1Doc::changed, this, [this](const CStatementChange& change) { m_changes.append(change); });
}

int CChangeRecorder::Told() const
{
    return int(std::ranges::count_if(
        m_changes, [](const CStatementChange& change) { return change.kind != CStatementChange::Kind::TablesAboutToBeReset; }));
}

char* toString(const CStatementChange& change)
{
    // Indexed by the numeric value of Kind, so the names must keep the enum's order.
    static const char* const kKinds[] = {"TablesAboutToBeReset", "TablesReset", "ItemChanged", "Properties",
                                         "Refresh"};
    QByteArray text = kKinds[int(change.kind)];
    QByteArray tables;
    for (ItemCategory category : kAllCategories) {
        // The first table follows a space, later ones a comma.
        if (change.Touches(category))
            tables += QByteArray(tables.isEmpty() ? " " : ",") + CCategoryInfo::Of(category).pszFillTag;
    }
    text += tables;
    if (change.kind == CStatementChange::Kind::ItemChanged)
        text += '[' + QByteArray::number(change.index) + ']';
    if (change.pSender != nullptr)
        text += " from " + QByteArray::number(quintptr(change.pSender), 16);
    // The caller owns this copy; QTest releases it with delete[].
    return qstrdup(text.constData());
}
