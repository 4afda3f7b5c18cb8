#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class CMoney;

// Numbers as the program writes them in files and reports: plain decimal digits, "." as
// decimal point, no thousands separator, whatever the user's locale says; and money in the
// Czech form for the texts that list changes.
class CNumberText
{
public:
    // Fixed notation with two decimals, rounded from the exact binary value ("%.2f").
    static QByteArray Fixed2(double d);
    static QString Fixed2Text(double d) { return QString::fromLatin1(Fixed2(d)); }
    // A price as Czech readers write it in texts meant for them (lists of changes, previews):
    // a comma before the decimals and the thousands grouped by a plain blank ("1 320,00",
    // "-12 345,60"): the price of one, rounded like every amount (CMoney). A price with
    // more decimals than haléře shows them all ("12,345"), so that a change list shows the
    // price that is applied, not one rounded away from it.
    static QString CzechMoney(float fPrice);
    // A price in the point form with two decimals, rounded like every amount ("697.40").
    static QString PriceText(float fPrice);
    // A price exactly, for files read back (our CSV): two decimals where it has no more,
    // else the shortest decimal that reads back as the same price ("12.345").
    static QByteArray ExactPrice(float fPrice, char decimalMark);
    // Whether a price has finer parts than a haléř.
    static bool HasFinerThanHalere(float fPrice);

    // Whole numbers in decimal ("%d" for signed values, "%u" for counts).
    static QByteArray Integer(qint64 n) { return QByteArray::number(n); }
    static QString IntegerText(qint64 n) { return QString::number(n); }
};
