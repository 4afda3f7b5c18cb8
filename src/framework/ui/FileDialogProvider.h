#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The open and save dialogs, behind a seam: the window uses Qt's file dialogs, tests
// answer with scripted names.
class CFileDialogProvider
{
public:
    virtual ~CFileDialogProvider();

    // The folder the dialogs start in: the one a file was last chosen in, else the current
    // folder (also when the one remembered is gone).
    QDir StartFolder() const;
    // Remembers the folder of a chosen file (a file's path, or a folder's) and hands it to
    // the memory given, which keeps it for the next run.
    void NoteChosen(const QString& strPath);
    // strLast: the folder kept from an earlier run; store keeps each newly chosen one.
    void SetFolderMemory(const QString& strLast, std::function<void(const QString&)> store);

    // The chosen file, or nothing when cancelled. strFilter is a Qt filter list
    // ("Soubor výkazu (*.mkr);;Všechny soubory (*)").
    virtual std::optional<QString> GetOpenFileName(QWidget* pParent, const QString& strCaption,
                                                   const QString& strFilter) = 0;
    // Several files chosen at once; empty when cancelled. The base asks GetOpenFileName (one
    // file at most).
    virtual QStringList GetOpenFileNames(QWidget* pParent, const QString& strCaption, const QString& strFilter);
    // strSuggested is the name (with folder) offered first. strDefaultSuffix ("mkr") is added
    // to a name typed without one before the dialog checks whether the file exists.
    virtual std::optional<QString> GetSaveFileName(QWidget* pParent, const QString& strCaption,
                                                   const QString& strSuggested, const QString& strFilter,
                                                   const QString& strDefaultSuffix) = 0;
    // The same, where the filter chosen matters (it picks a format): *pstrFilter is offered
    // first and holds the chosen one afterwards. The base asks GetSaveFileName and leaves
    // *pstrFilter as it was.
    virtual std::optional<QString> GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                            const QString& strSuggested, const QString& strFilters,
                                                            const QString& strDefaultSuffix, QString* pstrFilter);

private:
    QString m_strLastFolder;
    std::function<void(const QString&)> m_storeFolder;
};

// Qt's own file dialogs.
class CQtFileDialogProvider : public CFileDialogProvider
{
public:
    std::optional<QString> GetOpenFileName(QWidget* pParent, const QString& strCaption,
                                           const QString& strFilter) override;
    QStringList GetOpenFileNames(QWidget* pParent, const QString& strCaption, const QString& strFilter) override;
    std::optional<QString> GetSaveFileName(QWidget* pParent, const QString& strCaption,
                                           const QString& strSuggested, const QString& strFilter,
                                           const QString& strDefaultSuffix) override;
    std::optional<QString> GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                    const QString& strSuggested, const QString& strFilters,
                                                    const QString& strDefaultSuffix, QString* pstrFilter) override;
};
