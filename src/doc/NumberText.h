#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Numbers as the program writes them in files and reports: plain decimal digits, "." as
// decimal point, no thousands separator, whatever the user's locale says.
class CNumberText
{
public:
    // Fixed notation with two decimals, rounded from the exact binary value ("%.2f").
    static QByteArray Fixed2(double d);
    static QString Fixed2Text(double d) { return QString::fromLatin1(Fixed2(d)); }

    // Whole numbers in decimal ("%d" for signed values, "%u" for counts).
    static QByteArray Integer(qint64 n) { return QByteArray::number(n); }
    static QString IntegerText(qint64 n) { return QString::number(n); }
};
