#pragma once

#include <QDate>
#include <QString>

// The time a statement covers: nothing, a calendar month, or a range of days (both ends
// included). A month is held as its first and last day, so every period is a range.
class CStatementPeriod
{
public:
    enum class Kind { None = 0, Month = 1, Range = 2 };

    CStatementPeriod() = default;
    // An invalid month or year gives no period.
    static CStatementPeriod Month(int nYear, int nMonth);
    // Invalid dates, or a start after the end, give no period.
    static CStatementPeriod Range(QDate from, QDate to);

    Kind GetKind() const { return m_kind; }
    bool IsSet() const { return m_kind != Kind::None; }
    QDate From() const { return m_from; }
    QDate To() const { return m_to; }

    // "leden 2026", "1. 1. 2026 – 31. 3. 2026", or empty.
    QString Text() const;
    // A date as Czech users write it: "1. 3. 2026".
    static QString DateText(QDate date);
    // "d. m. rrrr" (blanks optional) or "d.m.rrrr"; an invalid date when it is neither.
    static QDate ParseDate(const QString& strText);
    // "leden" ... "prosinec" for 1 ... 12.
    static QString MonthName(int nMonth);

    bool operator==(const CStatementPeriod&) const = default;

private:
    Kind m_kind = Kind::None;
    QDate m_from;
    QDate m_to;
};
