#include "doc/StatementReport.h"

#include "doc/Mekaro1Doc.h"
#include "doc/NumberText.h"

using namespace Qt::StringLiterals;

CStatementReport::CStatementReport(const CMekaro1Doc& doc)
{
    m_lines.reserve(static_cast<size_t>(doc.Count(ItemCategory::Standard) + doc.Count(ItemCategory::Prosthetics) + doc.Count(ItemCategory::Others)) + 14);
    for (ItemCategory category : kAllCategories) {
        AddSection(doc, category);
        AddLine(LineKind::Empty, category);
    }
    // The grand total adds the category totals from the others upward.
    m_dGrandTotal = Total(ItemCategory::Others) + Total(ItemCategory::Prosthetics) + Total(ItemCategory::Standard);
    AddSummaries();
}

bool CStatementReport::IsListed(const CCodeItem& item, ItemCategory category)
{
    if (category == ItemCategory::Others)
        return item.GetQuantity() != 0.0f;
    return item.GetCount() != 0;
}

double CStatementReport::LineAmount(const CCodeItem& item, ItemCategory category)
{
    if (category == ItemCategory::Others)
        return static_cast<double>(item.m_fPrice) * static_cast<double>(item.GetQuantity());
    return static_cast<double>(item.GetCount()) * static_cast<double>(item.m_fPrice);
}

QString CStatementReport::FigureText(const CCodeItem& item, ItemCategory category)
{
    if (category == ItemCategory::Others)
        return CNumberText::Fixed2Text(item.GetQuantity());
    return CNumberText::IntegerText(item.GetCount());
}

QString CStatementReport::HeadingOf(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return u"Standatní výkony"_s;
    case ItemCategory::Prosthetics:
        return u"Protetické výkony"_s;
    case ItemCategory::Others:
        break;
    }
    return u"Ostatní výkony"_s;
}

QString CStatementReport::CountLabelOf(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return u"Standartních výkonů:"_s;
    case ItemCategory::Prosthetics:
        return u"Protetických výkonů:"_s;
    case ItemCategory::Others:
        break;
    }
    return u"Ostatních výkonů:"_s;
}

QString CStatementReport::TotalLabelOf(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Standard:
        return u"Cena standartních výkonů:"_s;
    case ItemCategory::Prosthetics:
        return u"Cena protetických výkonů:"_s;
    case ItemCategory::Others:
        break;
    }
    return u"Cena ostatních výkonů:"_s;
}

QString CStatementReport::GrandTotalLabel()
{
    return u"Cena všech výkonů celkem: "_s;
}

void CStatementReport::AddSection(const CMekaro1Doc& doc, ItemCategory category)
{
    AddLine(LineKind::Heading, category, HeadingOf(category));
    const CMekaro1Doc::Table& items = doc.Items(category);
    for (int i = 0; i < doc.Count(category); ++i) {
        const CCodeItem& item = items[i];
        if (!IsListed(item, category))
            continue;
        const double dAmount = LineAmount(item, category);
        m_totals[Index(category)] += dAmount;
        ++m_listed[Index(category)];

        Line line;
        line.kind = LineKind::Item;
        line.category = category;
        line.strCode = CNumberText::IntegerText(item.GetCode());
        line.strFigure = FigureText(item, category);
        line.strAmount = CNumberText::Fixed2Text(dAmount);
        m_lines.push_back(std::move(line));
    }
}

void CStatementReport::AddSummaries()
{
    for (ItemCategory category : kAllCategories)
        AddLine(LineKind::CountSummary, category, CountLabelOf(category), CNumberText::IntegerText(Listed(category)));
    AddLine(LineKind::Empty, ItemCategory::Others);
    for (ItemCategory category : kAllCategories)
        AddLine(LineKind::TotalSummary, category, TotalLabelOf(category), CNumberText::Fixed2Text(Total(category)));
    // The grand total belongs to no single category; it is tagged with the last one.
    AddLine(LineKind::TotalSummary, ItemCategory::Others, GrandTotalLabel(), CNumberText::Fixed2Text(m_dGrandTotal));
}

void CStatementReport::AddLine(LineKind kind, ItemCategory category, const QString& strLabel, const QString& strValue)
{
    Line line;
    line.kind = kind;
    line.category = category;
    line.strLabel = strLabel;
    line.strValue = strValue;
    m_lines.push_back(std::move(line));
}
