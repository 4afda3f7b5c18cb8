#include "framework/ui/FileDialogProvider.h"

#include <QDir>
#include <QFileDialog>

CFileDialogProvider::~CFileDialogProvider() = default;

std::optional<QString> CQtFileDialogProvider::GetOpenFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strFilter)
{
    const QString strFile = QFileDialog::getOpenFileName(pParent, strCaption, QDir::currentPath(), strFilter);
    if (strFile.isEmpty())
        return std::nullopt;
    return strFile;
}

std::optional<QString> CQtFileDialogProvider::GetSaveFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strSuggested, const QString& strFilter)
{
    const QString strFile = QFileDialog::getSaveFileName(pParent, strCaption, strSuggested, strFilter);
    if (strFile.isEmpty())
        return std::nullopt;
    return strFile;
}
