/*
 * Flattens a statement into a list of strings in one pass, top to bottom, keeping no state between
 * calls. Figures and totals arrive as finished texts and are only placed into sentences here.
 */
#include "views/DetailedStatementText.h"

#include "doc/DetailedStatement.h"

using namespace Qt::StringLiterals;

QStringList CDetailedStatementText::Lines(const CDetailedStatement& statement)
{
    QStringList lines;
    const CPracticeDetails& practice = statement.Practice();
    // Inner line breaks and runs of blanks become single blanks, so each part stays one line; a
    // blank part adds none.
    for (const QString& strPart : {practice.strName, practice.strAddress})
        if (!strPart.trimmed().isEmpty())
            lines.append(strPart.simplified());
    // Gathered first so that the comma appears only when both numbers are present.
    QStringList numbers;
    if (!practice.strIcp.trimmed().isEmpty())
        numbers.append(u"IČP: "_s + practice.strIcp.simplified());
    if (!practice.strIco.trimmed().isEmpty())
        numbers.append(u"IČO: "_s + practice.strIco.simplified());
    if (!numbers.isEmpty())
        lines.append(numbers.join(u", "_s));
    lines.append(statement.PeriodText().isEmpty() ? CDetailedStatement::Title()
                                                  : u"%1 – %2"_s.arg(CDetailedStatement::Title(), statement.PeriodText()));
    if (!statement.NoteText().isEmpty())
        lines.append(statement.NoteText());
    for (const CDetailedStatement::Section& section : statement.Sections()) {
        lines.append(section.strTitle);
        for (const CDetailedStatement::Row& row : section.rows) {
            // One call fills all six places together, so a name containing "%1" is kept literally;
            // chained calls would substitute into it.
            lines.append(u"Kód %1, Název %2, %3 %4, Cena za jednotku %5, Částka %6"_s.arg(
                row.strCode, row.strName, section.strFigureTitle, row.strFigure, row.strUnitPrice, row.strAmount));
        }
        lines.append(u"Celkem – %1: %2"_s.arg(section.strTitle, section.strSubtotal));
    }
    if (statement.Sections().empty())
        lines.append(u"Výkaz neobsahuje žádné provedené výkony."_s);
    lines.append(u"Celkem za výkaz: %1"_s.arg(statement.GrandTotalText()));
    lines.append(statement.PrintedText());
    return lines;
}
