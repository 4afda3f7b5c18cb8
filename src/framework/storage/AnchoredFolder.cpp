/*
 * Lists a folder by its path and empties a folder entry by entry, with a limit on nesting.
 */
#include "framework/storage/AnchoredFolder.h"

#include <QDir>

using namespace Qt::StringLiterals;

// What the anchored folder does alike on every system; the rest is in the file seam's
// system-specific sources.

QStringList CAnchoredFolder::EntryNamesByPath() const
{
    return QDir(m_strPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::NoSort);
}

CAnchoredFolder::CAnchoredFolder(const QString& strPath, qintptr nHeld, RemovalHook hook)
    : m_strPath(strPath), m_nHeld(nHeld), m_removalHook(std::move(hook))
{
}

bool CAnchoredFolder::RemoveEntriesOf(const CAnchoredFolder& folder, const QString& strName, int nDepth,
                                      QString* pstrError) const
{
    // Ends the descent with an error before the hook runs or an entry is touched; each level
    // passes nDepth + 1.
    if (nDepth >= kRemovalDepth) {
        if (pstrError != nullptr)
            *pstrError = u"%1: složky jsou vnořeny příliš hluboko"_s.arg(QDir::toNativeSeparators(folder.m_strPath));
        return false;
    }
    if (m_removalHook)
        m_removalHook(strName, nDepth);
    bool bRemoved = true;
    // RemoveTreeAt stands left of &&, so one failed entry does not stop the attempts on the rest,
    // yet the result stays false.
    for (const QString& strEntry : folder.EntryNames())
        bRemoved = folder.RemoveTreeAt(strEntry, nDepth + 1, pstrError) && bRemoved;
    return bRemoved;
}
