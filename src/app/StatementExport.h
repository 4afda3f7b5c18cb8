#pragma once

#include "doc/PracticeDetails.h"

#include <QString>

class CMekaro1Doc;
class CMessageSink;
class QIODevice;

// Writes a statement as CSV (plain, or for a Czech spreadsheet), or its report as a PDF
// paginated as printed: the one way both the command line and the window's export commands
// write, with the same messages.
class CStatementExport
{
public:
    // DetailedPdf: the detailed statement, headed with the practice (SetPractice).
    enum class Format { Csv, Pdf, SpreadsheetCsv, DetailedPdf };

    CStatementExport(const CMekaro1Doc& doc, Format format);

    void SetPractice(const CPracticeDetails& practice) { m_practice = practice; }

    // The whole output on an open device; false with *pstrError on failure.
    bool Write(QIODevice& device, QString* pstrError) const;
    // Writes strFile through a QSaveFile, so a failure leaves the file as it was; the failure
    // is told through messages ("Nemohu uložit soubor …").
    bool WriteFile(const QString& strFile, CMessageSink& messages) const;

    // An export never writes over the statement it is made from: true, after saying so, when
    // strOutput is the statement's own file strStatement by any name. A name that does not
    // exist yet, or has no real file behind it (the pipe behind /dev/stdin), is no statement.
    static bool RefuseOwnFile(const QString& strStatement, const QString& strOutput, Format format,
                              CMessageSink& messages);

    static bool IsPdf(Format format);
    // "PDF" or "CSV", as messages name the format.
    static QString FormatName(Format format);
    // "pdf" or "csv", without the dot.
    static QString Suffix(Format format);

private:
    const CMekaro1Doc& m_doc;
    Format m_format;
    CPracticeDetails m_practice;
};
