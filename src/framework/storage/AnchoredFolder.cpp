#include "framework/storage/AnchoredFolder.h"

#include <QDir>

// What the anchored folder does alike on every system; the rest is in the file seam's
// system-specific sources.

QStringList CAnchoredFolder::EntryNamesByPath() const
{
    return QDir(m_strPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::NoSort);
}
