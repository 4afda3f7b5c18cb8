/*
 * Runs the open and save dialogs and remembers the folder last chosen in. The base class keeps
 * that folder and supplies simple fallbacks for choosing several files or a filter; the Qt class
 * shows the real dialogs and reports each accepted choice through NoteChosen. The open dialogs
 * start in StartFolder, while the save dialogs start from the suggested name. Cancelling returns
 * nothing and leaves the remembered folder alone.
 */
#include "framework/ui/FileDialogProvider.h"

#include "framework/ui/SaveNameKeeper.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

CFileDialogProvider::~CFileDialogProvider() = default;

QDir CFileDialogProvider::StartFolder() const
{
    // The folder is checked on each call because it may have been deleted, or its drive removed,
    // since it was remembered; m_strLastFolder itself is kept, so it counts again once it is back.
    if (!m_strLastFolder.isEmpty() && QFileInfo(m_strLastFolder).isDir())
        return QDir(m_strLastFolder);
    return QDir::current();
}

void CFileDialogProvider::NoteChosen(const QString& strPath)
{
    if (strPath.isEmpty())
        return;
    const QFileInfo chosen(strPath);
    // A folder is taken as it is, a file gives its parent: "/data/x.mkr" becomes "/data". A save
    // name that does not exist yet is not a folder, so it too gives its parent.
    const QString strFolder = chosen.isDir() ? chosen.absoluteFilePath() : chosen.absolutePath();
    // An unchanged folder stops here, so the store function runs only on a real change.
    if (strFolder == m_strLastFolder)
        return;
    m_strLastFolder = strFolder;
    // Without a store function the folder is still remembered, but only as long as this object
    // lives.
    if (m_storeFolder)
        m_storeFolder(strFolder);
}

// Sets the starting value without calling store, since strLast came from there. An empty strLast
// makes StartFolder use the current folder.
void CFileDialogProvider::SetFolderMemory(const QString& strLast, std::function<void(const QString&)> store)
{
    m_strLastFolder = strLast;
    m_storeFolder = std::move(store);
}

std::optional<QString> CFileDialogProvider::GetSaveFileNameAndFilter(QWidget* pParent, const QString& strCaption,
                                                                     const QString& strSuggested,
                                                                     const QString& strFilters,
                                                                     const QString& strDefaultSuffix, QString*)
{
    // The filter pointer is ignored, so a caller sees its filter unchanged and cannot tell which
    // one was picked.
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
    const QStringList files = QFileDialog::getOpenFileNames(pParent, strCaption, StartFolder().path(), strFilter);
    // Only the first file is noted; its folder becomes the next starting folder. The list is empty
    // on cancel, and constFirst needs at least one entry.
    if (!files.isEmpty())
        NoteChosen(files.constFirst());
    return files;
}

std::optional<QString> CQtFileDialogProvider::GetOpenFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strFilter)
{
    const QString strFile = QFileDialog::getOpenFileName(pParent, strCaption, StartFolder().path(), strFilter);
    if (strFile.isEmpty())
        return std::nullopt;
    NoteChosen(strFile);
    return strFile;
}

std::optional<QString> CQtFileDialogProvider::GetSaveFileName(QWidget* pParent, const QString& strCaption,
                                                              const QString& strSuggested, const QString& strFilter,
                                                              const QString& strDefaultSuffix)
{
    // A dialog object is used instead of the static getSaveFileName because the default suffix and
    // the name keeper have to be set on it before it runs.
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
    NoteChosen(dialog.selectedFiles().constFirst());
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
    // An empty or null filter leaves the dialog on the first entry of strFilters.
    if (pstrFilter != nullptr && !pstrFilter->isEmpty())
        dialog.selectNameFilter(*pstrFilter);
    new CSaveNameKeeper(dialog); // owned by the dialog
    dialog.selectFile(strSuggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Written only after acceptance, so on cancel the caller keeps the filter it passed in.
    if (pstrFilter != nullptr)
        *pstrFilter = dialog.selectedNameFilter();
    NoteChosen(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}
