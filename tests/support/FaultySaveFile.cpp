/*
 * Injects one disk fault, chosen at construction, into an otherwise real QSaveFile: open() and
 * writeData() test for it and hand everything else to the base class.
 */
#include "support/FaultySaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

FaultySaveFile::FaultySaveFile(const QString& strPathName, Fault fault, qint64 nBytes)
    : QSaveFile(strPathName), m_strTarget(strPathName), m_fault(fault), m_nBytesLeft(nBytes)
{
}

bool FaultySaveFile::open(OpenMode mode)
{
    if (m_fault == OpenFails) {
        setErrorString(u"Permission denied"_s);
        return false;
    }
    return QSaveFile::open(mode);
}

qint64 FaultySaveFile::writeData(const char* pData, qint64 nLength)
{
    if (m_fault == TargetBecomesFolder && !m_bTargetReplaced)
        TurnTargetIntoFolder();
    if (m_fault != DiskFullAfter)
        return QSaveFile::writeData(pData, nLength);
    const qint64 nTaken = qMin(nLength, m_nBytesLeft);
    // With 30 bytes left, a write of 50 passes on 30 and returns short; the next finds 0 left and
    // fails. An empty write does not fail.
    if (nTaken < nLength && nTaken == 0) {
        setErrorString(u"No space left on device"_s);
        return -1;
    }
    m_nBytesLeft -= nTaken;
    return QSaveFile::writeData(pData, nTaken);
}

// The old file goes into a new folder of the same name as the target: the temporary file
// can no longer be renamed over it.
void FaultySaveFile::TurnTargetIntoFolder()
{
    m_bTargetReplaced = true;
    const QFileInfo target(m_strTarget);
    const QString strAside = m_strTarget + u".aside"_s;
    // The old file must leave the path first, since mkpath() cannot make a folder where a file
    // stands.
    QFile::rename(m_strTarget, strAside);
    QDir().mkpath(m_strTarget);
    QFile::rename(strAside, QDir(m_strTarget).filePath(target.fileName()));
}
