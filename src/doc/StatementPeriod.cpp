/*
 * Builds statement periods from a month or from two dates, reads typed dates and writes periods as
 * Czech text. Input that is refused gives a default-constructed value, not a message, so callers
 * must check what they get. The result of ParseDate can go straight to Range, which turns down
 * invalid dates.
 */
#include "doc/StatementPeriod.h"

#include <QRegularExpression>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The years a statement can be about; anything else is a typing error.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 9999;

} // namespace

CStatementPeriod CStatementPeriod::Month(int nYear, int nMonth)
{
    const QDate first(nYear, nMonth, 1);
    if (!first.isValid() || nYear < kFirstYear || nYear > kLastYear)
        return {};
    CStatementPeriod period;
    period.m_kind = Kind::Month;
    period.m_from = first;
    // Stepping back a day from the first of the next month gives the right length: 1 February 2024
    // goes to 1 March, then to 29 February.
    period.m_to = first.addMonths(1).addDays(-1);
    return period;
}

CStatementPeriod CStatementPeriod::Range(QDate from, QDate to)
{
    // As from is not after to, one year bound on each covers both; equal dates make a one-day
    // range.
    if (!from.isValid() || !to.isValid() || from > to || from.year() < kFirstYear || to.year() > kLastYear)
        return {};
    CStatementPeriod period;
    period.m_kind = Kind::Range;
    period.m_from = from;
    period.m_to = to;
    return period;
}

QString CStatementPeriod::MonthName(int nMonth)
{
    static const std::array<QString, 12> kNames{u"leden"_s, u"únor"_s,  u"březen"_s,   u"duben"_s,
                                                u"květen"_s, u"červen"_s, u"červenec"_s, u"srpen"_s,
                                                u"září"_s,  u"říjen"_s, u"listopad"_s, u"prosinec"_s};
    if (nMonth < 1 || nMonth > 12)
        return {};
    return kNames[size_t(nMonth - 1)];
}

QString CStatementPeriod::DateText(QDate date)
{
    return u"%1. %2. %3"_s.arg(date.day()).arg(date.month()).arg(date.year());
}

QDate CStatementPeriod::ParseDate(const QString& strText)
{
    static const QRegularExpression kDate(u"^\\s*(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{4})\\s*$"_s);
    const QRegularExpressionMatch match = kDate.match(strText);
    if (!match.hasMatch())
        return {};
    // "31. 2. 2024" fits the pattern, but QDate makes an invalid date of it; the year bounds are
    // not checked here.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

QString CStatementPeriod::Text() const
{
    switch (m_kind) {
    case Kind::None:
        break;
    case Kind::Month:
        return u"%1 %2"_s.arg(MonthName(m_from.month())).arg(m_from.year());
    case Kind::Range:
        return u"%1 – %2"_s.arg(DateText(m_from), DateText(m_to));
    }
    return {};
}
