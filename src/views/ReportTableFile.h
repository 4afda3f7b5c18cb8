#pragma once

#include <QString>

#include <optional>

class CMessageSink;
class QIODevice;
struct CReportTable;

// A report table written as a file: a PDF paginated as printed (CReportTablePrinter) or a
// CSV for a spreadsheet (CReportTableCsv), through a QSaveFile, so a failure leaves the
// file as it was.
class CReportTableFile
{
public:
    enum class Format { Csv, Pdf };

    // By the name's suffix (".csv", ".pdf", in any case); nothing for any other.
    static std::optional<Format> FormatOf(const QString& strFile);

    static bool Write(const CReportTable& table, Format format, QIODevice& device, QString* pstrError);
    // False after telling messages why ("Nemohu uložit soubor …").
    static bool WriteFile(const CReportTable& table, Format format, const QString& strFile, CMessageSink& messages);
};
