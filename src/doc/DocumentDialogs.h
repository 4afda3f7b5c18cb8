#pragma once

#include "doc/StatementProperties.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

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
    // "Vlastnosti výkazu" showing current: the confirmed properties, or nothing when
    // cancelled (or when no such dialog is given).
    virtual std::optional<CStatementProperties> RunPropertiesDialog(const CStatementProperties& current);
};
