#pragma once

#include "doc/DocumentDialogs.h"
#include "doc/PracticeDetails.h"

#include <QPointer>

#include <functional>
#include <QWidget>

class CMessageSink;

// The document commands' dialogs as real modal dialogs, owned by the main window and
// reporting through the application's message sink. Give one to every statement with
// CMekaro1Doc::SetDialogs.
class CGuiDocumentDialogs : public CDocumentDialogs
{
public:
    CGuiDocumentDialogs(QWidget* pParent, CMessageSink& messages);
    ~CGuiDocumentDialogs() override;

    std::optional<NewItemValues> RunNewItemDialog() override;
    std::optional<quint32> RunDeleteItemDialog() override;
    void RunFillDialog(CMekaro1Doc& doc) override;
    bool ConfirmCodeListUpdate(const CCodeListDiff& diff, const QString& strFolder, const QString& strNote) override;
    std::optional<QString> ChoosePriceListFile() override;
    bool ConfirmPriceList(CPriceListPreview& preview) override;
    std::optional<int> ChooseBackup(const QList<BackupRow>& backups, const QString& strFolder) override;
    std::optional<CStatementProperties> RunPropertiesDialog(const CStatementProperties& current) override;

    // Where the properties dialog finds the practice whose identifiers fill empty fields.
    void SetPracticeSource(std::function<CPracticeDetails()> practice) { m_practice = std::move(practice); }

private:
    std::function<CPracticeDetails()> m_practice;
    QPointer<QWidget> m_pParent;
    CMessageSink& m_messages;
    QString m_strPriceListFile; // the file chosen last, named in the preview
};
