#pragma once

#include <QByteArray>
#include <QString>

class CMekaro1Doc;
class QIODevice;

// A statement as CSV (RFC 4180): UTF-8, CR LF line ends, "." as decimal point, a header line
// and one line per item in table order (standard, prosthetics, others):
//
//   category,code,name,count,quantity,price,amount
//
// category is "standard", "prosthetics" or "others"; count is a whole number; quantity,
// price and amount have two decimals; amount is the item's line total as the report
// computes it. Fields holding a comma, a double quote or a line break are quoted.
//
// The name is the one text cell that comes from outside: its control characters (bytes
// below 0x20) are written as blanks, and a name that would begin with "=", "+", "-", "@",
// a tab or a carriage return gets a leading apostrophe, so that a spreadsheet shows it as
// text instead of running it as a formula. The numeric cells are numbers this program
// formats ("-3", "-2.50"): a spreadsheet reads them as numbers, never as formulas, so a
// negative number stays a plain number.
class CCsvExport
{
public:
    explicit CCsvExport(const CMekaro1Doc& doc);

    QByteArray Text() const;
    // Writes the whole text to an open device; false with *pstrError set when the device
    // does not take all of it.
    bool Write(QIODevice& device, QString* pstrError = nullptr) const;

    static QByteArray QuoteField(const QByteArray& field);
    // A text cell (UTF-8) made harmless as said above, then quoted where needed.
    static QByteArray TextField(const QByteArray& text);

private:
    const CMekaro1Doc& m_doc;
};
