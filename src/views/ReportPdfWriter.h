#pragma once

#include <QString>

#include <functional>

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

    // Draws every page of a document on a device with pages; false with *pstrError.
    using PrintPages = std::function<bool(QPagedPaintDevice& device, QString* pstrError)>;
    // Any paged document as a PDF on that paper, written to device only when whole.
    static bool WritePdf(QIODevice& device, const QString& strTitle, const PrintPages& printPages, QString* pstrError);

private:
    const CMekaro1Doc& m_doc;
};
