#pragma once

#include <QString>

class CMekaro1Doc;
class QIODevice;
class QPagedPaintDevice;

// A statement's report as a PDF document: the same pages as printed, on A4 paper with
// margins of 15 mm, its text searchable and extractable.
class CReportPdfWriter
{
public:
    explicit CReportPdfWriter(const CMekaro1Doc& doc);

    // Writes the whole PDF to device. False with *pstrError when it cannot be made or written.
    bool Write(QIODevice& device, QString* pstrError) const;

    // A4 paper with margins of 15 mm.
    static void SetUpPdfPage(QPagedPaintDevice& device);

private:
    const CMekaro1Doc& m_doc;
};
