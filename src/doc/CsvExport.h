#pragma once

#include <QByteArray>
#include <QString>

class CMekaro1Doc;
class QIODevice;

// A statement as CSV, in one of two dialects.
//
// Plain (the command line's default): RFC 4180, UTF-8, CR LF line ends, "." as decimal
// point, a header line and one line per item in table order (standard, prosthetics, others):
//
//   category,code,name,count,quantity,price,amount
//
// category is "standard", "prosthetics" or "others"; count is a whole number; quantity and
// amount have two decimals; price has two, or every decimal it has beyond haléře ("12.345"),
// so that the file read back as a price list charges exactly what the statement did; amount
// is the item's line total as the report computes it (CMoney: rounded once). An item whose
// work was summed in at several prices has a line per price (CItemAmount::LinesOf, its
// current price last), whose figures and amounts add up to the item's. Fields holding a
// comma, a double quote or a line break, or beginning or ending with a blank, are quoted.
//
// The name is the one text cell that comes from outside. It is written byte for byte but for
// line breaks (written as blanks: a name is one line), and a name that would begin with "=",
// "+", "-", "@", a tab, a carriage return or an apostrophe gets a leading apostrophe, so that
// a spreadsheet shows it as text instead of running it as a formula; the price list reader
// takes exactly that apostrophe off again. The numeric cells are numbers this program
// formats ("-3", "-2.50"): a spreadsheet reads them as numbers, never as formulas, so a
// negative number stays a plain number.
//
// Spreadsheet: what a spreadsheet set to Czech opens as columns. UTF-8 with a byte order
// mark (so the program knows the encoding), ";" between fields, "," as decimal point, Czech
// headings and category names, the same rows and the same defence of the name:
//
//   Kategorie;Kód;Název;Počet;Množství;Cena za jednotku;Částka;Pojišťovna;IČZ;IČP;Odbornost
//   Standardní výkony;101;Vyšetření;3;0,00;150,50;451,50;111 VZP ČR;12345678;12345679;014
//
// The last four columns repeat on every line whom the statement is billed to (the insurer,
// or "bez pojišťovny / samoplátci", and the practice's identifiers, empty when not given),
// so that the months and insurers of a year pasted under each other can be told apart and
// grouped by a spreadsheet.
//
// Fields holding ";", a double quote or a line break are quoted.
class CCsvExport
{
public:
    enum class Dialect { Plain, Spreadsheet };

    explicit CCsvExport(const CMekaro1Doc& doc, Dialect dialect = Dialect::Plain);

    QByteArray Text() const;

    // The header line of a dialect (without the byte order mark and the line end), and the
    // decimal mark of its numbers: a price list with this header is read with that mark.
    // The columns and their headings are the item fields' (ItemFields).
    static QString Header(Dialect dialect);
    // The header an earlier export form wrote (1 up to ItemFields::NewestExport()): the
    // columns it had.
    static QString Header(Dialect dialect, int nExport);
    static QChar DecimalMark(Dialect dialect);
    // The spreadsheet form's columns behind the header: whom the statement is billed to.
    static QString IdentityHeader();
    // Writes the whole text to an open device; false with *pstrError set when the device
    // does not take all of it.
    bool Write(QIODevice& device, QString* pstrError = nullptr) const;

    // The field quoted when it holds the separator, a double quote or a line break, or
    // begins or ends with a blank or a tab.
    static QByteArray QuoteField(const QByteArray& field, char separator = ',');
    // A text cell (UTF-8) made harmless as said above, then quoted where needed.
    static QByteArray TextField(const QByteArray& text, char separator = ',');

private:
    const CMekaro1Doc& m_doc;
    const Dialect m_dialect;
};
