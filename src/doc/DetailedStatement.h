#pragma once

#include "doc/ItemCategory.h"
#include "doc/PracticeDetails.h"
#include "doc/StatementIdentity.h"
#include "framework/text/Money.h"

#include <QDate>
#include <QString>

#include <vector>

class CMekaro1Doc;

// The content of a detailed statement, ready to be laid out on pages: the practice, the
// period and the day it is printed; per category the performed codes with name, count (or
// quantity), unit price and amount (a code whose work was summed in at several prices has a
// row per price), and the category's subtotal; the grand total.
//
// The codes listed and every sum are the summary report's own (CStatementReport), so the
// grand total equals the summary's to the haléř, and each subtotal the rows above it. Money and quantities are written the Czech
// way: two decimals after a comma, thousands set apart by a blank ("12 345,50").
class CDetailedStatement
{
public:
    struct Row
    {
        QString strCode;
        QString strName;
        QString strFigure;     // count, or quantity with two decimals
        QString strUnitPrice;
        QString strAmount;
    };

    struct Section
    {
        ItemCategory category = ItemCategory::Standard;
        QString strTitle;
        QString strFigureTitle; // "Počet" or "Množství"
        std::vector<Row> rows;
        QString strSubtotal;
    };

    CDetailedStatement(const CMekaro1Doc& doc, const CPracticeDetails& practice, QDate printed);

    static QString Title() { return QStringLiteral(u"Podrobný výkaz"); }
    const CPracticeDetails& Practice() const { return m_practice; }
    // Whom the statement is billed to: its insurer and identifiers, each identifier the
    // practice's where the statement has none.
    const CStatementIdentity& Identity() const { return m_identity; }
    const QString& PeriodText() const { return m_strPeriod; }
    const QString& NoteText() const { return m_strNote; }
    QString PrintedText() const;
    // Only the categories with performed codes.
    const std::vector<Section>& Sections() const { return m_sections; }
    const QString& GrandTotalText() const { return m_strGrandTotal; }
    const CMoney& GrandTotal() const { return m_grandTotal; }

    // Money with two decimals, Czech style (CMoney::CzechText).
    static QString MoneyText(const CMoney& money) { return money.CzechText(); }
    // A unit price in the same form, with every decimal of a price finer than a haléř
    // (CNumberText::CzechMoney), so that count × unit price rounds to the row's amount.
    static QString PriceText(float fPrice);
    // "Strana 2 z 5".
    static QString PageText(int nPage, int nPages);

private:
    CPracticeDetails m_practice;
    CStatementIdentity m_identity;
    QString m_strPeriod;
    QString m_strNote;
    QDate m_printed;
    std::vector<Section> m_sections;
    QString m_strGrandTotal;
    CMoney m_grandTotal;
};
