/*
 * Compares two sets of code tables and turns the differences into a list of changes and into Czech
 * lines for the user. Between groups both sides by code within each category, pairs the items of
 * equal code and passes every pair to Compare, which appends to m_changes. CountOf and Lines then
 * read that list, and LineOf words a single change.
 */
#include "doc/CodeListDiff.h"

#include "doc/FillTarget.h"
#include "doc/NumberText.h"
#include "framework/text/CodePage1250.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A category's items by code, every one of them: a code held twice keeps both items, in
// the order of the table, so that deleting one copy is a change the files must get.
QMap<qint32, QList<const CCodeItem*>> ByCode(const CCodeTables& tables, ItemCategory category)
{
    // The lists point into tables, so the tables must outlive the map and stay unmodified while it
    // is used.
    QMap<qint32, QList<const CCodeItem*>> items;
    for (int i = 0; i < tables.Count(category); ++i)
        items[tables.Item(category, i).m_nCode].append(&tables.Item(category, i));
    return items;
}

bool SamePrice(float a, float b, CCodeListDiff::Prices prices)
{
    // Prices of 100.00 and 100.001 differ here, while the two-decimal texts compared below are the
    // same for both.
    if (prices == CCodeListDiff::Prices::Exactly)
        return a == b;
    return CNumberText::Fixed2(a) == CNumberText::Fixed2(b);
}

QString Quoted(const QByteArray& strName)
{
    return u"„"_s + CCodePage1250::ToUnicode(strName) + u"“"_s;
}

} // namespace

CCodeListDiff CCodeListDiff::Between(const CCodeTables& before, const CCodeTables& after, Prices prices)
{
    CCodeListDiff diff;
    for (ItemCategory category : kAllCategories) {
        const QMap<qint32, QList<const CCodeItem*>> old = ByCode(before, category);
        const QMap<qint32, QList<const CCodeItem*>> now = ByCode(after, category);
        // Starts from the codes of the old list and adds those found just in the new one, so each
        // code is visited once even when both lists hold it.
        QList<qint32> codes = old.keys();
        for (qint32 nCode : now.keys()) {
            if (!old.contains(nCode))
                codes.append(nCode);
        }
        // The added codes stand at the end until this sort. The order is signed, so codes of
        // 2147483648 and more, stored as negative numbers, come first.
        std::sort(codes.begin(), codes.end());
        for (qint32 nCode : codes) {
            // The k-th item of a code before meets the k-th after; the rest were removed
            // or added.
            const QList<const CCodeItem*> olds = old.value(nCode);
            const QList<const CCodeItem*> news = now.value(nCode);
            // A code held twice before and once after runs k = 0 with both items and k = 1 with a
            // null new item, which Compare records as Removed. A code missing on one side gives an
            // empty list there, and since k stays below the longer length, at least one pointer is
            // set.
            for (qsizetype k = 0; k < std::max(olds.size(), news.size()); ++k)
                diff.Compare(category, nCode, prices, k < olds.size() ? olds[k] : nullptr, k < news.size() ? news[k] : nullptr);
        }
    }
    return diff;
}

void CCodeListDiff::Compare(ItemCategory category, qint32 nCode, Prices prices, const CCodeItem* pOld,
                            const CCodeItem* pNew)
{
    Change change{Kind::Added, category, nCode, {}, {}, 0.0f, 0.0f};
    if (pOld != nullptr) {
        change.strOldName = pOld->m_strName;
        change.fOldPrice = pOld->m_fPrice;
    }
    if (pNew != nullptr) {
        change.strNewName = pNew->m_strName;
        change.fNewPrice = pNew->m_fPrice;
    }
    // With one side absent there is nothing to compare, so a single change is recorded and the
    // other side's name and price stay empty and zero.
    if (pOld == nullptr || pNew == nullptr) {
        change.kind = pOld == nullptr ? Kind::Added : Kind::Removed;
        m_changes.append(change);
        return;
    }
    // Name and price are tested independently: an item that differs in both yields two changes,
    // Renamed before Repriced, each carrying both names and both prices.
    if (pOld->m_strName != pNew->m_strName) {
        change.kind = Kind::Renamed;
        m_changes.append(change);
    }
    if (!SamePrice(pOld->m_fPrice, pNew->m_fPrice, prices)) {
        change.kind = Kind::Repriced;
        m_changes.append(change);
    }
}

int CCodeListDiff::CountOf(Kind kind) const
{
    // Counts changes, not codes: an item both renamed and repriced counts once under each kind.
    return int(std::count_if(m_changes.begin(), m_changes.end(),
                             [kind](const Change& change) { return change.kind == kind; }));
}

QString CCodeListDiff::LineOf(const Change& change)
{
    const QString strCode = u"%1: kód %2 "_s.arg(CFillTarget::TableName(change.category)).arg(change.nCode);
    switch (change.kind) {
    case Kind::Added:
        return strCode + u"přibude: %1, %2"_s.arg(Quoted(change.strNewName), CNumberText::CzechMoney(change.fNewPrice));
    case Kind::Removed:
        return strCode + u"ubude: %1, %2"_s.arg(Quoted(change.strOldName), CNumberText::CzechMoney(change.fOldPrice));
    case Kind::Renamed:
        return strCode + u"nový název: %1 → %2"_s.arg(Quoted(change.strOldName), Quoted(change.strNewName));
    // Leaves the switch for the return below it, so that every path of the function ends in a
    // return.
    case Kind::Repriced:
        break;
    }
    return strCode + u"nová cena: %1 → %2"_s.arg(CNumberText::CzechMoney(change.fOldPrice),
                                                 CNumberText::CzechMoney(change.fNewPrice));
}

QStringList CCodeListDiff::Lines() const
{
    QStringList lines;
    for (const Change& change : m_changes)
        lines.append(LineOf(change));
    return lines;
}
