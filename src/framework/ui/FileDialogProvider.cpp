#include "framework/ui/FileDialogProvider.h"

#include "framework/ui/SaveNameKeeper.h"

#include <QDir>
#include <QFileDialog>

CFileDialogProvider::~CFileDialogProvider() = default;

std::optional<QString> CFileDialogProvider::GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                                     const QString& strSuggested,
                                                                     const QString& strFilters,
                                                                     const QString& strDefaultSuffix, QString*)
{
    return GetSaveFileName(pParent, strCaption, strSuggested, strFilters, strDefaultSuffix);
}

QStringList CFileDialogProvider::GetOpenFileNames(QWidget* pParent, const QString& strCaption,
                                                  const QString& strFilter)
{
    const std::optional<QString> strFile = GetOpenFileName(pParent, strCaption, strFilter);
    return strFile ? QStringList{*strFile} : QStringList();
}

QStringList CQtFileDialogProvider::GetOpenFileNames(QWidget* pParent, const QString& strCaption,
                                                    const QString& strFilter)
{
    return QFileDialog::getOpenFileNames(pParent, strCaption, QDir::currentPath(), strFilter);
}

std::optional<QString> CQtFileDialogProvider::GetOpenFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strFilter)
{
    const QString strFile = QFileDialog::getOpenFileName(pParent, strCaption, QDir::currentPath(), strFilter);
    if (strFile.isEmpty())
        return std::nullopt;
    return strFile;
}

std::optional<QString> CQtFileDialogProvider::GetSaveFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strSuggested, const QString& strFilter,
                                                              const QString& strDefaultSuffix)
{
    QFileDialog dialog(pParent, strCaption, strSuggested, strFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the suffix itself, so its question about replacing a file asks about
    // the file that will really be written.
    dialog.setDefaultSuffix(strDefaultSuffix);
    new CSaveNameKeeper(dialog); // owned by the dialog
    dialog.selectFile(strSuggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> CQtFileDialogProvider::GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                                       const QString& strSuggested,
                                                                       const QString& strFilters,
                                                                       const QString& strDefaultSuffix,
                                                                       QString* pstrFilter)
{
    QFileDialog dialog(pParent, strCaption, strSuggested, strFilters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(strDefaultSuffix);
    if (pstrFilter != nullptr && !pstrFilter->isEmpty())
        dialog.selectNameFilter(*pstrFilter);
    new CSaveNameKeeper(dialog); // owned by the dialog
    dialog.selectFile(strSuggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    if (pstrFilter != nullptr)
        *pstrFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}
