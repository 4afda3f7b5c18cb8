#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// What a file held when the program last read or wrote it: its size, modification time
// and a hash of its bytes. A recovery copy keeps the stamp of the file it was made from,
// so that a copy is never restored over a file that has changed since.
class CFileStamp
{
public:
    CFileStamp() = default;
    static CFileStamp Of(qint64 nSize, qint64 nModifiedMs, const QByteArray& bytes);
    // The stamp of a file as it is now: CSourceFile::StampOf.

    bool IsValid() const { return !m_hash.isEmpty(); }
    // The same bytes (the time alone may differ: a copy of the file, a touch).
    bool SameContents(const CFileStamp& other) const
    {
        return IsValid() && m_nSize == other.m_nSize && m_hash == other.m_hash;
    }
    qint64 Size() const { return m_nSize; }
    qint64 ModifiedMs() const { return m_nModifiedMs; }
    const QByteArray& Hash() const { return m_hash; }

    QJsonObject ToJson() const;
    static CFileStamp FromJson(const QJsonObject& object);

private:
    qint64 m_nSize = -1;
    qint64 m_nModifiedMs = 0;
    QByteArray m_hash; // SHA-256, hexadecimal
};
