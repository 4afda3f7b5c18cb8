#pragma once

#include "doc/CodeListUpdate.h"
#include "doc/CodeTables.h"

#include <QDir>
#include <QString>

class CDocumentDialogs;
class CMekaro1Doc;

// What the commands on the practice's code list ("Aktualizovat", "Obnovit číselník ze
// zálohy…") share: the document, its dialogs, the update that replaces the folder's files,
// and the opening both start with, the folder's code list read under its lock, which the
// user then sees the changes against.
//
// These commands replace files, not the statement: they are no undo steps, and the
// statement's own tables stay as they are.
class CCodeListFolderCommand
{
protected:
    CCodeListFolderCommand(CMekaro1Doc& doc, CDocumentDialogs& dialogs);
    ~CCodeListFolderCommand();

    // Reads the folder's code list (CCodeListUpdate::ReadFolder) into Folder(). A folder
    // without a readable list gives empty tables, with Note() saying why. False after a
    // message (the lock is held by a live program): the command then stops.
    bool ReadFolder();

    CMekaro1Doc& Doc() const { return m_doc; }
    CDocumentDialogs& Dialogs() const { return m_dialogs; }
    CCodeListUpdate& Update() { return m_update; }
    const CCodeTables& Folder() const { return m_folder; }
    const QString& Note() const { return m_strNote; }

    // A folder as the dialogs name it.
    static QString FolderText(const QDir& dir);

private:
    CMekaro1Doc& m_doc;
    CDocumentDialogs& m_dialogs;
    CCodeListUpdate m_update;
    CCodeTables m_folder;
    QString m_strNote;
};
