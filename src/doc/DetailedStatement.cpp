/*
 * Turns a statement into the finished texts of a printout, all in the constructor. It copies the
 * period, note and identity, then walks the categories in the order of kAllCategories, taking rows
 * from CItemAmount and sums from one CStatementReport. Nothing keeps a reference to the document,
 * so later edits to it don't show here and a new object is needed.
 */
#include "doc/DetailedStatement.h"

#include "doc/CategoryInfo.h"
#include "doc/ItemAmount.h"
#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"
#include "doc/StatementPeriod.h"
#include "doc/StatementReport.h"
#include "framework/text/CodePage1250.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

QString CzechNumber(double d)
{
    // Grouping with a plain blank, so that a copied number is still one token in any program.
    static const QLocale kCzech(QLocale::Czech, QLocale::CzechRepublic);
    // Both no-break blanks that can serve as a group separator are replaced, so 1234.5 gives "1
    // 234,50" whichever one the locale data uses.
    return kCzech.toString(d, 'f', 2).replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
}

} // namespace

CDetailedStatement::CDetailedStatement(const CMekaro1Doc& doc, const CPracticeDetails& practice, QDate printed)
    : m_practice(practice)
    , m_strPeriod(doc.Properties().period.Text())
    , m_strNote(doc.Properties().strNote)
    , m_identity(doc.Properties().identity)
    , m_printed(printed)
{
    // Each identifier falls back on its own: a statement that has only strIcz keeps it and takes
    // the other two from the practice.
    if (m_identity.strIcz.isEmpty())
        m_identity.strIcz = practice.strIcz;
    if (m_identity.strIcp.isEmpty())
        m_identity.strIcp = practice.strIcp;
    if (m_identity.strSpecialty.isEmpty())
        m_identity.strSpecialty = practice.strSpecialty;
    const CStatementReport report(doc);
    for (ItemCategory category : kAllCategories) {
        Section section;
        section.category = category;
        const CCategoryInfo& info = CCategoryInfo::Of(category);
        section.strTitle = info.Title();
        section.strFigureTitle = info.CountsTimes() ? u"Počet"_s : u"Množství"_s;
        for (int i = 0; i < doc.Count(category); ++i) {
            const CCodeItem& item = doc.Tables().Item(category, i);
            if (!CStatementReport::IsListed(item, category))
                continue;
            // Work performed at several prices: a row per price.
            for (const CItemAmount::Line& line : CItemAmount::LinesOf(item, category)) {
                // Three at 10 and two at 12 give two rows with the same code and name. LinesOf
                // puts the figure that no amount uses on the first line as well, so the choice by
                // CountsTimes keeps it out of the row.
                section.rows.push_back(Row{QString::number(item.GetCode()), CCodePage1250::ToUnicode(item.m_strName),
                                           info.CountsTimes() ? QString::number(line.nCount)
                                                              : CzechNumber(line.dQuantity),
                                           PriceText(line.fPrice), MoneyText(line.amount)});
            }
        }
        // A category without rows gets no section, hence no heading and no zero subtotal.
        if (section.rows.empty())
            continue;
        section.strSubtotal = MoneyText(report.Total(category));
        m_sections.push_back(std::move(section));
    }
    m_grandTotal = report.GrandTotal();
    m_strGrandTotal = MoneyText(m_grandTotal);
}

QString CDetailedStatement::PrintedText() const
{
    return u"Vytištěno %1"_s.arg(CStatementPeriod::DateText(m_printed));
}

QString CDetailedStatement::PriceText(float fPrice)
{
    // Every decimal of a price finer than a haléř ("12,345"), so that count × unit price
    // checked with a calculator rounds to the amount printed beside it.
    return CNumberText::CzechMoney(fPrice);
}

QString CDetailedStatement::PageText(int nPage, int nPages)
{
    return u"Strana %1 z %2"_s.arg(nPage).arg(nPages);
}
