#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Numbers as the program writes them in files and reports: plain decimal digits, "." as
// decimal point, no thousands separator, whatever the user's locale says; and money in the
// Czech form for the texts that list changes.
class CNumberText
{
public:
    // Fixed notation with two decimals, rounded from the exact binary value ("%.2f").
    static QByteArray Fixed2(double d);
    static QString Fixed2Text(double d) { return QString::fromLatin1(Fixed2(d)); }
    // Money as Czech readers write it in texts meant for them (lists of changes, previews):
    // "%.2f" rounding, a comma before the decimals and the thousands grouped by a plain
    // blank ("1 320,00", "-12 345,60"). Files keep Fixed2.
    static QString CzechMoney(double d);

    // Whole numbers in decimal ("%d" for signed values, "%u" for counts).
    static QByteArray Integer(qint64 n) { return QByteArray::number(n); }
    static QString IntegerText(qint64 n) { return QString::number(n); }
};
