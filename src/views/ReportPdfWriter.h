#pragma once

#include <QString>

class CMekaro1Doc;
class QIODevice;
class QPrinter;

// A statement's report as a PDF document: the same pages as printed, on A4 paper with
// margins of 15 mm, its text searchable and extractable.
class CReportPdfWriter
{
public:
    explicit CReportPdfWriter(const CMekaro1Doc& doc);

    // Writes the whole PDF to device. False with *pstrError when it cannot be made or written.
    bool Write(QIODevice& device, QString* pstrError) const;

    // Makes printer write a PDF file strFile on A4 paper, titled strTitle.
    static void SetUpPdfPrinter(QPrinter& printer, const QString& strFile, const QString& strTitle);

private:
    const CMekaro1Doc& m_doc;
};
