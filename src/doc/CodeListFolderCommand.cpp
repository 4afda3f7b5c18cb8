/*
 * Reads the code list folder through the update object and keeps the resulting tables for the
 * command built on it.
 */
#include "doc/CodeListFolderCommand.h"

#include "doc/Mekaro1Doc.h"

CCodeListFolderCommand::CCodeListFolderCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs)
    : m_doc(doc), m_dialogs(dialogs), m_update(doc, doc.GetWaitIndicator())
{
}

CCodeListFolderCommand::~CCodeListFolderCommand() = default;

bool CCodeListFolderCommand::ReadFolder()
{
    std::optional<CCodeTables> folder = m_update.ReadFolder(&m_strNote);
    if (!folder)
        return false; // the lock's holder was named
    // Reached only with tables in hand, so a failed read leaves Folder() as it was.
    m_folder = std::move(*folder);
    return true;
}

QString CCodeListFolderCommand::FolderText(const QDir& dir)
{
    return QDir::toNativeSeparators(dir.absolutePath());
}
