#include "doc/StatementSum.h"

#include "doc/CategoryInfo.h"
#include "doc/InputLimits.h"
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
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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
    // the count (tables of counts) or the quantity (the others table).
    struct Work
    {
        float fPrice = 0.0f;
        quint64 nCount = 0;
        double dQuantity = 0.0;
    };
    std::vector<Work> work;
    // What each input (oldest first) calls the code and what it charges, for the inputs
    // that have it.
    QList<QPair<QByteArray, size_t>> names;
    QList<QPair<QByteArray, size_t>> prices; // the price as written, two decimals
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
std::vector<size_t> OldestFirst(const std::vector<CStatementSum::Input>& inputs)
{
    const bool bAllHavePeriods = std::all_of(inputs.begin(), inputs.end(), [](const CStatementSum::Input& input) {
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

// Adds an input's item's work to the code's work by price; work the item carries from an
// earlier sum keeps its prices.
void AddWork(CodeSum& sum, const CCodeItem& item, ItemCategory category)
{
    const bool bCounts = CCategoryInfo::Of(category).CountsTimes();
    for (const CItemAmount::Line& line : CItemAmount::LinesOf(item, category)) {
        const quint64 nCount = bCounts ? line.nCount : 0;
        const double dQuantity = bCounts ? 0.0 : line.dQuantity;
        if (nCount == 0 && dQuantity == 0.0)
            continue;
        auto it = std::find_if(sum.work.begin(), sum.work.end(),
                               [&](const CodeSum::Work& work) { return work.fPrice == line.fPrice; });
        if (it == sum.work.end())
            it = sum.work.insert(sum.work.end(), CodeSum::Work{line.fPrice, 0, 0.0});
        it->nCount += nCount;
        it->dQuantity += dQuantity;
    }
}

// The code's price segments: none when all its work was performed at its (newest) price
// and its quantity is exactly what an item holds; otherwise a segment per price.
std::vector<CPriceSegment> SegmentsOf(const CodeSum& sum, ItemCategory category)
{
    double dQuantity = 0.0;
    bool bOtherPrice = false;
    for (const CodeSum::Work& work : sum.work) {
        bOtherPrice = bOtherPrice || work.fPrice != sum.item.m_fPrice;
        dQuantity += work.dQuantity;
    }
    // A quantity of several inputs that no float holds would lose haléře on the way.
    const bool bInexact = !CCategoryInfo::Of(category).CountsTimes() && double(float(dQuantity)) != dQuantity;
    if (!bOtherPrice && !bInexact)
        return {};
    std::vector<CPriceSegment> segments;
    for (const CodeSum::Work& work : sum.work)
        segments.push_back(CPriceSegment{work.fPrice, quint32(work.nCount), work.dQuantity});
    return segments;
}

// Notes a value an input gives a code; the same value as the input before it adds no entry.
void NoteValue(QList<QPair<QByteArray, size_t>>& values, const QByteArray& value, size_t nInput)
{
    if (!values.isEmpty() && values.last().second == nInput)
        values.last().first = value; // a code held twice in one input: its last item counts
    else
        values.append({value, nInput});
}

// "„A“ (leden.mkr) → „B“ (únor.mkr, březen.mkr)": the distinct values in the order in which
// they were last seen, so the value taken stands last; empty when all are the same.
QString ValuesText(const QList<QPair<QByteArray, size_t>>& values, const std::vector<CStatementSum::Input>& inputs,
                   const std::function<QString(const QByteArray&)>& show)
{
    QList<QByteArray> distinct;
    for (const auto& value : values) {
        distinct.removeAll(value.first);
        distinct.append(value.first);
    }
    if (distinct.size() < 2)
        return {};
    QStringList parts;
    for (const QByteArray& value : distinct) {
        QStringList files;
        for (const auto& given : values) {
            if (given.first == value)
                files.append(inputs[given.second].strName);
        }
        parts.append(u"%1 (%2)"_s.arg(show(value), files.join(u", "_s)));
    }
    return parts.join(u" → "_s);
}

CStatementPeriod SpanOf(const std::vector<CStatementSum::Input>& inputs)
{
    QDate from;
    QDate to;
    for (const CStatementSum::Input& input : inputs) {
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

bool IsSameInput(const QString& strA, const QString& strB)
{
    if (CFileIdentity::Same(strA, strB))
        return true;
    // A missing file has no identity; the same path twice is still the same input.
    return QFileInfo(strA).absoluteFilePath() == QFileInfo(strB).absoluteFilePath();
}

QString NoteOf(const std::vector<CStatementSum::Input>& inputs)
{
    QStringList names;
    for (const CStatementSum::Input& input : inputs)
        names.append(input.strName);
    QString strNote = u"Součet výkazů: "_s + names.join(u", "_s);
    if (strNote.size() > CStatementProperties::kMaxNoteChars)
        strNote = strNote.left(CStatementProperties::kMaxNoteChars - 1) + u'…';
    return strNote;
}

} // namespace

std::optional<CStatementSum::Input> CStatementSum::Read(const QString& strPath, QString* pstrError)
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
    if (pstrError != nullptr)
        *pstrError = u"Výkaz %1 nelze sečíst: %2"_s.arg(QDir::toNativeSeparators(strPath), strError);
    return std::nullopt;
}

CStatementSum CStatementSum::OfFiles(const QStringList& paths)
{
    std::vector<Input> inputs;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& strPath = paths[i];
        // The same file by any name (the same path, a link, a hard link) would count twice.
        for (qsizetype j = 0; j < i; ++j) {
            if (IsSameInput(paths[j], strPath))
                return Refused(SumRefusal(u"výkaz %1 je zadán dvakrát"_s.arg(QDir::toNativeSeparators(strPath))));
        }
        QString strError;
        std::optional<Input> input = Read(strPath, &strError);
        if (!input)
            return Refused(strError);
        inputs.push_back(std::move(*input));
    }
    return Of(inputs);
}

CStatementSum CStatementSum::Of(const std::vector<Input>& inputs)
{
    if (inputs.size() < 2)
        return Refused(u"K sečtení vyberte alespoň dva výkazy."_s);

    const std::vector<size_t> order = OldestFirst(inputs);
    std::array<CategorySums, kCategoryCount> sums;
    for (size_t nInput : order) {
        const CCodeTables& tables = inputs[nInput].tables;
        for (ItemCategory category : kAllCategories) {
            for (int i = 0; i < tables.Count(category); ++i) {
                const CCodeItem& item = tables.Item(category, i);
                CodeSum& sum = sums[size_t(category)][item.m_nCode];
                sum.item.m_nCode = item.m_nCode;
                sum.item.m_strName = item.m_strName;
                sum.item.m_fPrice = item.m_fPrice;
                sum.nCount += item.m_nCount;
                sum.dQuantity += double(item.m_fQuantity);
                AddWork(sum, item, category);
                NoteValue(sum.names, item.m_strName, nInput);
                NoteValue(sum.prices, CNumberText::Fixed2(item.m_fPrice), nInput);
            }
        }
    }

    CStatementSum result;
    for (ItemCategory category : kAllCategories) {
        const CategorySums& codes = sums[size_t(category)];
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
            const QString strWhere = u"%1: kód %2"_s.arg(CCategoryInfo::Of(category).WindowName()).arg(sum.item.m_nCode);
            const QString strNames = ValuesText(sum.names, inputs, [](const QByteArray& name) {
                return u"„"_s + CCodePage1250::ToUnicode(name) + u"“"_s;
            });
            if (!strNames.isEmpty())
                result.m_differences.append(u"%1 název %2"_s.arg(strWhere, strNames));
            const QString strPrices =
                ValuesText(sum.prices, inputs, [](const QByteArray& price) { return CNumberText::CzechMoney(price.toDouble()); });
            if (!strPrices.isEmpty())
                result.m_differences.append(u"%1 cena %2"_s.arg(strWhere, strPrices));
        }
    }
    if (result.m_tables.NameBytes() > InputLimits::kNamesTotalBytes)
        return Refused(SumRefusal(NamesTooLongText()));
    // An input whose block was skipped may have had a period: the sum's span is not known.
    for (const Input& input : inputs) {
        if (!input.strSkipped.isEmpty())
            result.m_notices.append(u"Výkaz %1: %2"_s.arg(input.strName, input.strSkipped));
    }
    if (result.m_notices.isEmpty())
        result.m_properties.period = SpanOf(inputs);
    else
        result.m_notices.append(u"Období součtu proto není vyplněno; doplňte ho ve vlastnostech výkazu."_s);
    result.m_properties.strNote = NoteOf(inputs);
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

CStatementSum CStatementSum::Refused(const QString& strWhy)
{
    CStatementSum result;
    result.m_strRefusal = strWhy;
    return result;
}
