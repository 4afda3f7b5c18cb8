/*
 * Implements the document's life cycle: title, path, modified flag, views, and opening and saving
 * through an archive. Loading and storing both run through Serialize, and the archive's error
 * state decides success. Path and modified flag are set only after a whole read or a committed
 * save, and their signals tell listeners such as the auto saver.
 */
#include "framework/core/Document.h"

#include "framework/core/Archive.h"
#include "framework/core/DocView.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

CDocView::~CDocView() = default;

CDocument::CDocument(CMessageSink& messages)
    : m_messages(messages)
{
}

CDocument::~CDocument() = default;

void CDocument::SetTitle(const QString& strTitle)
{
    if (m_strTitle == strTitle)
        return;
    m_strTitle = strTitle;
    emit titleChanged();
}

void CDocument::SetPathName(const QString& strPathName)
{
    m_strPathName = strPathName;
    SetTitle(QFileInfo(strPathName).fileName());
}

void CDocument::SetModifiedFlag(bool bModified)
{
    // Signals only on a real change, so listeners are not told the same state twice.
    if (m_bModified == bModified)
        return;
    m_bModified = bModified;
    emit modifiedChanged(bModified);
}

void CDocument::AddView(CDocView* pView)
{
    // A view added twice is kept once, so it gets each update once.
    if (std::find(m_views.begin(), m_views.end(), pView) == m_views.end())
        m_views.push_back(pView);
}

void CDocument::RemoveView(CDocView* pView)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

void CDocument::UpdateAllViews(CDocView* pSender, long lHint)
{
    // A view may close while being told (it never should, but a copy keeps the walk safe).
    const std::vector<CDocView*> views = m_views;
    for (CDocView* pView : views) {
        // The sender is skipped, as it made the change itself; a null sender updates every view.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint);
    }
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

void CDocument::DeleteContents()
{
}

bool CDocument::ReadFrom(QIODevice& device, QString* pstrError)
{
    CArchive ar(&device, CArchive::load);
    Serialize(ar);
    if (ar.HasError()) {
        if (pstrError != nullptr)
            *pstrError = ar.ErrorString();
        return false;
    }
    return true;
}

// Leaves path and modified flag alone, so it also serves for writing a recovery copy while the
// document stays unsaved.
bool CDocument::WriteTo(QIODevice& device, QString* pstrError)
{
    CArchive ar(&device, CArchive::store);
    Serialize(ar);
    if (ar.HasError()) {
        if (pstrError != nullptr)
            *pstrError = ar.ErrorString();
        return false;
    }
    return true;
}

bool CDocument::OnOpenDocument(const QString& strPathName)
{
    const QString strShown = QDir::toNativeSeparators(strPathName);
    QFile file(strPathName);
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(u"Nemohu otevřít soubor %1:\n%2"_s.arg(strShown, file.errorString()));
        return false;
    }
    // A file that cannot be opened leaves the present contents in place; from here on they are
    // given up, even if the read fails.
    DeleteContents();
    QString strError;
    if (!ReadFrom(file, &strError)) {
        // Clears what a read broken off midway has already put into the document.
        DeleteContents();
        AfxMessageBox(u"Soubor %1 nelze otevřít jako výkaz:\n%2"_s.arg(strShown, strError));
        return false;
    }
    SetPathName(strPathName);
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& strPathName)
{
    const QString strShown = QDir::toNativeSeparators(strPathName);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so an error
    // before that leaves the old file whole.
    QSaveFile file(strPathName);
    if (!file.open(QIODevice::WriteOnly)) {
        AfxMessageBox(u"Nemohu uložit soubor %1:\n%2"_s.arg(strShown, file.errorString()));
        return false;
    }
    QString strError;
    if (!WriteTo(file, &strError)) {
        // Discards the partly written data; without this a later commit could put it over the good
        // file.
        file.cancelWriting();
        AfxMessageBox(u"Nemohu uložit soubor %1:\n%2"_s.arg(strShown, strError));
        return false;
    }
    // Write errors that were held back until now show up here, so the save counts as done only
    // after this succeeds.
    if (!file.commit()) {
        AfxMessageBox(u"Nemohu uložit soubor %1:\n%2"_s.arg(strShown, file.errorString()));
        return false;
    }
    SetPathName(strPathName);
    // Must follow the commit: the signal makes the auto saver delete the recovery copy, which is
    // needed until the file is in place.
    SetModifiedFlag(false);
    return true;
}

int CDocument::AfxMessageBox(const QString& strText, MessageIcon icon, MessageButtons buttons) const
{
    return m_messages.ShowMessage(strText, icon, buttons);
}
