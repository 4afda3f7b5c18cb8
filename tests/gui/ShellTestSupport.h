#pragma once

// Shared pieces of the window tests: a scripted file dialog and a started application in
// a folder of its own with the sample code list.

#include "app/MainFrame.h"
#include "app/Mekaro1App.h"
#include "doc/Mekaro1Doc.h"
#include "framework/ui/FileDialogProvider.h"
#include "framework/ui/MDIChildWnd.h"
#include "support/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// Answers the open and save dialogs from queues; an empty queue answers Cancel.
class ScriptedFileDialogs : public CFileDialogProvider
{
public:
    std::optional<QString> GetOpenFileName(QWidget*, const QString&, const QString& strFilter) override
    {
        m_filters.append(strFilter);
        return m_openAnswers.isEmpty() ? std::nullopt : m_openAnswers.takeFirst();
    }

    // Answers with the next list of files (none: Cancel).
    QStringList GetOpenFileNames(QWidget*, const QString& strCaption, const QString& strFilter) override
    {
        m_captions.append(strCaption);
        m_filters.append(strFilter);
        return m_openManyAnswers.isEmpty() ? QStringList() : m_openManyAnswers.takeFirst();
    }

    std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString& strSuggested,
                                           const QString& strFilter, const QString& strDefaultSuffix) override
    {
        m_suffixes.append(strDefaultSuffix);
        m_filters.append(strFilter);
        m_suggested.append(strSuggested);
        return m_saveAnswers.isEmpty() ? std::nullopt : m_saveAnswers.takeFirst();
    }

    // Answers with the next save answer and the next chosen filter (none: the one offered).
    std::optional<QString> GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                    const QString& strSuggested, const QString& strFilters,
                                                    const QString& strDefaultSuffix, QString* pstrFilter) override
    {
        m_offeredFilters.append(*pstrFilter);
        if (!m_filterAnswers.isEmpty())
            *pstrFilter = m_filterAnswers.takeFirst();
        return GetSaveFileName(pParent, strCaption, strSuggested, strFilters, strDefaultSuffix);
    }

    QList<std::optional<QString>> m_openAnswers;
    QList<QStringList> m_openManyAnswers;
    QStringList m_captions;
    QStringList m_filterAnswers;
    QStringList m_offeredFilters;
    QList<std::optional<QString>> m_saveAnswers;
    QStringList m_filters;
    QStringList m_suggested;
    QStringList m_suffixes;
};

// An application started in a temporary folder (with or without the sample code list),
// with its settings in Qt's test location, cleared first.
class ShellFixture
{
public:
    explicit ShellFixture(bool bWithCodeList = true)
        : m_strOldCurrent(QDir::currentPath())
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Mekaro")).clear();
        QDir::setCurrent(m_dir.path());
        if (bWithCodeList) {
            for (const char* pszName : {"definice.xml", "titles.def"}) {
                const QString strName = QString::fromLatin1(pszName);
                QFile::copy(QStringLiteral(MEKARO_SAMPLE_DATA "/") + strName, m_dir.filePath(strName));
            }
        }
        m_pApp = std::make_unique<CMekaro1App>(m_messages, m_fileDialogs);
    }

    ~ShellFixture()
    {
        m_pApp.reset();
        QDir::setCurrent(m_strOldCurrent);
    }

    bool Start(QStringList arguments = {})
    {
        arguments.prepend(QStringLiteral("--no-splash"));
        return m_pApp->InitInstance(arguments);
    }

    CMekaro1App& App() { return *m_pApp; }
    CMainFrame* Main() { return static_cast<CMainFrame*>(m_pApp->GetMainWnd()); }
    CMDIChildWnd* ActiveChild() { return Main()->MDIGetActive(); }
    CMekaro1Doc* ActiveDoc()
    {
        return static_cast<CMekaro1Doc*>(Main()->GetActiveFrame()->GetActiveDocument());
    }
    QString Path(const QString& strName) const { return m_dir.filePath(strName); }

    // A statement file written from a new statement of the sample code list.
    QString WriteStatementFile(const QString& strName)
    {
        CMekaro1Doc doc(m_messages, QDir(m_dir.path()));
        doc.OnNewDocument();
        const QString strPath = Path(strName);
        doc.OnSaveDocument(strPath);
        return strPath;
    }

    QTemporaryDir m_dir;
    RecordingMessageSink m_messages;
    ScriptedFileDialogs m_fileDialogs;

private:
    QString m_strOldCurrent;
    std::unique_ptr<CMekaro1App> m_pApp;
};
