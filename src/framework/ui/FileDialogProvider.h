#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The open and save dialogs, behind a seam: the window uses Qt's file dialogs, tests
// answer with scripted names.
class CFileDialogProvider
{
public:
    virtual ~CFileDialogProvider();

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
