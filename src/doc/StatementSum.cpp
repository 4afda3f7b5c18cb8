#include "doc/StatementSum.h"

#include "doc/CategoryInfo.h"
#include "doc/InputLimits.h"
#include "doc/Insurers.h"
#include "doc/ItemAmount.h"
#include "doc/NumberText.h"
#include "doc/StatementFile.h"
#include "doc/StatementPropertiesBlock.h"
#include "doc/StatementTexts.h"
#include "framework/document/Archive.h"
#include "framework/document/DocumentTexts.h"
#include "framework/text/CodePage1250.h"
#include "framework/storage/FileStamp.h"
#include "framework/storage/FileIdentity.h"
#include "framework/storage/SourceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <cstring>
#include <array>
#include <cmath>
#include <limits>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// One code of the sum while the inputs are added up: the figures in wide types, so that an
// overflow is seen before anything wraps.
struct CodeSum
{
    CCodeItem item;      // code, name and price of the newest input so far
    quint64 nCount = 0;
    double dQuantity = 0.0;
    // The work at each price it was performed at, in the order the prices were first met:
    // the count (tables of counts) or the quantity (the others table), with the amount the
    // inputs charged for it (their lines, each rounded once, added up).
    struct Work
    {
        float fPrice = 0.0f;
        quint64 nCount = 0;
        double dQuantity = 0.0;
        CMoney amount;
        // The line's rounding so far as its price's lines hold it (LinesAtPrice); none yet.
        std::optional<double> dRounding;
    };
    std::vector<Work> work;
    // The lines of work at each price (their places in work), with what their amounts can be.
    struct LinesAtPrice;
    std::vector<LinesAtPrice> linesAtPrice;
    // What each input (oldest first) calls the code and what it charges, for the inputs
    // that have it: the value's number in its pool and the input's index.
    std::vector<std::pair<quint32, quint32>> names;
    std::vector<std::pair<quint32, quint32>> prices; // the price as written, every decimal it has
};

// The lines of a code's work at one price, in the order they were made, and each line's
// amount less its figure × price in double (its rounding so far, in haléře). A part of work
// whose own rounding puts every line's joined amount farther than half a haléř and the
// slack of double from its product joins none of them, which the least and the most of the
// lines' roundings tell without trying each line.
struct CodeSum::LinesAtPrice
{
    float fPrice = 0.0f;
    std::vector<size_t> lines;
    std::multiset<double> roundings; // each line's present one
    double dLargestFigure = 0.0;     // magnitudes, of every figure and amount a line has had
    double dLargestAmount = 0.0;
    bool bBounded = true; // every amount within 2^53 haléřů and every product finite

    static constexpr double kExactInDouble = 9007199254740992.0; // 2^53

    // The amount less figure × price in double, where both are known within a few roundings.
    std::optional<double> RoundingOf(const CMoney& amount, double dFigure) const
    {
        const std::optional<qint64> nHalere = amount.Halere();
        const double dProduct = 100.0 * double(fPrice) * dFigure;
        if (!nHalere || std::abs(double(*nHalere)) > kExactInDouble || !std::isfinite(dProduct))
            return std::nullopt;
        return double(*nHalere) - dProduct;
    }

    // The line's figure or amount changed.
    void Note(CodeSum::Work& work, double dFigure)
    {
        if (work.dRounding)
            roundings.erase(roundings.find(*work.dRounding));
        work.dRounding = RoundingOf(work.amount, dFigure);
        if (!work.dRounding) {
            bBounded = false;
            return;
        }
        roundings.insert(*work.dRounding);
        dLargestFigure = std::max(dLargestFigure, std::abs(dFigure));
        dLargestAmount = std::max(dLargestAmount, std::abs(double(*work.amount.Halere())));
    }

    // True where no line can take the part: each joined amount is farther from its product
    // than rounding once allows.
    bool NoneTakes(const CMoney& amount, double dFigure) const
    {
        if (lines.empty())
            return true;
        const std::optional<double> dRounding = RoundingOf(amount, dFigure);
        if (!bBounded || !dRounding || roundings.empty())
            return false;
        // Past any joined figure, also as the double sum rounds it.
        const double dFigureBound = (dLargestFigure + std::abs(dFigure)) * (1.0 + 0x1p-40);
        const double dProductBound = 100.0 * std::abs(double(fPrice)) * dFigureBound;
        if (!std::isfinite(dProductBound))
            return false;
        // Rounding once is at most half a haléř; the rest is what the doubles can be off.
        const double dReach = 0.5 + CMoney::TimesSlack(fPrice, dFigureBound)
                              + (dLargestAmount + std::abs(double(*amount.Halere())) + dProductBound) * 0x1p-48 + 0x1p-40;
        return *roundings.begin() + *dRounding > dReach || *roundings.rbegin() + *dRounding < -dReach;
    }
};

// The distinct values the inputs give (names, or prices as written), each kept once and
// known by its number, so that a code's values in a year of inputs cost a pair of numbers each.
class ValuePool
{
public:
    quint32 NumberOf(const QByteArray& value)
    {
        const auto it = m_numbers.constFind(value);
        if (it != m_numbers.cend())
            return *it;
        const quint32 nNumber = quint32(m_values.size());
        m_values.append(value);
        m_numbers.insert(value, nNumber);
        return nNumber;
    }
    const QByteArray& Value(quint32 nNumber) const { return m_values[qsizetype(nNumber)]; }
    qsizetype Size() const { return m_values.size(); }

private:
    QHash<QByteArray, quint32> m_numbers;
    QList<QByteArray> m_values;
};

// Prices as written (every decimal the price has) in a pool; each distinct price is written once.
class PricePool
{
public:
    quint32 NumberOf(float fPrice)
    {
        quint32 nBits = 0;
        std::memcpy(&nBits, &fPrice, sizeof nBits);
        const auto it = m_byBits.constFind(nBits);
        if (it != m_byBits.cend())
            return *it;
        const quint32 nNumber = m_written.NumberOf(CNumberText::ExactPrice(fPrice, '.'));
        m_byBits.insert(nBits, nNumber);
        return nNumber;
    }
    const ValuePool& Written() const { return m_written; }

private:
    QHash<quint32, quint32> m_byBits;
    ValuePool m_written;
};

// An input's item as the sum holds it until it is added: 24 bytes, its name a number in the
// pool of names, instead of a table slot of its own.
struct HeldItem
{
    qint32 nCode = 0;
    quint32 nCount = 0;
    float fPrice = 0.0f;
    float fQuantity = 0.0f;
    quint32 nName = 0;
    ItemCategory category = ItemCategory::Standard;
    bool bSegments = false; // its segments are the next of the input's segments
};

// An input read and waiting to be added (the order is known only once all are read): what
// the sum needs of it, its items compact.
struct HeldInput
{
    QString strName;
    CStatementProperties properties;
    qint64 nModifiedMs = 0;
    QString strSkipped;
    std::vector<HeldItem> items; // table by table, in the tables' order
    std::vector<std::vector<CPriceSegment>> segments;

    HeldInput(CStatementSum::Input&& input, ValuePool& names)
        : strName(std::move(input.strName)), properties(std::move(input.properties)),
          nModifiedMs(input.nModifiedMs), strSkipped(std::move(input.strSkipped))
    {
        items.reserve(size_t(input.tables.TotalCount()));
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < input.tables.Count(category); ++i) {
                CCodeItem& item = input.tables.Item(category, i);
                items.push_back(HeldItem{item.m_nCode, item.m_nCount, item.m_fPrice, item.m_fQuantity,
                                         names.NumberOf(item.m_strName), category, !item.m_segments.empty()});
                if (!item.m_segments.empty())
                    segments.push_back(std::move(item.m_segments));
            }
        }
    }
};

using CategorySums = QMap<qint32, CodeSum>;

QString SumRefusal(const QString& strWhy)
{
    return u"Výkazy nelze sečíst: %1."_s.arg(strWhy);
}

QString WhereText(ItemCategory category, qint32 nCode)
{
    return u"u kódu %1 (%2)"_s.arg(nCode).arg(CCategoryInfo::Of(category).WindowName());
}

// The inputs' indexes, oldest first; the last gives the names and prices.
std::vector<size_t> OldestFirst(const std::vector<HeldInput>& inputs)
{
    const bool bAllHavePeriods = std::all_of(inputs.begin(), inputs.end(), [](const HeldInput& input) {
        return input.properties.period.IsSet();
    });
    std::vector<size_t> order(inputs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto key = [&](size_t i) {
        const qint64 nPeriodEnd = bAllHavePeriods ? inputs[i].properties.period.To().toJulianDay() : 0;
        return std::pair(nPeriodEnd, inputs[i].nModifiedMs);
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    return order;
}

// Whether an amount is what one line of the work at a price would charge.
bool IsAmountOf(const CMoney& amount, float fPrice, quint64 nCount, double dQuantity, bool bCounts)
{
    return bCounts ? amount.IsTimes(fPrice, nCount) : amount.IsTimes(fPrice, dQuantity);
}

// Adds an input's item's work to the code's work by price; work the item carries from an
// earlier sum keeps its prices. Work joins work of its price only where the joined line
// charges what the two charged apart (rounded once each): otherwise it stays a line of its
// own at that price, so that the sum's amounts are the inputs' printed amounts added up.
void AddWork(CodeSum& sum, const CCodeItem& item, ItemCategory category)
{
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    for (const CItemAmount::Line& part : CItemAmount::PartsOf(item, category)) {
        const quint64 nCount = bCounts ? part.nCount : 0;
        const double dQuantity = bCounts ? 0.0 : part.dQuantity;
        if (nCount == 0 && dQuantity == 0.0 && part.amount.IsZero())
            continue;
        auto atPrice = std::find_if(sum.linesAtPrice.begin(), sum.linesAtPrice.end(),
                                    [&](const CodeSum::LinesAtPrice& lines) { return lines.fPrice == part.fPrice; });
        if (atPrice == sum.linesAtPrice.end()) {
            if (sum.linesAtPrice.empty()) {
                // A code's first work: room for a second price and a second line from the
                // start, so that a code repriced or with work that cannot join does not
                // move its lists once more.
                sum.linesAtPrice.reserve(2);
                sum.work.reserve(2);
            }
            atPrice = sum.linesAtPrice.insert(sum.linesAtPrice.end(), CodeSum::LinesAtPrice{});
            atPrice->fPrice = part.fPrice;
        }
        // The first line at the price that takes the part.
        size_t nLine = sum.work.size();
        if (!atPrice->NoneTakes(part.amount, bCounts ? double(nCount) : dQuantity)) {
            for (size_t nCandidate : atPrice->lines) {
                const CodeSum::Work& work = sum.work[nCandidate];
                if (IsAmountOf(work.amount + part.amount, work.fPrice, work.nCount + nCount, work.dQuantity + dQuantity,
                               bCounts)) {
                    nLine = nCandidate;
                    break;
                }
            }
        }
        if (nLine == sum.work.size()) {
            sum.work.push_back(CodeSum::Work{part.fPrice, 0, 0.0, {}});
            atPrice->lines.push_back(nLine);
        }
        CodeSum::Work& work = sum.work[nLine];
        work.nCount += nCount;
        work.dQuantity += dQuantity;
        work.amount += part.amount;
        atPrice->Note(work, bCounts ? double(work.nCount) : work.dQuantity);
    }
}

// The code's price segments: none when all its work was performed at its (newest) price
// and its quantity is exactly what an item holds; otherwise a segment per price.
std::vector<CPriceSegment> SegmentsOf(const CodeSum& sum, ItemCategory category)
{
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    // Work that cancels out at its price (a correction month) charges nothing and leaves no
    // segment: a segment without work is no segment the reader accepts.
    // (Work joins only where the joined line charges what its parts did, so work that
    // cancels out charges nothing.)
    auto isWork = [bCounts](const CodeSum::Work& done) { return bCounts ? done.nCount != 0 : done.dQuantity != 0.0; };
    size_t nLines = 0;
    const CodeSum::Work* pLast = nullptr;
    double dQuantity = 0.0;
    for (const CodeSum::Work& done : sum.work) {
        if (!isWork(done))
            continue;
        ++nLines;
        pLast = &done;
        dQuantity += done.dQuantity;
    }
    // One line at the newest price needs no segment, unless its quantity is one no float
    // holds (it would lose haléře on the way).
    const bool bInexact = !bCounts && double(float(dQuantity)) != dQuantity;
    if (nLines == 0 || (nLines == 1 && pLast->fPrice == sum.item.m_fPrice && !bInexact))
        return {};
    std::vector<CPriceSegment> segments;
    segments.reserve(nLines);
    for (const CodeSum::Work& done : sum.work) {
        if (isWork(done))
            segments.push_back(CPriceSegment{done.fPrice, quint32(done.nCount), done.dQuantity});
    }
    return segments;
}

// Notes the value an input gives a code; a code held twice in one input: its last item counts.
void NoteValue(std::vector<std::pair<quint32, quint32>>& values, quint32 nValue, size_t nInput)
{
    if (!values.empty() && values.back().second == quint32(nInput))
        values.back().first = nValue;
    else
        values.emplace_back(nValue, quint32(nInput));
}

// "„A“ (leden.mkr) → „B“ (únor.mkr, březen.mkr)": the distinct values in the order in which
// they were last seen, so the value taken stands last, each with the inputs that give it;
// empty when all are the same. Made for every code of a sum from one pool of values: what
// a value shows as is made once for the whole sum, and a code's line is written in one pass
// over its values into a string of its final length.
class ValuesText
{
public:
    using Show = QString (*)(const QByteArray& value);

    ValuesText(const ValuePool& pool, const std::vector<HeldInput>& inputs, Show show)
        : m_pool(pool), m_inputs(inputs), m_show(show), m_shown(size_t(pool.Size())),
          m_slotOf(size_t(pool.Size()), kNoSlot)
    {
    }

    QString Of(const std::vector<std::pair<quint32, quint32>>& values)
    {
        if (std::all_of(values.begin(), values.end(), [&](const auto& given) { return given.first == values[0].first; }))
            return {};
        // Each distinct value's slot, the last place it is seen and how many inputs give it.
        m_distinct.clear();
        m_slotOfPlace.resize(values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            quint32& nSlot = m_slotOf[values[k].first];
            if (nSlot == kNoSlot) {
                nSlot = quint32(m_distinct.size());
                m_distinct.push_back({values[k].first, 0, 0, 0});
            }
            m_distinct[nSlot].nLastSeen = k;
            ++m_distinct[nSlot].nFiles;
            m_slotOfPlace[k] = nSlot;
        }
        // The places of each value's inputs, value by value in the order first seen.
        size_t nFirst = 0;
        for (Distinct& value : m_distinct) {
            value.nFirstFile = nFirst;
            nFirst += value.nFiles;
            value.nFiles = 0;
            m_slotOf[value.nValue] = kNoSlot; // ready for the next code
        }
        m_files.resize(values.size());
        for (size_t k = 0; k < values.size(); ++k) {
            Distinct& value = m_distinct[m_slotOfPlace[k]];
            m_files[value.nFirstFile + value.nFiles++] = values[k].second;
        }
        std::sort(m_distinct.begin(), m_distinct.end(),
                  [](const Distinct& a, const Distinct& b) { return a.nLastSeen < b.nLastSeen; });

        static constexpr QStringView kOpen = u" (", kClose = u")", kNextFile = u", ", kNextValue = u" → ";
        qsizetype nLength = 0;
        for (const Distinct& value : m_distinct) {
            nLength += Shown(value.nValue).size() + kOpen.size() + kClose.size() + kNextValue.size()
                       - kNextFile.size();
            for (size_t f = value.nFirstFile; f < value.nFirstFile + value.nFiles; ++f)
                nLength += m_inputs[m_files[f]].strName.size() + kNextFile.size();
        }
        QString text(nLength - kNextValue.size(), Qt::Uninitialized);
        QChar* pOut = text.data();
        auto put = [&pOut](QStringView part) {
            std::copy(part.begin(), part.end(), pOut);
            pOut += part.size();
        };
        for (size_t d = 0; d < m_distinct.size(); ++d) {
            const Distinct& value = m_distinct[d];
            if (d > 0)
                put(kNextValue);
            put(Shown(value.nValue));
            put(kOpen);
            for (size_t f = value.nFirstFile; f < value.nFirstFile + value.nFiles; ++f) {
                if (f > value.nFirstFile)
                    put(kNextFile);
                put(m_inputs[m_files[f]].strName);
            }
            put(kClose);
        }
        Q_ASSERT(pOut == text.constData() + text.size());
        return text;
    }

private:
    static constexpr quint32 kNoSlot = std::numeric_limits<quint32>::max();

    struct Distinct
    {
        quint32 nValue = 0;
        size_t nLastSeen = 0;
        size_t nFiles = 0;
        size_t nFirstFile = 0; // in m_files
    };

    const QString& Shown(quint32 nValue)
    {
        std::optional<QString>& shown = m_shown[nValue];
        if (!shown)
            shown = m_show(m_pool.Value(nValue));
        return *shown;
    }

    const ValuePool& m_pool;
    const std::vector<HeldInput>& m_inputs;
    Show m_show;
    std::vector<std::optional<QString>> m_shown; // by value, once made
    std::vector<quint32> m_slotOf;                // by value: its slot in the line being made
    std::vector<Distinct> m_distinct;
    std::vector<quint32> m_slotOfPlace; // by place in the code's values
    std::vector<quint32> m_files;       // the inputs, value by value
};

// A run of days as a period: a whole calendar month as that month.
CStatementPeriod PeriodOf(QDate from, QDate to)
{
    if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
        return CStatementPeriod::Month(from.year(), from.month());
    return CStatementPeriod::Range(from, to);
}

// What the inputs' periods cover, in the order of their first days.
struct Coverage
{
    QStringList summed;   // "říjen 2026 (rijen.mkr)"
    QStringList overlaps; // the same days twice
    QStringList held;     // runs of days held, as periods ("říjen 2026", "prosinec 2026")
    QStringList gaps;     // runs missing between the first and the last day
    QStringList without;  // the inputs without a period
};

Coverage CoverageOf(const std::vector<HeldInput>& inputs)
{
    Coverage coverage;
    std::vector<size_t> dated;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i].properties.period.IsSet())
            dated.push_back(i);
        else if (inputs[i].strSkipped.isEmpty())
            coverage.without.append(inputs[i].strName);
    }
    std::stable_sort(dated.begin(), dated.end(), [&](size_t a, size_t b) {
        return inputs[a].properties.period.From() < inputs[b].properties.period.From();
    });
    for (size_t i : dated)
        coverage.summed.append(u"%1 (%2)"_s.arg(inputs[i].properties.period.Text(), inputs[i].strName));
    // Any two inputs that share a day, in the order of their first days.
    for (size_t a = 0; a < dated.size(); ++a) {
        const CStatementPeriod& first = inputs[dated[a]].properties.period;
        for (size_t b = a + 1; b < dated.size(); ++b) {
            const CStatementPeriod& second = inputs[dated[b]].properties.period;
            if (second.From() > first.To())
                break;
            // The same days of another insurer or practice are other work, not work twice.
            if (!(inputs[dated[a]].properties.identity == inputs[dated[b]].properties.identity))
                continue;
            const QString& strA = inputs[dated[a]].strName;
            const QString& strB = inputs[dated[b]].strName;
            if (first == second)
                coverage.overlaps.append(u"Výkazy %1 a %2 mají stejné období %3."_s.arg(strA, strB, first.Text()));
            else
                coverage.overlaps.append(u"Období výkazů %1 (%2) a %3 (%4) se překrývají."_s.arg(
                    strA, first.Text(), strB, second.Text()));
        }
    }
    // Runs of days held, and what is missing between them.
    QDate from;
    QDate to;
    const auto endRun = [&] {
        if (from.isValid())
            coverage.held.append(PeriodOf(from, to).Text());
    };
    for (size_t i : dated) {
        const CStatementPeriod& period = inputs[i].properties.period;
        if (from.isValid() && period.From() <= to.addDays(1)) {
            to = std::max(to, period.To());
            continue;
        }
        if (from.isValid()) {
            endRun();
            coverage.gaps.append(PeriodOf(to.addDays(1), period.From().addDays(-1)).Text());
        }
        from = period.From();
        to = period.To();
    }
    endRun();
    return coverage;
}

CStatementPeriod SpanOf(const std::vector<HeldInput>& inputs)
{
    QDate from;
    QDate to;
    for (const HeldInput& input : inputs) {
        const CStatementPeriod& period = input.properties.period;
        if (!period.IsSet())
            continue;
        if (!from.isValid() || period.From() < from)
            from = period.From();
        if (!to.isValid() || period.To() > to)
            to = period.To();
    }
    if (!from.isValid())
        return {};
    // A whole calendar month stays a month.
    if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
        return CStatementPeriod::Month(from.year(), from.month());
    return CStatementPeriod::Range(from, to);
}

// The inputs given so far, each known by its file and by its path, so that the same file
// by any name (the same path, a link, a hard link) is seen in one look-up, not by comparing
// it with every input before it. A missing file has no identity; the same path twice is
// still the same input.
class GivenInputs
{
public:
    // False when strPath names an input given before.
    bool Add(const QString& strPath)
    {
        const CFileIdentity identity = CFileIdentity::Of(strPath);
        const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
        const bool bGiven = (identity.IsValid() && m_files.contains(identity)) || m_paths.contains(strAbsolute);
        if (identity.IsValid())
            m_files.insert(identity);
        m_paths.insert(strAbsolute);
        return !bGiven;
    }

private:
    QSet<CFileIdentity> m_files;
    QSet<QString> m_paths;
};

// One identifier of the inputs: its values, each with the files that have it, in the order
// first met.
struct IdentifierValues
{
    QString strName;  // "pojišťovny", "IČZ", "IČP", "odbornosti"
    QString strMixed; // the note's words: "více pojišťoven"
    QList<QPair<QString, QStringList>> values;

    void Add(const QString& strValue, const QString& strFile)
    {
        for (auto& value : values) {
            if (value.first == strValue) {
                value.second.append(strFile);
                return;
            }
        }
        values.append({strValue, {strFile}});
    }
    bool IsMixed() const { return values.size() > 1; }
    // "111 VZP ČR (leden.mkr, únor.mkr), 207 OZP (březen.mkr)"
    QString Text() const
    {
        QStringList parts;
        for (const auto& value : values)
            parts.append(u"%1 (%2)"_s.arg(value.first, value.second.join(u", "_s)));
        return parts.join(u", "_s);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& value : values)
            names.append(value.first);
        return names;
    }
};

// The insurers and the practice's identifiers of the inputs; an identifier an input leaves
// empty is "nezadáno".
std::vector<IdentifierValues> IdentifiersOf(const std::vector<HeldInput>& inputs)
{
    std::vector<IdentifierValues> identifiers{{u"pojišťovny"_s, u"více pojišťoven"_s, {}},
                                              {u"IČZ"_s, u"více IČZ"_s, {}},
                                              {u"IČP"_s, u"více IČP"_s, {}},
                                              {u"odbornosti"_s, u"více odborností"_s, {}}};
    auto orNone = [](const QString& strValue) { return strValue.isEmpty() ? u"nezadáno"_s : strValue; };
    for (const HeldInput& input : inputs) {
        const CStatementIdentity& identity = input.properties.identity;
        identifiers[0].Add(CInsurers::Text(identity.nInsurer), input.strName);
        identifiers[1].Add(orNone(identity.strIcz), input.strName);
        identifiers[2].Add(orNone(identity.strIcp), input.strName);
        identifiers[3].Add(orNone(identity.strSpecialty), input.strName);
    }
    return identifiers;
}

// The sum's identity: what all the inputs share.
CStatementIdentity SharedIdentity(const std::vector<HeldInput>& inputs)
{
    CStatementIdentity shared = inputs.front().properties.identity;
    for (const HeldInput& input : inputs) {
        const CStatementIdentity& identity = input.properties.identity;
        if (identity.nInsurer != shared.nInsurer)
            shared.nInsurer = CInsurers::kNone;
        for (auto [pShared, pValue] : {std::pair{&shared.strIcz, &identity.strIcz},
                                       std::pair{&shared.strIcp, &identity.strIcp},
                                       std::pair{&shared.strSpecialty, &identity.strSpecialty}}) {
            if (*pShared != *pValue)
                pShared->clear();
        }
    }
    return shared;
}

QString NoteOf(const std::vector<HeldInput>& inputs, const QStringList& held)
{
    QStringList names;
    for (const HeldInput& input : inputs)
        names.append(input.strName);
    QStringList mixed;
    for (const IdentifierValues& identifier : IdentifiersOf(inputs)) {
        if (identifier.IsMixed())
            mixed.append(u"%1 (%2)"_s.arg(identifier.strMixed, identifier.Names().join(u", "_s)));
    }
    QString strNote = mixed.isEmpty() ? u"Součet výkazů: "_s + names.join(u", "_s)
                                      : u"Součet výkazů, %1: %2"_s.arg(mixed.join(u"; "_s), names.join(u", "_s));
    // A sum with a gap has no range for a period: its note names what it holds.
    if (held.size() > 1)
        strNote = u"Období: %1. "_s.arg(held.join(u", "_s)) + strNote;
    if (strNote.size() > CStatementProperties::kMaxNoteChars)
        strNote = strNote.left(CStatementProperties::kMaxNoteChars - 1) + u'…';
    return strNote;
}

} // namespace

std::optional<CStatementSum::Input> CStatementSum::Read(const QString& strPath, QString* pstrError)
{
    QString strReason;
    std::optional<Input> input = ReadWithReason(strPath, &strReason);
    if (!input && pstrError != nullptr)
        *pstrError = u"Výkaz %1 nelze sečíst: %2"_s.arg(QDir::toNativeSeparators(strPath), strReason);
    return input;
}

std::optional<CStatementSum::Input> CStatementSum::ReadWithReason(const QString& strPath, QString* pstrReason)
{
    Input input;
    input.strName = QFileInfo(strPath).fileName();
    QString strError;
    CFileStamp stamp;
    const std::unique_ptr<QIODevice> pFile =
        CSourceFile::Open(strPath, InputLimits::kStatementBytes, CSourceFile::Input::FileOnly, &strError, nullptr,
                          CSourceFile::Links::Follow, &stamp);
    if (pFile != nullptr) {
        CArchive ar(pFile.get(), CArchive::load);
        // A statement cut short is told in the statement's words, as when it is opened.
        ar.SetTruncatedText(StatementTexts().strTruncated);
        CStatementPropertiesBlock::Decoded decoded;
        if (LoadStatement(ar, input.tables, &decoded)) {
            input.properties = decoded.properties;
            input.strSkipped = decoded.strNotice;
            input.nModifiedMs = stamp.ModifiedMs();
            return input;
        }
        strError = ar.ErrorString();
    }
    if (pstrReason != nullptr)
        *pstrReason = strError;
    return std::nullopt;
}

// The inputs being summed and the pool of their names.
struct CStatementSum::HeldInputs
{
    std::vector<HeldInput> inputs;
    ValuePool names;
};

CStatementSum CStatementSum::OfFiles(const QStringList& paths, Mixing mixing)
{
    HeldInputs held;
    held.inputs.reserve(size_t(paths.size()));
    GivenInputs given;
    for (const QString& strPath : paths) {
        // The same file by any name would count twice.
        if (!given.Add(strPath))
            return Refused(SumRefusal(u"výkaz %1 je zadán dvakrát"_s.arg(QDir::toNativeSeparators(strPath))));
        QString strError;
        std::optional<Input> input = Read(strPath, &strError);
        if (!input)
            return Refused(strError);
        held.inputs.emplace_back(std::move(*input), held.names);
    }
    return Added(held, mixing);
}

CStatementSum CStatementSum::Of(std::vector<Input> inputs, Mixing mixing)
{
    HeldInputs held;
    held.inputs.reserve(inputs.size());
    for (Input& input : inputs)
        held.inputs.emplace_back(std::move(input), held.names);
    return Added(held, mixing);
}

CStatementSum CStatementSum::Added(HeldInputs& held, Mixing mixing)
{
    std::vector<HeldInput>& inputs = held.inputs;
    const ValuePool& names = held.names;
    if (inputs.size() < 2)
        return Refused(u"K sečtení vyberte alespoň dva výkazy."_s);
    if (mixing == Mixing::Refuse) {
        QStringList mixture;
        for (const IdentifierValues& identifier : IdentifiersOf(inputs)) {
            if (identifier.IsMixed())
                mixture.append(u"%1: %2"_s.arg(identifier.strName, identifier.Text()));
        }
        if (!mixture.isEmpty()) {
            CStatementSum refused = Refused(SumRefusal(u"výkazy jsou pro různé pojišťovny nebo ordinace"_s));
            refused.m_mixture = mixture;
            return refused;
        }
    }

    const std::vector<size_t> order = OldestFirst(inputs);
    std::array<CategorySums, kCategoryCount> sums;
    PricePool prices;
    CCodeItem item;
    for (size_t nAdded = 0; nAdded < order.size(); ++nAdded) {
        const size_t nInput = order[nAdded];
        HeldInput& input = inputs[nInput];
        size_t nSegments = 0;
        for (const HeldItem& kept : input.items) {
            // The item again, as the amounts read it.
            item.m_nCode = kept.nCode;
            item.m_nCount = kept.nCount;
            item.m_strName = names.Value(kept.nName);
            item.m_fPrice = kept.fPrice;
            item.m_fQuantity = kept.fQuantity;
            if (kept.bSegments)
                item.m_segments = std::move(input.segments[nSegments++]);
            else
                item.m_segments.clear();
            const ItemCategory category = kept.category;
            CodeSum& sum = sums[size_t(category)][item.m_nCode];
            if (sum.names.empty()) {
                // A code met for the first time: room for a value from each input still
                // to come, at most, instead of growing step by step.
                sum.names.reserve(order.size() - nAdded);
                sum.prices.reserve(order.size() - nAdded);
            }
            sum.item.m_nCode = item.m_nCode;
            sum.item.m_strName = item.m_strName;
            sum.item.m_fPrice = item.m_fPrice;
            sum.nCount += item.m_nCount;
            sum.dQuantity += double(item.m_fQuantity);
            AddWork(sum, item, category);
            NoteValue(sum.names, kept.nName, nInput);
            NoteValue(sum.prices, prices.NumberOf(item.m_fPrice), nInput);
        }
        // Added: its items are not needed again.
        input.items = std::vector<HeldItem>();
        input.segments = std::vector<std::vector<CPriceSegment>>();
    }

    CStatementSum result;
    ValuesText nameTexts(names, inputs, [](const QByteArray& name) {
        return QString(u"„" % CCodePage1250::ToUnicode(name) % u"“");
    });
    ValuesText priceTexts(prices.Written(), inputs,
                          [](const QByteArray& price) { return CNumberText::CzechMoney(price.toFloat()); });
    for (ItemCategory category : kAllCategories) {
        const CategorySums& codes = sums[size_t(category)];
        const QString strTable = CCategoryInfo::Of(category).WindowName();
        if (codes.size() > CCodeTables::kTableSize) {
            return Refused(SumRefusal(u"v tabulce %1 by bylo %2 kódů, vejde se do ní nejvýše %3"_s
                                          .arg(QString::fromUtf16(CCategoryInfo::Of(category).pszMessageName))
                                          .arg(codes.size())
                                          .arg(CCodeTables::kTableSize)));
        }
        for (const CodeSum& sum : codes) {
            if (sum.nCount > std::numeric_limits<quint32>::max()) {
                return Refused(SumRefusal(u"počet %1 by přesáhl %2"_s.arg(WhereText(category, sum.item.m_nCode))
                                              .arg(std::numeric_limits<quint32>::max())));
            }
            const float fQuantity = float(sum.dQuantity);
            if (!std::isfinite(fQuantity))
                return Refused(SumRefusal(u"množství %1 by přesáhlo největší možné množství"_s.arg(
                    WhereText(category, sum.item.m_nCode))));
            CCodeItem item = sum.item;
            item.m_nCount = quint32(sum.nCount);
            item.m_fQuantity = fQuantity;
            item.m_segments = SegmentsOf(sum, category);
            if (item.m_segments.size() > size_t(InputLimits::kPriceSegments)) {
                return Refused(SumRefusal(u"%1 by bylo %2 různých cen, výkaz jich u jednoho kódu udrží nejvýše %3"_s
                                              .arg(WhereText(category, sum.item.m_nCode))
                                              .arg(item.m_segments.size())
                                              .arg(InputLimits::kPriceSegments)));
            }
            // The quantity the carried work adds up to, exactly as the item holds it.
            if (!item.m_segments.empty() && !CCategoryInfo::Of(category).CountsTimes())
                item.m_fQuantity = CItemAmount::CarriedQuantity(item);
            result.m_tables.Append(category, item); // in code order: the map is sorted
            const QString strNames = nameTexts.Of(sum.names);
            const QString strPrices = priceTexts.Of(sum.prices);
            if (strNames.isEmpty() && strPrices.isEmpty())
                continue;
            // Each line made in one allocation.
            const QString strCode = QString::number(sum.item.m_nCode);
            if (!strNames.isEmpty())
                result.m_differences.append(strTable % u": kód " % strCode % u" název " % strNames);
            if (!strPrices.isEmpty())
                result.m_differences.append(strTable % u": kód " % strCode % u" cena " % strPrices);
        }
    }
    if (result.m_tables.NameBytes() > InputLimits::kNamesTotalBytes)
        return Refused(SumRefusal(NamesTooLongText()));
    // An input whose block was skipped may have had a period: the sum's span is not known.
    for (const HeldInput& input : inputs) {
        if (!input.strSkipped.isEmpty())
            result.m_notices.append(u"Výkaz %1: %2"_s.arg(input.strName, input.strSkipped));
    }
    const Coverage coverage = CoverageOf(inputs);
    result.m_overlaps = coverage.overlaps;
    if (!coverage.summed.isEmpty())
        result.m_periodLines.append(u"Sečtená období: %1."_s.arg(coverage.summed.join(u", "_s)));
    if (!coverage.gaps.isEmpty()) {
        result.m_periodLines.append(u"Mezi sečtenými obdobími chybí: %1. Období součtu proto není vyplněno a "
                                    u"poznámka uvádí, co součet obsahuje: %2."_s.arg(coverage.gaps.join(u", "_s),
                                                                                      coverage.held.join(u", "_s)));
    }
    for (const QString& strName : coverage.without)
        result.m_periodLines.append(u"Výkaz %1 nemá vyplněné období."_s.arg(strName));
    if (!result.m_notices.isEmpty())
        result.m_notices.append(u"Období součtu proto není vyplněno; doplňte ho ve vlastnostech výkazu."_s);
    else if (coverage.gaps.isEmpty())
        result.m_properties.period = SpanOf(inputs);
    result.m_properties.strNote = NoteOf(inputs, coverage.gaps.isEmpty() ? QStringList() : coverage.held);
    result.m_properties.identity = SharedIdentity(inputs);
    result.m_strNewest = inputs[order.back()].strName;
    return result;
}

QString CStatementSum::DifferencesText() const
{
    if (m_differences.isEmpty())
        return {};
    QStringList lines = m_differences.mid(0, kShownDifferences);
    if (m_differences.size() > kShownDifferences)
        lines.append(u"… a %1 dalších rozdílů"_s.arg(m_differences.size() - kShownDifferences));
    return u"Sečtené výkazy se liší v názvech nebo cenách kódů. Číselník součtu má název a cenu "
           u"z nejnovějšího výkazu, který kód má (nejnovější je %1); provedené výkony si ponechávají cenu, "
           u"za kterou byly provedeny:\n\n%2"_s.arg(m_strNewest, lines.join(u'\n'));
}

QString CStatementSum::OverlapsQuestion() const
{
    return u"Sčítané výkazy obsahují některé dny dvakrát; jejich výkony by se sečetly dvakrát:\n\n%1\n\n"
           u"Sečíst je přesto?"_s.arg(m_overlaps.join(u'\n'));
}

CStatementSum CStatementSum::Refused(const QString& strWhy)
{
    CStatementSum result;
    result.m_strRefusal = strWhy;
    return result;
}
