/*
 * Works in two stages: Parse reads the text without knowing the tables and records the first
 * problem it meets, then Resolve looks the code up and decides between count, quantity and
 * refusal. An empty result from Parse means ordinary input, whereas a bad multiplier still yields
 * a shorthand, so that Resolve can put the refusal into words.
 */
#include "doc/FillShorthand.h"

#include "doc/FillTarget.h"
#include "framework/text/FieldParse.h"

using namespace Qt::StringLiterals;

namespace {

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsMultiplicationSign(QChar ch)
{
    return ch == u'*' || ch == u'\u00d7' || ch == u'x' || ch == u'X';
}

} // namespace

std::optional<CFillShorthand> CFillShorthand::Parse(const QString& strText)
{
    const QString str = strText.trimmed();
    qsizetype i = 0;
    while (i < str.size() && IsAsciiDigit(str[i]))
        ++i;
    const qsizetype nCodeEnd = i;
    while (i < str.size() && str[i].isSpace())
        ++i;
    // Here i stands on the first character after the code and its blanks: "950" and "950 3" both
    // leave as no shorthand.
    if (nCodeEnd == 0 || i == str.size() || !IsMultiplicationSign(str[i]))
        return std::nullopt;

    CFillShorthand shorthand;
    const std::optional<quint32> code = CFieldParse::ParseUnsigned(str.first(nCodeEnd));
    if (!code) {
        shorthand.m_problem = Problem::CodeTooLarge;
        return shorthand;
    }
    shorthand.m_nCode = *code;

    const QString strMultiplier = str.sliced(i + 1).trimmed();
    const std::optional<float> quantity = CFieldParse::ParseFloat(strMultiplier);
    if (!quantity) {
        shorthand.m_problem = Problem::MultiplierNotANumber;
        return shorthand;
    }
    shorthand.m_fQuantity = *quantity;
    // Tested before the count is read, so a count stored below is at least 1; the negated
    // comparison would turn away NaN too.
    if (!(*quantity > 0.0f)) {
        shorthand.m_problem = Problem::MultiplierNotPositive;
        return shorthand;
    }
    // Digits alone make a count, as long as a count can hold them.
    if (const std::optional<quint32> count = CFieldParse::ParseUnsigned(strMultiplier)) {
        // A multiplier of 4294967296 does not get here: it remains usable as a quantity, but
        // Resolve refuses it for a table of counts.
        shorthand.m_bWhole = true;
        shorthand.m_nCount = *count;
    }
    return shorthand;
}

CFillShorthand::Action CFillShorthand::Resolve(const CMekaro1Doc& doc) const
{
    Action action;
    action.nCode = m_nCode;
    switch (m_problem) {
    case Problem::None:
        break;
    case Problem::CodeTooLarge:
        action.strRefusal = u"Kód neexistuje!"_s;
        return action;
    case Problem::MultiplierNotANumber:
        action.strRefusal = u"počet za kódem není číslo!"_s;
        return action;
    case Problem::MultiplierNotPositive:
        action.strRefusal = u"počet musí být větší než 0!"_s;
        return action;
    }

    // Looked up by code alone, so the table found decides the kind: "950*2,5" is a quantity if 950
    // is found in the others table and refused otherwise.
    const std::optional<CFillTarget> target = CFillTarget::Find(doc, m_nCode);
    if (!target) {
        action.strRefusal = u"Kód neexistuje!"_s;
    } else if (!CCategoryInfo::Of(target->category).CountsTimes()) {
        action.kind = Action::Kind::Quantity;
        action.fQuantity = m_fQuantity;
    } else if (!m_bWhole) {
        action.strRefusal = u"počet u kódu %1 musí být celé číslo od 1 do 4294967295!"_s.arg(m_nCode);
    } else {
        action.kind = Action::Kind::Count;
        action.nCount = m_nCount;
    }
    return action;
}
