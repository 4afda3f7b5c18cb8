#pragma once

#include "doc/ItemCategory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A price list read from a CSV file as spreadsheets save it: ";" or "," between fields,
// fields in double quotes where needed, a decimal comma or point, UTF-8 with or without a
// byte order mark or Windows code page 1250 (told apart by whether the bytes are valid
// UTF-8). The columns code, name, price and, optionally, category are found by the
// header's words; without a header they are taken from what the first rows hold (or given).
// Both CSV forms this program exports read back as they are.
//
// A price is read exactly one way. The file's decimal mark is the one its header states
// (the exports' headers) or else the one its price cells show where they cannot be read
// otherwise ("12,50", "7.5"), when they all agree. A cell that could mean two numbers
// ("1.234", "12,345": thousands or decimals) or that mixes the marks ("1,234.50") is
// refused unless that mark is known; so is a cell using the other mark. Blanks (also
// no-break ones) group thousands: "1 320,00".
//
// Every row is checked on its own; a row that cannot be used is kept as a problem with its
// line number and the reason, so the user sees them all at once (the first kListedProblems
// of them by line, and how many there are in all).
class CPriceListCsv
{
public:
    struct Columns
    {
        int nCode = -1;
        int nName = -1;
        int nPrice = -1;
        int nCategory = -1; // -1: the file names no category
        bool operator==(const Columns&) const = default;
    };

    struct Row
    {
        int nLine = 0; // 1 = the file's first line
        qint32 nCode = 0;
        QByteArray strName; // code page 1250
        float fPrice = 0.0f;
        std::optional<ItemCategory> category;
    };

    struct Problem
    {
        int nLine = 0;
        QString strWhy;
    };

    // How the file's prices mark their decimals.
    enum class DecimalMark {
        Unknown, // no price shows it
        Comma,
        Point,
        Both, // some prices show one, some the other
    };

    // How the file's bytes are read: UTF-8, or code page 1250 (one character per byte).
    enum class Encoding : quint8 { Utf8, Cp1250 };

    // A row as the list keeps it: its name a view into the list's own bytes.
    struct RowView
    {
        int nLine = 0;
        qint32 nCode = 0;
        QByteArrayView name; // code page 1250
        float fPrice = 0.0f;
        std::optional<ItemCategory> category;
    };

    // The problems kept with their reasons; all of them are counted.
    static constexpr int kListedProblems = 1000;

    // Reads the bytes of a CSV file. pColumns chooses the columns instead of the header or
    // the guess. Nothing, with *pstrError, when no columns can be found at all or when the
    // file is not a CSV text this reader can take (its encoding or line ends are named).
    static std::optional<CPriceListCsv> Read(const QByteArray& bytes, const Columns* pColumns, QString* pstrError);

    // What was detected, for the user: "UTF-8 s BOM", "UTF-8", "Windows-1250".
    const QString& EncodingName() const { return m_strEncoding; }
    QChar Separator() const { return m_separator; }
    DecimalMark Decimals() const { return m_decimals; }
    bool HasHeader() const { return m_bHeader; }
    const Columns& ChosenColumns() const { return m_columns; }
    // True when the header's words named the code, name and price columns (and the columns
    // were not given): then there is nothing to choose.
    bool ColumnsNamedByHeader() const { return m_bColumnsNamed; }
    int ColumnCount() const { return m_nColumns; }
    // The cells of the file's first line (the header, or the first row without one), by
    // which the user tells the columns apart.
    const QStringList& FirstLineCells() const { return m_firstLine; }
    // "kódování UTF-8, oddělovač „;“, desetinná čárka, se záhlavím"
    QString Description() const;

    // The rows read, in the order of their lines. The list keeps them compactly (the names
    // together in one buffer); Rows() makes them as values on its first call.
    qsizetype RowCount() const { return qsizetype(m_entries.size()); }
    RowView RowAt(qsizetype i) const;
    const QList<Row>& Rows() const;
    // The first kListedProblems problems, by line.
    const QList<Problem>& Problems() const { return m_problems; }
    qsizetype ProblemCount() const { return m_nProblems; }

    // The category a cell names: any of the names the category table gives it for price
    // lists ("standard", "S", "Protetické výkony", "ostatni"…), without case or diacritics.
    static std::optional<ItemCategory> CategoryNamed(QStringView cell);

private:
    class Records;
    struct Survey;
    // A row read: where its name stands in m_names.
    struct Entry
    {
        int nLine = 0;
        qint32 nCode = 0;
        float fPrice = 0.0f;
        qint8 nCategory = -1; // -1: the row names none
        quint32 nNameStart = 0;
        quint32 nNameBytes = 0;
    };

    static Survey SurveyOf(QByteArrayView text, Encoding encoding, QChar separator);
    void ReadRows(QByteArrayView text, Encoding encoding);
    // The row of the record, its name put at the end of m_names; nothing when it is refused.
    std::optional<Entry> ReadRow(const Records& records);
    // The name put at the end of m_names, its place in row: from a plain name's bytes at
    // once (false where they are none), or from its text with the name's checks.
    bool PutPlainName(QByteArrayView bytes, Encoding encoding, Entry& row);
    bool PutName(QStringView strName, Entry& row);
    QByteArrayView NameOf(const Entry& entry) const { return QByteArrayView(m_names).sliced(entry.nNameStart, entry.nNameBytes); }
    void AddProblem(int nLine, const QString& strWhy);

    QString m_strEncoding;
    QChar m_separator = u';';
    DecimalMark m_decimals = DecimalMark::Unknown;
    bool m_bHeader = false;
    bool m_bColumnsNamed = false;
    bool m_bOwnExport = false; // the header is one of the program's own CSV exports
    int m_nColumns = 0;
    QStringList m_firstLine;
    Columns m_columns;
    std::vector<Entry> m_entries;
    QByteArray m_names; // the rows' names, one after another
    mutable std::optional<QList<Row>> m_rowsMade;
    QList<Problem> m_problems;
    qsizetype m_nProblems = 0;
    // What a category cell names: no category for an empty cell, nothing for a word that
    // names none. From the words read before where it is one of them.
    std::optional<std::optional<ItemCategory>> CategoryOfCell(const Records& records, int nColumn);
    // The category cells read (their bytes) and what they named.
    struct CategoryWord
    {
        QByteArray bytes;
        bool bQuoted = false;
        std::optional<std::optional<ItemCategory>> category;
    };
    std::vector<CategoryWord> m_categoryCells;
};
