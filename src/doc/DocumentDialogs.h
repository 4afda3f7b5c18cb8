#pragma once

#include "doc/StatementProperties.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class CCodeListDiff;
class CPriceListPreview;
class CMekaro1Doc;

// The dialogs that the document's own commands run. The GUI library provides them; tests
// provide scripted answers. A command whose dialogs are missing does nothing.
class CDocumentDialogs
{
public:
    // What the new-item dialog hands over when confirmed.
    struct NewItemValues
    {
        float fPrice = 0.0f;
        quint32 nCode = 0; // stored bit for bit into the signed code
        QByteArray strName; // code page 1250
    };

    virtual ~CDocumentDialogs();

    // "Nová položka": the confirmed values, or nothing when cancelled.
    virtual std::optional<NewItemValues> RunNewItemDialog() = 0;
    // "Vymazání položky": the confirmed code, or nothing when cancelled.
    virtual std::optional<quint32> RunDeleteItemDialog() = 0;
    // "Vyplňovačka" bound to the document; returns when the dialog has closed.
    virtual void RunFillDialog(CMekaro1Doc& doc) = 0;

    // One backup as the restore dialog lists it.
    struct BackupRow
    {
        QString strWhen;        // "13. 12. 2026 21:15:00"
        int nCodes = -1;        // codes in all three tables; -1 when it cannot be read
        QStringList changes;    // what restoring it would change in the folder's list
        QString strProblem;     // why it cannot be read
    };

    // The changes "Aktualizovat" would write into strFolder, with a note when the folder's own list could
    // not be read: true for "Zapsat". Without a dialog nothing is written.
    virtual bool ConfirmCodeListUpdate(const CCodeListDiff& diff, const QString& strFolder, const QString& strNote);
    // "Obnovit číselník ze zálohy": the index of the backup to restore, or nothing.
    virtual std::optional<int> ChooseBackup(const QList<BackupRow>& backups, const QString& strFolder);
    // "Načíst ceník ze souboru…": the CSV file to read, or nothing.
    virtual std::optional<QString> ChoosePriceListFile();
    // The price list's preview: what it changes, what it keeps and the rows it refuses,
    // with the columns to choose where the header does not name them (the choice stays in
    // preview); true for "Použít" (offered only when preview.CanApply()).
    virtual bool ConfirmPriceList(CPriceListPreview& preview);
    // "Vlastnosti výkazu" showing current: the confirmed properties, or nothing when
    // cancelled (or when no such dialog is given).
    virtual std::optional<CStatementProperties> RunPropertiesDialog(const CStatementProperties& current);
};
