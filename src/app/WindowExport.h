#pragma once

#include "app/StatementExport.h"

#include <QString>

#include <functional>
#include <optional>

class CFileDialogProvider;
class CMekaro1Doc;
class CMessageSink;
class QWidget;

// The window's exports ("Exportovat do PDF…", "Exportovat do CSV…"): the file asked for in
// the save dialog (offered beside the statement's file, suffix added and a replaced file
// asked about by CSaveFileName), the statement's own file refused, then the same writer as
// --export-pdf and --export-csv, and a word in the status bar.
class CWindowExport
{
public:
    // Shows a short note of what was written (the status bar).
    using Notice = std::function<void(const QString& strText)>;

    CWindowExport(QWidget& dialogParent, CMessageSink& messages, CFileDialogProvider& fileDialogs, Notice notice);

    // Exports pDoc (null: nothing to do).
    void Run(const CMekaro1Doc* pDoc, CStatementExport::Format format);

private:
    // The file the export writes; nothing when cancelled.
    std::optional<QString> AskFile(const CMekaro1Doc& doc, CStatementExport::Format format);

    QWidget& m_dialogParent;
    CMessageSink& m_messages;
    CFileDialogProvider& m_fileDialogs;
    Notice m_notice;
};
