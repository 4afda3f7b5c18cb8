#pragma once

#include "app/StatementExport.h"

#include <QString>

#include <functional>
#include <optional>

class CFileDialogProvider;
class CMekaro1Doc;
struct CPracticeDetails;
class CMessageSink;
class QWidget;

// The window's exports ("Exportovat do PDF…", "Exportovat do CSV…" and the detailed
// statement's PDF): the file asked for in the save dialog (offered beside the statement's
// file, suffix added and a replaced file asked about by CSaveFileName), the statement's own
// file refused, then the same writer as --export-pdf and --export-csv, and a word in the
// status bar. The CSV's save dialog offers two file types, the spreadsheet's form first;
// the type chosen decides the form written.
class CWindowExport
{
public:
    // Shows a short note of what was written (the status bar).
    using Notice = std::function<void(const QString& strText)>;

    CWindowExport(QWidget& dialogParent, CMessageSink& messages, CFileDialogProvider& fileDialogs, Notice notice);

    // Exports pDoc (null: nothing to do); the detailed statement is headed with practice.
    void Run(const CMekaro1Doc* pDoc, CStatementExport::Format format, const CPracticeDetails& practice);

    // The file types of the CSV export's save dialog.
    static QString SpreadsheetCsvFilter();
    static QString PlainCsvFilter();

private:
    // The file the export writes; nothing when cancelled. format comes in as the one
    // offered first and goes out as the one chosen.
    std::optional<QString> AskFile(const CMekaro1Doc& doc, CStatementExport::Format& format);

    QWidget& m_dialogParent;
    CMessageSink& m_messages;
    CFileDialogProvider& m_fileDialogs;
    Notice m_notice;
};
