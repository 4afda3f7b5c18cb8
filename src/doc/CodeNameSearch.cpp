/*
 * Ranks a statement's items against the words of a query. Query and stored names go through the
 * same folding, so they can be compared character by character. Each word's rank is added to the
 * item's total, where lower is better, and one missing word drops the item.
 */
#include "doc/CodeNameSearch.h"

#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "framework/text/CodePage1250.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// How well one folded word fits a folded name: 0 the name starts with it, 1 a word of the
// name starts with it, 2 the name contains it elsewhere, -1 not at all.
int WordRank(const QString& strName, const QString& strWord)
{
    qsizetype from = 0;
    int best = -1;
    for (;;) {
        const qsizetype at = strName.indexOf(strWord, from);
        if (at < 0)
            return best;
        if (at == 0)
            return 0;
        // at is above 0 here, so at - 1 is a valid index. In "extrakce zubu", "zub" follows a
        // blank and gives 1, while "akce" follows "r" and gives 2.
        const int rank = strName[at - 1].isLetterOrNumber() ? 2 : 1;
        if (best < 0 || rank < best)
            best = rank;
        if (best == 1)
            return best;
        // After a rank 2 a later occurrence may still start a word; moving on by one character
        // also finds overlapping ones.
        from = at + 1;
    }
}

struct Ranked
{
    CCodeNameSearch::Match match;
    int nRank;
};

} // namespace

QString CCodeNameSearch::Fold(QStringView str)
{
    // Decomposing turns "š" into "s" plus a combining caron, a nonspacing mark the loop drops.
    const QString decomposed = str.toString().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar ch : decomposed) {
        if (ch.category() != QChar::Mark_NonSpacing)
            folded.append(ch);
    }
    return folded.toCaseFolded();
}

std::vector<CCodeNameSearch::Match> CCodeNameSearch::Find(const CMekaro1Doc& doc, QStringView strQuery, int nMax)
{
    const QStringList words = Fold(strQuery).split(u' ', Qt::SkipEmptyParts);
    std::vector<Ranked> ranked;
    // Without words the loop below would give every item rank 0.
    if (words.isEmpty() || nMax <= 0)
        return {};
    for (ItemCategory category : kAllCategories) {
        const CMekaro1Doc::Table& items = doc.Items(category);
        for (int i = 0; i < doc.Count(category); ++i) {
            const QString strName = Fold(CCodePage1250::ToUnicode(items[size_t(i)].m_strName));
            int nRank = 0;
            for (const QString& strWord : words) {
                const int nWordRank = WordRank(strName, strWord);
                if (nWordRank < 0) {
                    nRank = -1;
                    break;
                }
                nRank += nWordRank;
            }
            if (nRank >= 0)
                ranked.push_back({{category, i}, nRank});
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.nRank < b.nRank; });
    // Cut to nMax only after sorting, since the best match may sit in the last table.
    std::vector<Match> matches;
    for (size_t i = 0; i < ranked.size() && matches.size() < static_cast<size_t>(nMax); ++i)
        matches.push_back(ranked[i].match);
    return matches;
}

QString CCodeNameSearch::ListText(const CCodeItem& item)
{
    // The multi-argument arg() substitutes in one pass, so a "%1" inside a name stays as it is.
    return u"%1  %2  %3"_s.arg(QString::number(item.m_nCode), CCodePage1250::ToUnicode(item.m_strName),
                               CNumberText::PriceText(item.m_fPrice));
}
