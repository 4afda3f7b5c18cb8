#pragma once

#include "doc/ItemCategory.h"

#include <QString>
#include <QStringView>

#include <vector>

class CCodeItem;
class CMekaro1Doc;

// Finding a code by its name, over a statement's own three tables: the items whose names
// contain every typed word, case and Czech diacritics ignored ("vysetreni" finds
// "Komplexní vyšetření"). Best first: for each word, a name that starts with it ranks
// above a name with a word that starts with it, which ranks above a name that merely
// contains it; equal ranks keep table order (standard, prosthetics, others, slot by slot).
class CCodeNameSearch
{
public:
    struct Match
    {
        ItemCategory category = ItemCategory::Standard;
        int index = -1;
    };

    static constexpr int kMaxMatches = 10;

    // At most nMax matches; none for a text without words.
    static std::vector<Match> Find(const CMekaro1Doc& doc, QStringView strQuery, int nMax = kMaxMatches);

    // The text as compared: lower case, accents taken off ("Vyšetření" -> "vysetreni").
    static QString Fold(QStringView str);

    // A line of the list of matches: "950  Extrakce stálého zubu  387.00".
    static QString ListText(const CCodeItem& item);
};
