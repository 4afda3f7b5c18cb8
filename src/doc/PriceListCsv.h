#pragma once

#include "doc/ItemCategory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A price list read from a CSV file as spreadsheets save it: ";" or "," between fields,
// fields in double quotes where needed, a decimal comma or point, UTF-8 with or without a
// byte order mark or Windows code page 1250 (told apart by whether the bytes are valid
// UTF-8). The columns code, name, price and, optionally, category are found by the
// header's words; without a header they are taken from what the first rows hold (or given).
//
// Every row is checked on its own; a row that cannot be used is kept as a problem with its
// line number and the reason, so the user sees them all at once.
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

    // Reads the bytes of a CSV file. pColumns chooses the columns instead of the header or
    // the guess. Nothing, with *pstrError, when no columns can be found at all.
    static std::optional<CPriceListCsv> Read(const QByteArray& bytes, const Columns* pColumns, QString* pstrError);

    // What was detected, for the user: "UTF-8 s BOM", "UTF-8", "Windows-1250".
    const QString& EncodingName() const { return m_strEncoding; }
    QChar Separator() const { return m_separator; }
    bool HasDecimalComma() const { return m_bDecimalComma; }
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

    const QList<Row>& Rows() const { return m_rows; }
    const QList<Problem>& Problems() const { return m_problems; }

    // The category a cell names ("standard", "S", "protetika", "PR", "ostatní", "OST"…).
    static std::optional<ItemCategory> CategoryNamed(const QString& strCell);

private:
    void ReadRows(const QList<QStringList>& records, const QList<int>& lines, int nFirst);
    std::optional<Row> ReadRow(const QStringList& cells, int nLine);

    QString m_strEncoding;
    QChar m_separator = u';';
    bool m_bDecimalComma = false;
    bool m_bHeader = false;
    bool m_bColumnsNamed = false;
    int m_nColumns = 0;
    QStringList m_firstLine;
    Columns m_columns;
    QList<Row> m_rows;
    QList<Problem> m_problems;
};
