#pragma once

#include "doc/CodeTables.h"
#include "doc/ItemCategory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What changes when one code list replaces another: codes added, removed, renamed and
// repriced, per category, matched by category and code; every item counts, so a code held
// twice whose second copy goes is one code removed. Only what the code list files
// keep is compared: the name's bytes and the price as written (two decimals), so a price
// the files would round to the same text is no change. Counts and quantities are the
// statement's own and never differ here.
class CCodeListDiff
{
public:
    enum class Kind { Added, Removed, Renamed, Repriced };

    struct Change
    {
        Kind kind = Kind::Added;
        ItemCategory category = ItemCategory::Standard;
        qint32 nCode = 0;
        QByteArray strOldName; // code page 1250
        QByteArray strNewName;
        float fOldPrice = 0.0f;
        float fNewPrice = 0.0f;
    };

    // How prices are compared: as the code list files write them (two decimals), or
    // exactly, where the new price is applied as it is (a price list read into the
    // statement): there a price that differs below a haléř is a change, and its line shows
    // every decimal of it (CNumberText::CzechMoney).
    enum class Prices { AsWritten, Exactly };

    // From the tables in force (before) to the tables that would replace them (after).
    // Changes come category by category, then in the order of the codes.
    static CCodeListDiff Between(const CCodeTables& before, const CCodeTables& after, Prices prices = Prices::AsWritten);

    bool IsEmpty() const { return m_changes.isEmpty(); }
    const QList<Change>& Changes() const { return m_changes; }
    int CountOf(Kind kind) const;

    // One line for the user per change, e.g. "Standard: kód 101 nová cena 100.00 → 120.00".
    QStringList Lines() const;
    static QString LineOf(const Change& change);

private:
    // The changes from one item to another of the same code; a null one is none.
    void Compare(ItemCategory category, qint32 nCode, Prices prices, const CCodeItem* pOld, const CCodeItem* pNew);

    QList<Change> m_changes;
};
