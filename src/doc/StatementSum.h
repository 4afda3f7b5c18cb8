#pragma once

#include "doc/CodeTables.h"
#include "doc/StatementProperties.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Several statements added up into one (the months of a quarter or a year).
//
// The result holds every code of the inputs, matched by category and code, with the counts
// and the quantities added up (both figures of every item, as the file keeps both). A code
// takes its name and price from the newest input that has it: when every input has a
// period, the newest is the one whose period ends last; otherwise the one whose file was
// modified last (equal keys: the later in the order given). Performed work keeps its price:
// a code whose work was done at other prices than the newest keeps it apart by price (its
// price segments, CItemAmount), so the sum's amounts are the inputs' amounts added up.
// Where the inputs differ in a code's name or price, a line says so. The period spans the
// periods of the inputs that have one, and is left out when an input's block behind the
// tables could not be read (a notice names it); the note names the files summed. Each
// table is sorted by code.
//
// Statements of one insurer are added up; the sum is for that insurer, with the identifiers
// (IČZ, IČP, odbornost) the inputs share. Statements of several insurers, or of several
// practices (another IČZ or IČP), are added only on purpose (Mixing::Allow): otherwise the sum
// is refused, and Mixture() names each insurer and identifier with its files so the user can
// be asked. A sum made of them on purpose has no insurer, keeps only the identifiers the
// inputs share, and its note says "více pojišťoven" (or "více IČP", "více IČZ") and lists them.
//
// The sum is refused, with a message for the user and nothing made, when an input cannot be
// read as a statement, when a table would hold more codes than it has slots, when a count
// would pass its largest value (a quantity its largest finite value), when a code would
// keep more prices apart than a statement holds, or when the names together would pass the
// statement's bound: whatever saving enforces is checked before the sum opens.
class CStatementSum
{
public:
    // One statement read whole, as the sum sees it.
    struct Input
    {
        QString strName; // the file's name, as messages name it
        CCodeTables tables;
        CStatementProperties properties;
        qint64 nModifiedMs = 0;
        // Why the block behind the tables was skipped (damaged, or from a newer version of
        // the program); empty when it was read or there was none.
        QString strSkipped;
    };

    // The statement file under strPath, read as an open reads it (bounded, regular files
    // only; a block behind the tables that is not ours is skipped). Nothing, with *pstrError
    // naming the file and the reason, when it cannot be read.
    static std::optional<Input> Read(const QString& strPath, QString* pstrError);
    // The same, with *pstrReason the reader's reason alone, for callers that name the file
    // in their own words.
    static std::optional<Input> ReadWithReason(const QString& strPath, QString* pstrReason);

    // Whether inputs of several insurers or practices are added.
    enum class Mixing { Refuse, Allow };

    // The files read and summed. The same file given twice is refused.
    static CStatementSum OfFiles(const QStringList& paths, Mixing mixing = Mixing::Refuse);
    // The inputs summed; at least two are needed. Each input's tables are let go once added
    // (inputs moved in are not held twice).
    static CStatementSum Of(std::vector<Input> inputs, Mixing mixing = Mixing::Refuse);

    bool IsRefused() const { return !m_strRefusal.isEmpty(); }
    // Refused only because the inputs are of several insurers or practices.
    bool IsMixedRefusal() const { return IsRefused() && !m_mixture.isEmpty(); }
    // Of inputs of several insurers or practices, one line per kind that differs:
    // "pojišťovny: 111 VZP ČR (leden.mkr, únor.mkr), 207 OZP (březen.mkr)"; empty otherwise.
    const QStringList& Mixture() const { return m_mixture; }
    // Why nothing was made, for the user.
    const QString& Refusal() const { return m_strRefusal; }

    const CCodeTables& Tables() const { return m_tables; }
    const CStatementProperties& Properties() const { return m_properties; }
    // The name of the input whose names and prices won.
    const QString& NewestName() const { return m_strNewest; }
    // One line per code whose name or price differ between the inputs.
    const QStringList& Differences() const { return m_differences; }
    // Lines naming the inputs whose block behind the tables was skipped, and that the sum's
    // period is therefore left out; empty when every block was read.
    const QStringList& Notices() const { return m_notices; }
    // The message telling the differences (at most kShownDifferences lines of them); empty
    // when there are none.
    QString DifferencesText() const;

    // What the inputs' periods say, for the sum's message: the periods summed (each with its
    // file), a gap between the first and the last (the sum's period then names no range:
    // its note names the months it holds), the inputs without a period.
    const QStringList& PeriodLines() const { return m_periodLines; }
    // Inputs that cover the same days twice: the same period twice or overlapping periods,
    // named by their files. Summing them counts that work twice: the window asks first, the
    // command line refuses unless told to go on.
    const QStringList& Overlaps() const { return m_overlaps; }
    // The question the window asks about the overlaps.
    QString OverlapsQuestion() const;

    static constexpr int kShownDifferences = 30;

private:
    static CStatementSum Refused(const QString& strWhy);
    // The inputs read, held compact until all are read (the order they are added in comes
    // from all of them); each is let go once added.
    struct HeldInputs;
    static CStatementSum Added(HeldInputs& held, Mixing mixing);

    CCodeTables m_tables;
    CStatementProperties m_properties;
    QString m_strNewest;
    QStringList m_differences;
    QStringList m_notices;
    QStringList m_mixture;
    QStringList m_periodLines;
    QStringList m_overlaps;
    QString m_strRefusal;
};
